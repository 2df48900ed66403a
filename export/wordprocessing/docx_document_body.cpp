#include "export/wordprocessing/docx_document_body.h"

#include <algorithm>
#include <cstdint>

#include "export/spreadsheet/workbook/xlsx_package.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/unicode.h"

namespace docx {

namespace {

// A US Letter page, for a document to which no page came.
constexpr float kDefaultPageWidth = 612;
constexpr float kDefaultPageHeight = 792;

constexpr std::u16string_view kSectionEnd = u"</w:sectPr>";

// The waiting body joins the archive's entry in pieces of this many bytes.
constexpr std::size_t kReadPiece = std::size_t{64} << 10;

// The UTF-16 units of page markup converted to UTF-8 at a time.
constexpr std::size_t kPieceUnits = std::size_t{1} << 15;

// The document part, some 390 KB of markup a dense page, is most of the
// package. Level 2 packs it about 5 % smaller than zlib's fastest level in
// a sixth of its time; level 3 saves another 3 % in four times as long.
constexpr platform::ZipCompression kDocumentCompression{.level = 2};

// Unwraps the links to pages that were listed but never written, so that no
// link points at a missing bookmark. A page link wraps exactly one run.
void DropLinksToMissingPages(std::string& document, const std::vector<bool>& written) {
  constexpr std::string_view kClose = "</w:hyperlink>";
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i]) continue;
    const std::string open = "<w:hyperlink w:anchor=\"PageMark" + std::to_string(i + 1) +
                             "\" w:history=\"1\">";
    for (std::size_t at = document.find(open); at != std::string::npos;
         at = document.find(open, at)) {
      const std::size_t close = document.find(kClose, at);
      if (close == std::string::npos) break;
      document.erase(close, kClose.size());
      document.erase(at, open.size());
    }
  }
}

bool AllWritten(const std::vector<bool>& written) {
  for (const bool page : written) {
    if (!page) return false;
  }
  return true;
}

}  // namespace

bool DocumentBody::Start(const std::filesystem::path& packageFolder, std::size_t pageCount,
                         const std::filesystem::path& outputPath) {
  Clear();
  pagesWritten_.assign(pageCount, false);
  packageFolder_ = packageFolder;
  archive_ = platform::ZipPackage::Begin(outputPath, kDocumentCompression);
  if (!archive_) return false;
  entry_.emplace();
  if (entry_->Open(archive_->zip(), kDocumentPart) != 0) {
    Clear();
    return false;
  }
  Write(DocumentXmlStart());
  return true;
}

void DocumentBody::Write(std::string_view bytes) {
  if (waiting_.IsOpen()) {
    waiting_.Write(bytes);
  } else if (entry_) {
    entry_->Write(bytes);  // a failure shows when the entry is closed
  }
}

bool DocumentBody::LinksAheadOfWrittenPages(const std::vector<int>& pagesLinked) const {
  for (const int ordinal : pagesLinked) {
    if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= pagesWritten_.size() &&
        !pagesWritten_[static_cast<std::size_t>(ordinal) - 1]) {
      return true;
    }
  }
  return false;
}

void DocumentBody::AddMarkup(std::u16string_view markup, DocumentPackage& package) {
  if (markup.empty()) return;
  // A link noted before its markup comes may open the waiting body early,
  // which changes where the body waits, never what it holds; a page only
  // ever becomes written, so a link to a written page never needs it.
  const bool linksAhead = LinksAheadOfWrittenPages(package.pagesLinked);
  package.pagesLinked.clear();
  if (!waiting_.IsOpen() && entry_ && linksAhead) {
    // The part's own file in the package folder, which the archive skips
    // at the end since it holds the entry of that name.
    waiting_.Open(packageFolder_ / kDocumentPart);
  }
  if (!waiting_.IsOpen() && entry_) {
    AddMarkupToEntry(markup);
  } else {
    AddMarkupInPieces(markup);
  }
  endsWithSection_ = markup.ends_with(kSectionEnd);
}

