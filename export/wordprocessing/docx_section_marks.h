#pragma once
// Section marks of the DOCX writers. Every PDF page becomes one or more
// sections of the page's own size with zero page margins, so that positions
// on the page and in the section coincide. A section mark (w:sectPr) closes
// the section that ends with it: inside the properties of a paragraph for
// every section but the document's last, bare at the end of the body for
// the last one. A continuous section goes on on the same page; any other
// starts a new page.
#include <string>
#include <string_view>

namespace docx {

// The section mark: the optional continuous type, the page size, zero
// margins but the left one (`leftMargin` points, negative as 0), and
// `columns` (a w:cols element, or nothing for one column).
std::u16string SectionProperties(bool continuous, float pageWidth, float pageHeight,
                                 float leftMargin, std::u16string_view columns);

// The mark in the properties of an empty paragraph when `inParagraph`, else
// bare (the body's last element).
std::u16string CloseSection(std::u16string_view sectionProperties, bool inParagraph);

// The bookmark of page `ordinal` ("PageMark" and the ordinal, id ordinal -
// 1), the target of the document's page links.
std::u16string PageBookmark(int ordinal);

// A page's end when nothing else carries its bookmark and section: an
// empty paragraph 12 points high, indented 100 points, holding the page's
// bookmark, then the page's section (starting a new page), closed as
// CloseSection says.
std::u16string WritePageSection(int ordinal, float pageWidth, float pageHeight, bool inParagraph);

// A bare continuous section mark of the page's size, as the body's last
// element.
std::u16string FinalSectionMark(float pageWidth, float pageHeight);

}  // namespace docx
