#pragma once
// What the PPTX shape writers share while one document and one slide are
// written: the package folder, the page list that page links resolve
// against and the running picture number of the document; the slide's
// relationship list and its shape ids.
//
// Relationship numbers of a slide: rId1 is the slide layout; entry k of the
// list (from 1) is rId(k + 1). Kinds: docx::kPictureRelationship (target:
// the media name, "<n>image"), kWebLink and kMailLink (target: the finished
// address, see ExternalLinkTarget), kPageLink (target: the ordinal of the
// slide jumped to, in decimal).
//
// Links follow the link-target rule of the word-processing writers: web,
// FTP and mail addresses only, "http://" or "mailto:" added where the
// address has no scheme; a link to a page lands on the slide of that page's
// first place in the page list and is dropped when the page is not
// converted.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/wordprocessing/docx_package.h"
#include "platform/streamed_deflate.h"

namespace pptx {

struct DocumentState {
  std::filesystem::path packageFolder;
  // The PDF page number of each ordinal (entry 0 is slide 1).
  std::vector<int> pageNumbers;
  int pictureCount = 0;  // pictures written so far; names the media files
  bool failed = false;   // a part could not be written
};

class SlideState {
 public:
  explicit SlideState(DocumentState& document) : document_(document) {}

  DocumentState& document() { return document_; }
  const std::vector<docx::PackageRelationship>& relationships() const { return relationships_; }

  // Ids of the slide's shapes and frames: 2, 3, 4, ... (1 is the shape
  // tree itself), so that no two shapes of a slide share one.
  int TakeShapeId() { return nextShapeId_++; }

  // Where the slide's markup goes as it is written, so that a dense page's
  // slide is never held whole: `buffer` is the slide's own buffer and
  // `sink` takes its bytes in order (false once it fails).
  using Sink = std::function<bool(std::string_view bytes)>;
  void SpillTo(std::string& buffer, Sink sink);

  // Called where nothing is pending in `out` (between the slide's shapes,
  // between a table's rows): when `out` is the slide's buffer and holds
  // kSpillBytes or more, its whole multiples of kSpillBytes go to the sink
  // and the rest stays at its start. The compressor's blocks are that size:
  // each piece then fills whole blocks, which it compresses where they
  // stand, and only the rest is moved. A sink that failed takes nothing
  // more (the markup then stays in `out`).
  void Spill(std::string& out);
  static constexpr std::size_t kSpillBytes = platform::StreamedDeflater::kBlockBytes;

  // Hands the rest of the slide's buffer to the sink, emptying it. False
  // when the sink failed at any point.
  bool SpillRest();

  // Appends an entry and returns its relationship number.
  int AddRelationship(int kind, std::u16string target);

  // Appends to `out` the click action of a link of `kind` to `target`, its
  // relationship appended to the slide: <a:hlinkClick r:id="rIdN"/>, with
  // the slide-jump action for a page link. Nothing, with no relationship,
  // when the link is dropped; false then.
  bool WriteLinkClick(std::string& out, int kind, std::u16string_view target);

 private:
  DocumentState& document_;
  std::vector<docx::PackageRelationship> relationships_;
  int nextShapeId_ = 2;
  std::string* spillBuffer_ = nullptr;
  Sink sink_;
  bool sinkFailed_ = false;
};

// "rId" and the number.
std::u16string SlideRelationshipId(int number);

// The slide's relationships part: the layout as rId1, then one entry per
// relationship (pictures as ../media/<target>.jpeg, web and mail links as
// external targets, page links as slide<target>.xml). A page link whose
// ordinal `slideWritten` rejects writes nothing, keeping its number.
std::u16string SlideRelationshipsXml(const std::vector<docx::PackageRelationship>& relationships,
                                     const std::vector<bool>& slideWritten);

// The ordinal of the slide a page-link entry jumps to; 0 for any other
// entry.
int JumpOrdinal(const docx::PackageRelationship& entry);

// The click action text WriteLinkClick writes for a page link of
// relationship `number`, for taking it out again when its slide never came.
std::string SlideJumpClick(int number);

}  // namespace pptx
