#include "export/rtf_presentation/rtf_writer.h"

#include "export/rtf_presentation/rtf_line_layout.h"
#include "export/rtf_presentation/rtf_pictures.h"
#include "export/rtf_presentation/rtf_sections.h"
#include "export/rtf_presentation/rtf_shapes.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextPage;

namespace {

// Where a page's drawings go: right after the "\pard" that opens the first
// paragraph after the page's first section break (the writers open a table
// with one too), so that they stand inside that paragraph. A picture before
// the "\pard" of an empty paragraph makes readers give it a paragraph of its
// own, a line of the default height that pushes the whole page down.
constexpr std::string_view kParagraph = "\\pard";

// Where the page's first section break ends in `text`, and where the first
// paragraph after it starts; npos for what `text` does not hold.
struct BreakAndParagraph {
  std::size_t breakEnd = std::string_view::npos;
  std::size_t paragraph = std::string_view::npos;
};

BreakAndParagraph FindBreakAndParagraph(std::string_view text, std::string_view breakWord) {
  BreakAndParagraph found;
  const std::size_t at = text.find(breakWord);
  if (at == std::string_view::npos) return found;
  found.breakEnd = at + breakWord.size();
  found.paragraph = text.find(kParagraph, found.breakEnd);
  return found;
}

std::size_t DrawingsPlace(std::string_view text, std::string_view breakWord) {
  const BreakAndParagraph found = FindBreakAndParagraph(text, breakWord);
  if (found.breakEnd == std::string_view::npos) return 0;
  return found.paragraph == std::string_view::npos ? found.breakEnd
                                                   : found.paragraph + kParagraph.size();
}

// Whether DrawingsPlace finds the same place in `text` as in any text that
// starts with it: the break word and a paragraph after it are in it.
bool DrawingsPlaceSettled(std::string_view text, std::string_view breakWord) {
  return FindBreakAndParagraph(text, breakWord).paragraph != std::string_view::npos;
}

// The page's text goes on to the body after a table's row once it holds
// this many bytes: a dense page's text is then never held whole, and the
// body takes it while it is still in the cache.
constexpr std::size_t kPageTextHandedOn = std::size_t{16} << 10;

}  // namespace

CRtfWriter::CRtfWriter(rtf::RtfWriterOptions options) : options_(std::move(options)) {
  if (!options_.shapeIds) options_.shapeIds = rtf::RandomShapeIds();
}

CRtfWriter::~CRtfWriter() = default;

void CRtfWriter::Begin(const std::filesystem::path& outputPath) {
  document_ = std::make_unique<rtf::CRtfDocument>();
  outputPath_ = outputPath;
  context_ = rtf::RtfWriterContext{};
  context_.units = Units();
  context_.measure = options_.measure;
  context_.document = document_.get();
  context_.shapeIds = options_.shapeIds;
  ReleasePageText();
}

bool CRtfWriter::AddPage(const CTextPage& page, int pageNumber) {
  if (!document_) return false;
  context_.pageHeight = page.box.height;
  context_.pageWidth = page.box.width;
  context_.pageNumber = pageNumber;
  context_.WriteDocumentPageSize(page.box.width, page.box.height, pageNumber);
  context_.runState = rtf::RtfRunState{};

  bool anyDrawing = false;
  std::string drawings = WriteDrawings(page, anyDrawing);
  if (!page.textObjects.empty()) {
    std::string& text = pageText_;
    text.clear();
    const std::string_view breakWord = pageNumber == 1 ? "\\sbknone" : "\\sbkpage";
    // The text goes on after a row once it is long and the drawings' place
    // in it is settled; until then it is looked at again only when it has
    // doubled.
    bool drawingsPlaced = false;
    std::size_t handOnFrom = kPageTextHandedOn;
    struct RowHookReset {
      rtf::RtfWriterContext& context;
      ~RowHookReset() { context.rowWritten = nullptr; }
    } reset{context_};
    context_.rowWritten = [&](std::string& written) {
      if (&written != &text || text.size() < handOnFrom) return;
      if (drawingsPlaced) {
        document_->AppendBody(text);
      } else if (DrawingsPlaceSettled(text, breakWord)) {
        AppendTextWithDrawings(text, drawings, breakWord);
        drawingsPlaced = true;
      } else {
        handOnFrom = text.size() * 2;
        return;
      }
      text.clear();
    };
    AppendSections(text, page);
    if (drawingsPlaced) {
      document_->AppendBody(text);
    } else {
      AppendTextWithDrawings(text, drawings, breakWord);
    }
  } else {
    std::string text =
        rtf::WriteRtfSectionStart(pageNumber, page.box.width, page.box.height, Units());
    text += anyDrawing ? drawings : std::string("\\pard\\par");
    document_->AppendBody(text);
  }
  context_.twipCarry = 0;
  context_.runState = rtf::RtfRunState{};
  return true;
}

