#pragma once
// Printed size of a run of text in a given font, in points: the measure
// handed to the document reader, the layout passes and the writers.
//
// Fonts are found with fontconfig and read with FreeType. The usual Windows
// family names are mapped to metric-compatible fonts first (Arial to
// Liberation Sans, Times New Roman to Liberation Serif, Courier New to
// Liberation Mono, Calibri to Carlito, Cambria to Caladea, SimSun, 宋体 and
// Arial Unicode MS to Noto Sans CJK SC). Safe to call from any thread.
#include <string>

// The shared signature of a text measure: text, font family, size in points,
// bold, italic; writes the width and height in points; true when measured.
using TextMeasureCallback = bool (*)(const std::u16string& text, const std::u16string& fontFamily,
                                     float sizePoints, bool bold, bool italic,
                                     float& width, float& height);

// Width = the sum of the glyph advances (unhinted, no kerning, trailing
// blanks included); height = the face's line spacing, plus 0.4 x size for the
// family "Arial Unicode MS" and 0.15 x size for "宋体" (exact names).
// Always returns true.
bool MeasureText(const std::u16string& text, const std::u16string& fontFamily, float sizePoints,
                 bool bold, bool italic, float& width, float& height);

// The same measure; both outputs are set to 0 before measuring.
bool MeasureTextWithReset(const std::u16string& text, const std::u16string& fontFamily,
                          float sizePoints, bool bold, bool italic, float& width, float& height);
