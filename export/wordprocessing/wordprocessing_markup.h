#pragma once
// Markup helpers of the word-processing and presentation writers: empty
// elements, attributes and the insertion of text before a marker, as the
// DOCX, RTF-table and PPTX writers compose their XML; the names of border
// and dash styles by dash class; and the WordprocessingML highlight colour
// nearest to a captured colour.
//
// Nothing here escapes: callers pass names and values that are XML text
// already (EscapeXmlText for anything that comes from a document). The
// marker search itself is FindMarkupPosition of the spreadsheet markup.
//
// Composition: an empty element made by XmlEmptyElement has a blank before
// its slash, and attribute names usually carry their own leading blank, so
// XmlAddAttributes(XmlEmptyElement(u"w:shd"), XmlAttribute(u" w:val", u"clear"), u"/")
// gives <w:shd  w:val="clear"/> (two blanks after the name, none before the
// slash). The writers' output depends on this exact spacing.
#include <string>
#include <string_view>

namespace docx {

// "<" name " />".
std::u16string XmlEmptyElement(std::u16string_view name);

// name="value", with nothing around the equals sign; the caller gives the
// name with its leading blank when it wants one.
std::u16string XmlAttribute(std::u16string_view name, std::u16string_view value);

// XmlAttribute with the integer in decimal: XmlIntAttribute(u" w:w", -15)
// gives  w:w="-15".
std::u16string XmlIntAttribute(std::u16string_view name, long long value);

// Appends the integer in decimal ("-" before a negative one), as IntToText
// writes it, without a temporary string.
void AppendDecimal(std::u16string& out, long long value);

// A copy of `markup` with `insertion` placed before the first occurrence of
// `marker`; an empty string when the marker does not occur (which is how a
// piece whose start markup is missing drops out). The markers in use: "/"
// for attributes of an empty element, ">" for attributes of a start tag,
// "</" for the children of a container.
std::u16string XmlAddAttributes(std::u16string_view markup, std::u16string_view insertion,
                                std::u16string_view marker);

// Six lower-case hexadecimal digits of a colour with channels 0 to 255
// (ColorToHexText), each channel truncated and kept within 0..255 (one that
// is not a number counts as 0), so that a colour is always six digits.
std::u16string ClampedColorText(double red, double green, double blue);

// WordprocessingML border style of a dash class (0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot): "single", "dashSmallGap", "dotted",
// "dotDash", "dotDotDash"; any other class is "single".
std::u16string_view WordBorderStyleName(int dashClass);

// DrawingML preset dash of a dash class: "solid", "sysDash", "dot",
// "sysDashDot", "sysDashDotDot"; any other class is "solid".
std::u16string_view DrawingDashName(int dashClass);

// One of the fifteen WordprocessingML highlight names for a colour with
// channels 0 to 255, by a fixed decision list (exact greys, near greys, then
// colour boxes); "yellow" when nothing matches, so white and very light
// colours come out yellow. Channels are truncated to integers; a channel
// outside 0..255 counts as the nearest bound and one that is not a number
// as 0.
std::u16string_view NearestHighlightColor(double red, double green, double blue);

}  // namespace docx
