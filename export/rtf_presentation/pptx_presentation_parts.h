#pragma once
// The presentation-level parts of a PPTX package, written when the
// document finishes: the content types, the presentation's relationships
// and the presentation part with its slide list and slide size. They name
// only the slides that were written (slide<n>.xml, n being the page's
// ordinal in the page list), in ordinal order; slide n has the id 255 + n
// and the relationship rId(7 + n).
//
// Every other part comes from the template folder Resource/PptxRes: the
// package relationships, the document properties and thumbnail, the
// presentation and view properties, the table styles, the theme, the slide
// master with its eleven layouts and the printer settings.
#include <string>
#include <string_view>
#include <vector>

namespace pptx {

inline constexpr std::string_view kPptxTemplateFolder = "Resource/PptxRes";
inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kPresentationPart = "ppt/presentation.xml";
inline constexpr std::string_view kPresentationRelationshipsPart = "ppt/_rels/presentation.xml.rels";

// The slide and slide relationships parts of ordinal n, below the package
// folder.
std::string SlidePart(int ordinal);
std::string SlideRelationshipsPart(int ordinal);

// One entry of a relationships part on its own line: LF TAB
// <Relationship Id="id" Type="..." Target="target"/>, the type being the
// named relationship type of the Office Open XML standard, with
// TargetMode="External" for an external target.
std::u16string RelationshipEntry(std::u16string_view id, std::u16string_view type,
                                 std::u16string_view target, bool external = false);

// `slides` lists the ordinals written, ascending.
std::u16string ContentTypesXml(const std::vector<int>& slides);
std::u16string PresentationRelationshipsXml(const std::vector<int>& slides);
// The slide size is in EMU text, as SlideSizeEmu gives it.
std::u16string PresentationXml(const std::vector<int>& slides, std::u16string_view slideWidth,
                               std::u16string_view slideHeight);

}  // namespace pptx
