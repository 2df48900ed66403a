#pragma once
// The main document of a DOCX writer while its pages come, and the package
// it ends in. Both DOCX writers append each page's WordprocessingML here;
// it goes as UTF-8 straight into word/document.xml of the output's archive,
// which is written under a temporary name beside the output from the start,
// so that no page is kept in memory or in a file once it is written.
//
// A link to a page that has not been written yet may have to be unwrapped
// at the end (when that page's extraction fails), which an entry already in
// the archive no longer allows: from the first such link on, the body waits
// in word/document.xml of the package folder instead and joins the archive's
// entry when the document ends. The writers note each page link in their
// package as they write it (DocumentPackage::pagesLinked), and the body
// looks at those notes whenever markup comes.
//
// The writers finish the same way: links to listed pages that never came
// are unwrapped, the body always ends with a section mark of its own (of
// the last page's size), the part is closed, its relationships are written
// into the package folder, the rest of the folder joins the archive and the
// archive takes the output's name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/wordprocessing/docx_package.h"
#include "platform/file_streams.h"
#include "platform/zip_package.h"
#include "platform/zip_writer.h"

namespace docx {

class DocumentBody {
 public:
  // Begins the archive of `outputPath` with its word/document.xml, for a
  // document of `pageCount` listed pages whose other parts are made in
  // `packageFolder`, and writes the part's start. False when the archive
  // cannot be begun (a missing folder, a name that is taken).
  bool Start(const std::filesystem::path& packageFolder, std::size_t pageCount,
             const std::filesystem::path& outputPath);

  // Appends the body of page `ordinal` (1-based in the page list), whose
  // size the document's last section takes when it is the last to come.
  // `package` is the writer's: the page links noted in it are taken.
  void AddPage(int ordinal, std::u16string_view pageBody, DocumentPackage& package,
               float pageWidth, float pageHeight);

  // Appends the start of the page that comes next; AddPage follows with
  // the rest of it. Takes the page links noted in `package`: from one to a
  // page not yet written on, the body waits in the package folder.
  void AddMarkup(std::u16string_view markup, DocumentPackage& package);

  // Ends word/document.xml, writes its relationships into the package
  // folder and completes the archive with the folder's other parts; the
  // archive then takes the output's name. False, with no output, when the
  // package has failed before, the body was never started or a part or the
  // archive cannot be written.
  bool WritePackage(const DocumentPackage& package);

  // Drops everything: the archive is deleted and nothing is left at the
  // output (what was written in the package folder goes with its private
  // folder).
  void Clear();

 private:
  // Hands UTF-8 markup to the part, wherever its body goes now.
  void Write(std::string_view bytes);
  // Hands markup to the part as UTF-8: converted straight into the
  // archive's entry, or a piece at a time into the waiting body.
  void AddMarkupToEntry(std::u16string_view markup);
  void AddMarkupInPieces(std::u16string_view markup);
  // Whether one of `pagesLinked` (ordinals) is a listed page that has not
  // been written.
  bool LinksAheadOfWrittenPages(const std::vector<int>& pagesLinked) const;
  // Ends the part in the archive; false when it was never opened or a
  // write failed.
  bool EndPart();
  // Moves the waiting body, its links to missing pages unwrapped, into the
  // archive's entry.
  bool MoveWaitingBodyIntoEntry();

  std::filesystem::path packageFolder_;
  // Declared in this order so that the entry goes before its archive.
  std::optional<platform::ZipPackage> archive_;
  std::optional<platform::ZipEntryWriter> entry_;  // word/document.xml
  platform::FileWriter waiting_;  // the body from its first link ahead on
  std::string utf8_;                // UTF-8 of markup being written, reused
  bool endsWithSection_ = false;    // the body written so far ends in </w:sectPr>
  std::vector<bool> pagesWritten_;  // by ordinal - 1
  float lastPageWidth_ = 0;
  float lastPageHeight_ = 0;
};

}  // namespace docx
