#pragma once
// How a reader (LibreOffice, Excel) shows a cell's text, for both
// spreadsheet writers. A column's width unit shows about 6.2 points of text
// (a digit of the workbook's default font, Verdana 10), less a padding of
// about 4 points. A line of text takes 1.2 times its size (1.25 leaves room
// for fonts of a wide line spacing, Verdana's 1.215 among them); a blank is
// about 0.3 times the size. Text measured in the reader's fonts may still
// run a little wider there (hinting, rounding to pixels). A word is given a
// little more room than it measures before a column counts as wide enough
// for it: a reader may show a font of the page in a wider stand-in, breaks
// a word that does not fit, and shows a number that does not fit as "###".
inline constexpr float kShownPointsPerWidthUnit = 6.2f;
inline constexpr float kCellPaddingPoints = 4.0f;
inline constexpr float kWordFitMargin = 1.15f;
inline constexpr float kLineHeightInSizes = 1.25f;
inline constexpr float kBlankInSizes = 0.3f;
inline constexpr float kMeasuredWidthMargin = 1.03f;

// The column width, in width units, that shows a word measured `points`
// wide (in the font and size the reader shows it in) whole; 0 for a word
// without width.
float UnitsShowingWordWhole(float points);
