/*
 * Builds the package-level XML parts of a PPTX as UTF-16 strings from the list of slide ordinals,
 * plus the ASCII paths of each slide's parts. ContentTypesXml writes a fixed table of defaults and
 * overrides, then one override per slide. PresentationRelationshipsXml writes fixed relationships,
 * then one per slide. PresentationXml writes the slide id list, the slide size and a nine-level
 * default text style. The parts agree on numbering: slide n is rId(7 + n) both in the
 * relationships and in the presentation part, so the same list must reach each.
 */
#include "export/rtf_presentation/pptx_presentation_parts.h"

#include "model/text_routines.h"

namespace pptx {

namespace {

// Every part opens with it; Types follows it directly, while the other parts put a line break
// first.
constexpr std::u16string_view kDeclaration =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
constexpr std::u16string_view kLayoutType =
    u"application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
// The Type attribute is this root plus the short name, so "slide" becomes the root followed by
// slide.
constexpr std::u16string_view kRelationshipTypeRoot =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct ContentTypeEntry {
  // Chooses between a Default keyed by extension and an Override keyed by part name.
  bool isDefault;
  std::u16string_view name;  // a part name, or an extension for a Default
  std::u16string_view type;
};

// In this order; the slides' overrides follow.
constexpr ContentTypeEntry kContentTypes[] = {
    {false, u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml"},
    {true, u"rels", u"application/vnd.openxmlformats-package.relationships+xml"},
    {false, u"/ppt/slideLayouts/slideLayout6.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout8.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout1.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout11.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout3.xml", kLayoutType},
    {true, u"xml", u"application/xml"},
    {false, u"/docProps/app.xml",
     u"application/vnd.openxmlformats-officedocument.extended-properties+xml"},
    {false, u"/ppt/slideMasters/slideMaster1.xml",
     u"application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"},
    {false, u"/ppt/slideLayouts/slideLayout5.xml", kLayoutType},
    {false, u"/ppt/viewProps.xml",
     u"application/vnd.openxmlformats-officedocument.presentationml.viewProps+xml"},
    {false, u"/ppt/slideLayouts/slideLayout7.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout9.xml", kLayoutType},
    {false, u"/ppt/slideLayouts/slideLayout10.xml", kLayoutType},
    {false, u"/ppt/presProps.xml",
     u"application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"},
    {false, u"/ppt/presentation.xml",
     u"application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"},
    {false, u"/ppt/slideLayouts/slideLayout2.xml", kLayoutType},
    {true, u"bin",
     u"application/vnd.openxmlformats-officedocument.presentationml.printerSettings"},
    {true, u"jpeg", u"image/jpeg"},
    {false, u"/ppt/slideLayouts/slideLayout4.xml", kLayoutType},
    {false, u"/ppt/tableStyles.xml",
     u"application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml"},
    {false, u"/ppt/theme/theme1.xml", u"application/vnd.openxmlformats-officedocument.theme+xml"},
};
// The entry written straight after the one before it, without a line
// break (the slideLayout4 override after the jpeg default).
constexpr std::size_t kGluedEntry = 20;

std::u16string ContentType(const ContentTypeEntry& entry) {
  // Name and type are copied as they stand, with no escaping.
  std::u16string text = entry.isDefault ? u"<Default Extension=\"" : u"<Override PartName=\"";
  text += entry.name;
  text += u"\" ContentType=\"";
  text += entry.type;
  text += u"\"/>";
  return text;
}

std::u16string LevelStyle(int level) {
  const std::u16string name = u"a:lvl" + IntToText(level) + u"pPr";
  // The left margin grows by 457200 EMU, half an inch, a level: level 1 gets 0 and level 3 gets
  // 914400, under the name a:lvl3pPr.
  return u"<" + name + u" marL=\"" + IntToText((level - 1) * 457200) +
         u"\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" "
         u"hangingPunct=\"1\"><a:defRPr sz=\"1800\" kern=\"1200\"><a:solidFill><a:schemeClr "
         u"val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/>"
         u"<a:cs typeface=\"+mn-cs\"/></a:defRPr></" +
         name + u">";
}

}  // namespace

std::u16string RelationshipEntry(std::u16string_view id, std::u16string_view type,
                                 std::u16string_view target, bool external) {
  std::u16string text = u"\n\t<Relationship Id=\"";
  text += id;
  text += u"\" Type=\"";
  text += kRelationshipTypeRoot;
  text += type;
  text += u"\" Target=\"";
  text += target;
  // An external target adds TargetMode, which closes the element itself.
  text += external ? u"\" TargetMode=\"External\"/>" : u"\"/>";
  return text;
}

// The ordinal is not padded: 12 gives ppt/slides/slide12.xml.
std::string SlidePart(int ordinal) { return "ppt/slides/slide" + std::to_string(ordinal) + ".xml"; }

std::string SlideRelationshipsPart(int ordinal) {
  return "ppt/slides/_rels/slide" + std::to_string(ordinal) + ".xml.rels";
}

std::u16string ContentTypesXml(const std::vector<int>& slides) {
  std::u16string text(kDeclaration);
  text += u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (std::size_t i = 0; i < std::size(kContentTypes); ++i) {
    // Only entry 20 is joined to the one before it; moving entries in the table moves which one
    // that is.
    if (i != kGluedEntry) text += u"\n\t";
    text += ContentType(kContentTypes[i]);
  }
  for (int n : slides) {
    // The part name is SlidePart's path with a leading slash, so each override names the slide
    // part that is written.
    const std::u16string part = u"/ppt/slides/slide" + IntToText(n) + u".xml";
    text += u"\n\t" + ContentType({false, part,
                                   u"application/vnd.openxmlformats-officedocument.presentationml."
                                   u"slide+xml"});
  }
  text += u"\n</Types>";
  return text;
}

std::u16string PresentationRelationshipsXml(const std::vector<int>& slides) {
  std::u16string text(kDeclaration);
  text += u"\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The fixed ids are rId1 and rId3 to rId7; slide ordinal 1 becomes rId8, after them.
  text += RelationshipEntry(u"rId3", u"printerSettings", u"printerSettings/printerSettings1.bin");
  text += RelationshipEntry(u"rId4", u"presProps", u"presProps.xml");
  text += RelationshipEntry(u"rId5", u"viewProps", u"viewProps.xml");
  text += RelationshipEntry(u"rId6", u"theme", u"theme/theme1.xml");
  text += RelationshipEntry(u"rId7", u"tableStyles", u"tableStyles.xml");
  text += RelationshipEntry(u"rId1", u"slideMaster", u"slideMasters/slideMaster1.xml");
  for (int n : slides) {
    // This must give the same id as the r:id in PresentationXml's slide list, or a slide entry
    // points at no relationship.
    text += RelationshipEntry(u"rId" + IntToText(7 + n), u"slide", u"slides/slide" + IntToText(n) + u".xml");
  }
  text += u"\n</Relationships>";
  return text;
}

std::u16string PresentationXml(const std::vector<int>& slides, std::u16string_view slideWidth,
                               std::u16string_view slideHeight) {
  std::u16string text(kDeclaration);
  text +=
      u"\n<p:presentation xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      u" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
      u" xmlns:mv=\"urn:schemas-microsoft-com:mac:vml\" mc:Ignorable=\"mv\""
      u" mc:PreserveAttributes=\"mv:*\""
      u" xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
      u" saveSubsetFonts=\"1\" autoCompressPictures=\"0\">";
  text += u"\n\t<p:sldMasterIdLst>\n\t\t<p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>"
          u"\n\t</p:sldMasterIdLst>";
  text += u"\n\t<p:sldIdLst>";
  for (int n : slides) {
    // Ordinal 1 gives sldId 256 with r:id rId8, the pair its relationship entry uses.
    text += u"\n\t\t<p:sldId id=\"" + IntToText(255 + n) + u"\" r:id=\"rId" + IntToText(7 + n) +
            u"\"/>";
  }
  text += u"\n\t</p:sldIdLst>";
  text += u"\n\t<p:sldSz cx=\"";
  // Width and height are inserted as given, already EMU text.
  text += slideWidth;
  text += u"\" cy=\"";
  text += slideHeight;
  text += u"\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle>"
          u"<a:defPPr><a:defRPr lang=\"en-US\"/></a:defPPr>";
  // Levels 1 to 9 are written in ascending order, each one from LevelStyle.
  for (int level = 1; level <= 9; ++level) text += LevelStyle(level);
  text += u"</p:defaultTextStyle></p:presentation>";
  return text;
}

}  // namespace pptx
