#include "analysis/extraction_analysis.h"

#include "analysis/decorations.h"
#include "capture/document_reader.h"
#include "capture/output_types.h"

namespace {

// Outputs whose pages carry underlines, strike-throughs and highlights (not
// plain text, not page images).
bool OutputTakesDecorations(int outputType) {
  switch (outputType) {
    case kOutputDocx:
    case kOutputPptx:
    case kOutputXlsx:
    case kOutputCsv:
    case kOutputRtf:
    case kOutputDoc:
      return true;
    default:
      return false;
  }
}

class ExtractionPasses final : public PageAnalysis {
 public:
  void CollectDecorationShapes(nsPDFData::CTextPage& page, bool strokesOnly,
                               DecorationCandidates& candidates) const override {
    ::CollectDecorationShapes(page, candidates.strokes, candidates.filledShapes, strokesOnly);
  }

  // In order: the decorations; then (still to come) table building and the
  // pruning of the graphics the tables and decorations used, the drawings
  // turned into picture areas, the page links, and the layout pass of the
  // output type.
  void RunExtractionPasses(const ExtractionPassInput& input, nsPDFData::CTextPage& page,
                           DecorationCandidates& candidates) const override {
    if (OutputTakesDecorations(input.settings.outputType))
      ::ApplyTextDecorations(false, candidates.filledShapes, page, candidates.strokes);
  }

  void ApplyTextDecorations(bool noHighlights, DecorationCandidates& candidates,
                            nsPDFData::CTextPage& page) const override {
    ::ApplyTextDecorations(noHighlights, candidates.filledShapes, page, candidates.strokes);
  }
};

}  // namespace

const PageAnalysis& ExtractionAnalysis() {
  static const ExtractionPasses passes;
  return passes;
}
