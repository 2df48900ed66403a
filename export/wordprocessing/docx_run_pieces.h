#pragma once
// Pieces of the runs both DOCX writers write: the run properties they
// share (font names, size, scale, highlight, underline), the tab and
// column-break runs, and the hyperlink a linked word's run goes into.
//
// Values stay within the schema: sizes 1 to 1638 points, scale 1 to 600
// percent, colour channels 0 to 255.
//
// Links: a web or mail link whose target survives ExternalLinkTarget gets
// the next relationship number and its entry appended; a page link points
// at the bookmark of the converted page it names ("PageMark" and the page's
// ordinal) and is dropped when that page is not converted.
#include <string>
#include <string_view>

#include "export/wordprocessing/docx_package.h"
#include "model/page_model.h"

namespace docx {

// w:rFonts naming `fontName` (escaped) for every script.
std::u16string RunFonts(std::u16string_view fontName);

// The font size in half-points as written: twice the size, truncated, kept
// within 2 to 3276.
int HalfPointSize(float size);

// w:sz and w:szCs of the size.
std::u16string RunSizes(float size);

// w:w of a character scale other than 100 percent, kept within 1 to 600;
// nothing for 100.
std::u16string RunScale(int scale);

// w:position of a word whose baseline lies `rise` points above its line's
// (below when negative), in half-points, rounded and kept within the
// largest font size; nothing when it rounds to 0. The word keeps its own
// size: a reader shrinks text marked as superscript or subscript.
std::u16string RunPosition(float rise);

// The highlight property: the nearest highlight colour name.
std::u16string WriteHighlight(const RgbaColour& colour);

// An underline of the style (2 double, any other single) in the colour
// (channels 0 to 255).
std::u16string UnderlineElement(int style, const RgbaColour& colour);

// A run holding one tab, without properties.
std::u16string WriteTabRun();

// A run that ends the current column.
inline constexpr std::u16string_view kColumnBreakRun =
    u"<w:r><w:br w:type=\"column\"/></w:r>";

// `run` in the hyperlink of the word's link, when it has one that survives;
// may append one entry to the package's relationships, and a page link's
// ordinal to its pages linked.
std::u16string LinkedRun(const nsPDFData::CTextWord& word, std::u16string run,
                         DocumentPackage& package);

// The start of that hyperlink, to be closed by kLinkClosing after the run;
// empty (and nothing appended) when the word has no link that survives.
std::u16string LinkOpening(const nsPDFData::CTextWord& word, DocumentPackage& package);
inline constexpr std::u16string_view kLinkClosing = u"</w:hyperlink>";

}  // namespace docx
