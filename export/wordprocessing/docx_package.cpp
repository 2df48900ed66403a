/*
 * Builds the DOCX package on disk and the XML that frames it. PreparePackageFolder makes a private
 * temporary folder, creates the package's sub-folders, then copies the ten template parts;
 * CopyPageThumbnail may afterwards replace the template's thumbnail. DocumentXmlStart and
 * DocumentXmlEnd wrap the body of the main document part, and DocumentRelationshipsXml writes the
 * fixed relationships followed by the collected ones. A collected entry's number depends only on
 * its position (k + 7), in NextRelationshipNumber, in the relationships part and in
 * PicturePartPath's file name alike, so entries must not be reordered or removed once they are
 * numbered.
 */
#include "export/wordprocessing/docx_package.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/wordprocessing/link_targets.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/shared_text_measure.h"
#include "platform/text_measure.h"

namespace docx {

namespace {

// Each relationship's Type is this root followed by its short name, e.g. "styles".
constexpr std::u16string_view kRelationshipTypeRoot =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct TemplatePart {
  std::string_view source;  // below the template folder
  std::string_view target;  // below the package folder
};

// Only the root relationships change name ("_rels/temp.rels" to "_rels/.rels"); the parts are
// copied in this order and the first failed copy stops the rest.
constexpr std::array<TemplatePart, 10> kTemplateParts = {{
    {"_rels/temp.rels", "_rels/.rels"},
    {"docProps/app.xml", "docProps/app.xml"},
    {"docProps/core.xml", "docProps/core.xml"},
    {"docProps/thumbnail.jpeg", "docProps/thumbnail.jpeg"},
    {"word/theme/theme1.xml", "word/theme/theme1.xml"},
    {"word/fontTable.xml", "word/fontTable.xml"},
    {"word/settings.xml", "word/settings.xml"},
    {"word/styles.xml", "word/styles.xml"},
    {"word/webSettings.xml", "word/webSettings.xml"},
    {"[Content_Types].xml", "[Content_Types].xml"},
}};

struct FixedRelationship {
  int number;
  std::u16string_view type;
  std::u16string_view target;
};

// The footnotes and endnotes parts are never written, so no relationship
// names them; the font table, which every package carries, takes rId4.
constexpr std::array<FixedRelationship, 5> kFixedRelationships = {{
    {1, u"styles", u"styles.xml"},
    {2, u"settings", u"settings.xml"},
    {3, u"webSettings", u"webSettings.xml"},
    {4, u"fontTable", u"fontTable.xml"},
    {6, u"theme", u"theme/theme1.xml"},
}};

// Writes `target` verbatim, so callers must escape link targets first. For example, (7, u"image",
// u"media/image/7.jpeg", false) gives Id="rId7", the image type and that target; `external` adds
// TargetMode="External", which only links use.
std::u16string Relationship(int number, std::u16string_view type, std::u16string_view target,
                            bool external) {
  std::u16string text = u"<Relationship Id=\"";
  text += RelationshipId(number);
  text += u"\" Type=\"";
  text += kRelationshipTypeRoot;
  text += type;
  text += u"\" Target=\"";
  text += target;
  text += external ? u"\" TargetMode=\"External\" />" : u"\" />";
  return text;
}

}  // namespace

int DocumentPackage::OrdinalOfPage(std::u16string_view target) const {
  return OrdinalOfPageLink(pageNumbers, target);
}

// Must agree with the k + 7 in DocumentRelationshipsXml: with three entries collected the next one
// gets 10, and as entry 3 it is written as rId10.
int NextRelationshipNumber(const std::vector<PackageRelationship>& relationships) {
  return static_cast<int>(relationships.size()) + 7;
}

std::u16string RelationshipId(int number) { return u"rId" + IntToText(number); }

// Replaces whatever an earlier begin shared, so the writers measure with the mode of the latest
// document begun.
void ShareTextMeasure(int layoutMode) {
  SharedTextMeasure& shared = GetSharedTextMeasure();
  shared.layoutMode = layoutMode;
  shared.measure = MeasureText;
}

std::optional<platform::TempFolder> PreparePackageFolder(const std::filesystem::path& temporaryFolder,
                                                         const std::filesystem::path& programFolder) {
  std::optional<platform::TempFolder> privateFolder =
      platform::TempFolder::Create("sheetmill-docx-", temporaryFolder);
  if (!privateFolder) return std::nullopt;
  const std::filesystem::path packageFolder = PackageFolderIn(*privateFolder);
  // The folders must exist before anything is copied into them; the short-circuit skips the copies
  // when a folder could not be made.
  if (!CreateDocxFolders(packageFolder) || !CopyDocxTemplateParts(packageFolder, programFolder)) {
    return std::nullopt;  // the private folder goes with what was made
  }
  return privateFolder;
}

std::filesystem::path PackageFolderIn(const platform::TempFolder& privateFolder) {
  return privateFolder.path() / kPackageFolderName;
}

bool CreateDocxFolders(const std::filesystem::path& packageFolder) {
  // The empty name creates the package folder itself, and each parent is listed before its
  // children ("word" before "word/_rels").
  for (const char* folder : {"", "_rels", "docProps", "word", "word/_rels", "word/theme",
                             "word/media", "word/media/image"}) {
    if (!platform::CreateFolder(packageFolder / folder)) return false;
  }
  return true;
}

bool CopyDocxTemplateParts(const std::filesystem::path& packageFolder,
                           const std::filesystem::path& programFolder) {
  const std::filesystem::path templateFolder = programFolder / kDocxTemplateFolder;
  for (const TemplatePart& part : kTemplateParts) {
    if (!platform::CopyFileReplacing(templateFolder / part.source, packageFolder / part.target))
      return false;
  }
  return true;
}

bool CopyPageThumbnail(const std::filesystem::path& packageFolder,
                       const nsPDFData::CTextPage& page) {
  // A page without an image, or whose image file is gone, is no failure: the template's thumbnail
  // stays.
  if (page.imagePath.empty() || !platform::PathExists(page.imagePath)) return true;
  return platform::CopyFileReplacing(page.imagePath, packageFolder / "docProps/thumbnail.jpeg");
}

std::string_view DocumentXmlStart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document"
         " xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
         " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
         " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
         " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
         " xmlns:v=\"urn:schemas-microsoft-com:vml\""
         " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
         " xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
         " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
         " xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\""
         " xml:space=\"preserve\">"
         "<w:body>";
}