void CRtfWriter::AppendTextWithDrawings(std::string& text, std::string_view drawings,
                                        std::string_view breakWord) {
  // The drawings (and the OCR writer's spacer) stand right after the
  // page's first section break. The body takes the page's text in pieces
  // around the drawings, so that the text is not moved to make room.
  if (!DrawingsTail().empty()) {
    const std::size_t at = text.find(breakWord);
    text.insert(at == std::string::npos ? 0 : at + breakWord.size(), DrawingsTail());
  }
  const std::string_view written = text;
  const std::size_t place = DrawingsPlace(written, breakWord);
  document_->AppendBody(written.substr(0, place));
  document_->AppendBody(drawings);
  document_->AppendBody(written.substr(place));
}

std::string CRtfWriter::WriteDrawings(const CTextPage& page, bool& any) {
  std::string text;
  // Shapes lie over one another in the order the page paints them:
  // graphics, then pictures, then floating blocks.
  int z = 0;
  if (!page.graphicGroups.empty()) text += rtf::WriteRtfGraphics(context_, page.graphicGroups, z);
  for (const auto& picture : page.imageBoxes) {
    // Only JPEG data can stand in a picture; a box holding anything else
    // is left out.
    if (!picture || !rtf::IsJpegPicture(*picture)) continue;
    text += rtf::WriteRtfPictureShape(context_, *picture, z++);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (!floating) continue;
    const FloatRect& box = floating->box;
    text += rtf::WriteRtfShapeBox(context_, floating->angle, box.x, box.y, box.Right(),
                                  box.Bottom(), WriteFloatingContent(*floating),
                                  floating->angle > 0, z++);
  }
  any = !text.empty();
  return text;
}

void CRtfWriter::AppendSections(std::string& text, const CTextPage& page) {
  const auto content = [this](std::string& out, const CTextBase& block, int) {
    const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&block);
    if (line && line->spacer && block.kind != nsPDFData::kKindTable) {
      rtf::AppendRtfEmptyParagraph(out, rtf::ParagraphFormatOf(block), false);
    } else {
      rtf::AppendColumns(out, context_, block);
    }
  };
  rtf::AppendRtfSections(text, context_, page, content, true);
}

std::string CRtfWriter::WriteFloatingContent(const FloatingBlock& floating) {
  // A line or a table stands for a paragraph of its own, so that no text of
  // the box is lost.
  if (!floating.block) return {};
  return rtf::WriteColumnBody(context_, false, true, *floating.block);
}

bool CRtfWriter::Finish() {
  if (!document_) return false;
  const bool saved = document_->Save(outputPath_, WithStylesheet());
  document_.reset();
  ReleasePageText();
  return saved;
}

void CRtfWriter::Abandon() {
  document_.reset();
  ReleasePageText();
}

void CRtfWriter::ReleasePageText() {
  pageText_.clear();
  pageText_.shrink_to_fit();
}

void CRtfOcrWriter::AppendSections(std::string& text, const CTextPage& page) {
  int count = 0;
  for (const auto& object : page.textObjects) count += object != nullptr;
  const auto content = [this, &page, count](std::string& out, const CTextBase& block, int index) {
    out += rtf::WriteOcrBlock(context_, page, block, index, count);
  };
  rtf::AppendRtfSections(text, context_, page, content);
}

std::string CRtfOcrWriter::WriteFloatingContent(const FloatingBlock& floating) {
  if (!floating.block) return {};
  const CTextBase& object = *floating.block;
  const FloatRect& box = floating.box;
  if (object.kind == nsPDFData::kKindLine) {
    return rtf::WriteOcrTextBoxLine(context_, *floating.block, floating);
  }
  if (const auto* table = dynamic_cast<const nsPDFData::CLogicTable*>(&object)) {
    int topBorder = 0;
    return rtf::WriteOcrTable(context_, *table, true, box.x, &topBorder);
  }
  rtf::RtfContainerFrame frame;
  frame.place = rtf::RtfContainerPlace::kTextBox;
  frame.topReference = box.y;
  frame.xOffset = box.x;
  // The room between the container's right edge and the box's.
  frame.freeWidth = box.Right() - object.box.Right();
  frame.columnNumber = 0;
  frame.bottomReference = box.Bottom();
  return rtf::WriteOcrContainer(context_, object, frame);
}
