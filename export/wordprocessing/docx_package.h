#pragma once
// The package of a DOCX document, shared by both DOCX writers: the folders
// and fixed parts copied from the template folder shipped beside the
// program, the page thumbnail, the main document part wrapped around the
// body, and the document's relationships part.
//
// Relationship numbers: rId1 styles, rId2 settings, rId3 web settings, rId4
// font table and rId6 theme are fixed (rId5 is unused); the entries a
// document collects while its pages are written (pictures and links) follow
// from rId7 on, entry k (from 0) being rId(k + 7). A picture's file carries
// its relationship's number: word/media/image/<N>.jpeg.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"
#include "platform/temp_folder.h"

namespace docx {

// Kinds of collected relationships.
inline constexpr int kPictureRelationship = 0;
inline constexpr int kWebRelationship = 1;   // kWebLink
inline constexpr int kMailRelationship = 2;  // kMailLink

// One relationship collected while a document is written.
struct PackageRelationship {
  int kind = kPictureRelationship;
  // "image" for a picture; for a link its finished target (see
  // ExternalLinkTarget), written escaped but otherwise unchanged.
  std::u16string target;
};

// What the page writers of either DOCX writer share while one document is
// written: the package folder the pictures go to, the relationships
// collected so far, the page list the page links are resolved against, and
// whether a part could not be written. Each writer extends it with its own.
struct DocumentPackage {
  std::filesystem::path packageFolder;
  std::vector<PackageRelationship> relationships;
  // The PDF page number of each converted page, by ordinal (entry 0 is
  // ordinal 1).
  std::vector<int> pageNumbers;
  // Set when a part of a page could not be written; the document then fails.
  bool failed = false;
  // The ordinals of the pages linked since the document body last took
  // them (DocumentBody::AddMarkup): a link to a page not yet written keeps
  // the body out of the archive until the end, and knowing the links as
  // they are written spares searching every page's markup for them.
  std::vector<int> pagesLinked;

  // The ordinal of the first converted page that is PDF page `target` (the
  // decimal text of a page link), or 0 when that page is not converted or
  // the text is no page number.
  int OrdinalOfPage(std::u16string_view target) const;
};

// The number the next collected entry gets: the count so far plus 7.
int NextRelationshipNumber(const std::vector<PackageRelationship>& relationships);

// "rId" and the number.
std::u16string RelationshipId(int number);

// The template folder below the program's folder.
inline constexpr std::string_view kDocxTemplateFolder = "Resource/DocxRes";

// Gives the writers that measure text (through GetSharedTextMeasure) the
// program's measure and the document's layout mode; every DOCX begin does.
void ShareTextMeasure(int layoutMode);

// The fixed name of the package folder inside its private folder.
inline constexpr std::string_view kPackageFolderName = "TempCreateDir";

// Makes a new private folder under `temporaryFolder` (the user's temporary
// folder when empty) holding the package folder "TempCreateDir" with its
// sub-folders and the template parts (CreateDocxFolders,
// CopyDocxTemplateParts). Nothing, leaving nothing behind, when a step
// fails. The private folder goes with everything in it when the result
// goes; the package folder is PackageFolderIn(result).
std::optional<platform::TempFolder> PreparePackageFolder(const std::filesystem::path& temporaryFolder,
                                                         const std::filesystem::path& programFolder);
std::filesystem::path PackageFolderIn(const platform::TempFolder& privateFolder);

// Creates the package folder and its sub-folders "_rels", "docProps",
// "word", "word/_rels", "word/theme", "word/media" and "word/media/image".
bool CreateDocxFolders(const std::filesystem::path& packageFolder);

// Copies the ten fixed parts from the program's template folder into the
// package folder, "_rels/temp.rels" arriving as "_rels/.rels", replacing
// what is there. False when one of them cannot be copied: a package without
// them is no document.
bool CopyDocxTemplateParts(const std::filesystem::path& packageFolder,
                           const std::filesystem::path& programFolder);

// Copies the page's rendered image over the package's thumbnail. True when
// it was copied, and when the page has no image file (the template's
// thumbnail stays); false when the copy failed.
bool CopyPageThumbnail(const std::filesystem::path& packageFolder,
                       const nsPDFData::CTextPage& page);

// The main document part around its body: the XML declaration, w:document
// with its namespaces and xml:space="preserve", and w:body opened; then
// both closed.
std::string_view DocumentXmlStart();
std::string_view DocumentXmlEnd();

// The document's relationships part: the fixed relationships, then one per
// collected entry (pictures as media/image/<N>.jpeg, links as external
// targets). Entries of other kinds keep their number but write nothing.
std::u16string DocumentRelationshipsXml(const std::vector<PackageRelationship>& relationships);

// Where the main document and its relationships go in the package.
inline constexpr std::string_view kDocumentPart = "word/document.xml";
inline constexpr std::string_view kDocumentRelationshipsPart = "word/_rels/document.xml.rels";

// The picture file of relationship `number` below the package folder.
std::filesystem::path PicturePartPath(const std::filesystem::path& packageFolder, int number);

}  // namespace docx