std::string_view DocumentXmlEnd() { return "</w:body></w:document>"; }

std::u16string DocumentRelationshipsXml(const std::vector<PackageRelationship>& relationships) {
  std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The fixed relationships always come first and occupy rId1 to rId6 with rId5 unused, which is
  // why collected entries start at 7.
  for (const FixedRelationship& fixed : kFixedRelationships) {
    text += Relationship(fixed.number, fixed.type, fixed.target, false);
  }
  for (std::size_t k = 0; k < relationships.size(); ++k) {
    // Numbers follow from the position alone, so an entry of an unknown kind still uses up its
    // number even though the default case writes nothing.
    const int number = static_cast<int>(k) + 7;
    const PackageRelationship& entry = relationships[k];
    switch (entry.kind) {
      case kPictureRelationship:
        // The target is relative to the word folder and uses the same number as the file
        // PicturePartPath names: rId9 points to media/image/9.jpeg, which is
        // word/media/image/9.jpeg in the package.
        text += Relationship(number, u"image", u"media/image/" + IntToText(number) + u".jpeg", false);
        break;
      case kWebRelationship:
      case kMailRelationship:
        // Escaped here because Relationship inserts the target unchanged; both link kinds become
        // external hyperlinks.
        text += Relationship(number, u"hyperlink", EscapeXmlText(entry.target), true);
        break;
      default:
        break;
    }
  }
  text += u"</Relationships>";
  return text;
}

std::filesystem::path PicturePartPath(const std::filesystem::path& packageFolder, int number) {
  return packageFolder / "word/media/image" / (std::to_string(number) + ".jpeg");
}

}  // namespace docx