void DocumentBody::AddMarkupToEntry(std::u16string_view markup) {
  // The UTF-8 is written straight where the archive gathers the entry's
  // bytes for the compressor.
  std::u16string_view rest = markup;
  const auto make = [&rest](char* room, std::size_t size) {
    return platform::PutUtf8Lenient(rest, room, size);
  };
  while (!rest.empty() && entry_->WriteMade(make) && !rest.empty()) {
    // The next character does not fit in the little room left there: it
    // goes in on its own (a failure shows when the entry is closed).
    std::size_t units = 0;
    platform::NextUtf16(rest, units);
    utf8_.clear();
    platform::AppendUtf8Lenient(utf8_, rest.substr(0, units));
    if (!entry_->Write(utf8_)) return;
    rest.remove_prefix(units);
  }
}

void DocumentBody::AddMarkupInPieces(std::u16string_view markup) {
  // A dense page's markup runs to megabytes: it goes out a piece at a
  // time, so that its UTF-8 is never held whole beside it.
  for (std::size_t at = 0; at < markup.size();) {
    std::size_t end = std::min(markup.size(), at + kPieceUnits);
    // A surrogate pair stays in one piece.
    if (end < markup.size() && IsHighSurrogate(markup[end - 1])) --end;
    utf8_.clear();
    platform::AppendUtf8Lenient(utf8_, markup.substr(at, end - at));
    Write(utf8_);
    at = end;
  }
}

void DocumentBody::AddPage(int ordinal, std::u16string_view pageBody, DocumentPackage& package,
                           float pageWidth, float pageHeight) {
  AddMarkup(pageBody, package);
  if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= pagesWritten_.size()) {
    pagesWritten_[static_cast<std::size_t>(ordinal) - 1] = true;
  }
  lastPageWidth_ = pageWidth;
  lastPageHeight_ = pageHeight;
}

bool DocumentBody::MoveWaitingBodyIntoEntry() {
  const std::filesystem::path path = packageFolder_ / kDocumentPart;
  if (!waiting_.Close()) return false;
  if (!AllWritten(pagesWritten_)) {
    // A listed page failed: its links are unwrapped in the waiting body.
    std::string document;
    if (!platform::ReadWholeFile(path, document)) return false;
    DropLinksToMissingPages(document, pagesWritten_);
    return entry_->Write(document);
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  platform::FileReader reader;
  if (error || !reader.Open(path)) return false;
  std::string piece;
  for (std::uintmax_t left = size; left > 0;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uintmax_t>(left, kReadPiece));
    if (!reader.Read(count, piece) || !entry_->Write(piece)) return false;
    left -= count;
  }
  return true;
}

bool DocumentBody::EndPart() {
  if (!entry_ || !entry_->IsOpen()) return false;
  // The body's last element is a section of its own: when the last page
  // never came, or closed its last section in a paragraph, one of the last
  // page's size follows.
  if (!endsWithSection_) {
    Write(platform::Utf16ToUtf8Lenient(FinalSectionMark(lastPageWidth_, lastPageHeight_)));
  }
  Write(DocumentXmlEnd());
  const bool moved = !waiting_.IsOpen() || MoveWaitingBodyIntoEntry();
  return entry_->Close() && moved;
}

bool DocumentBody::WritePackage(const DocumentPackage& package) {
  const bool written =
      !package.failed && EndPart() &&
      WriteUtf8TextFile(package.packageFolder / kDocumentRelationshipsPart,
                        DocumentRelationshipsXml(package.relationships)) &&
      archive_->Finish(package.packageFolder) == 0;
  Clear();
  return written;
}

void DocumentBody::Clear() {
  // An entry left open fails its archive, which then leaves no file.
  entry_.reset();
  archive_.reset();
  waiting_.Close();
  packageFolder_.clear();
  utf8_.clear();
  utf8_.shrink_to_fit();
  endsWithSection_ = false;
  pagesWritten_.clear();
  lastPageWidth_ = kDefaultPageWidth;
  lastPageHeight_ = kDefaultPageHeight;
}

}  // namespace docx
