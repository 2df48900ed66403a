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
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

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

// The number the next collected entry gets: the count so far plus 7.
int NextRelationshipNumber(const std::vector<PackageRelationship>& relationships);

// "rId" and the number.
std::u16string RelationshipId(int number);

// The template folder below the program's folder.
inline constexpr std::string_view kDocxTemplateFolder = "Resource/DocxRes";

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

// The main document part: XML declaration, w:document with its namespaces
// and xml:space="preserve", and w:body around `body`.
std::u16string BuildDocumentXml(std::u16string_view body);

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
