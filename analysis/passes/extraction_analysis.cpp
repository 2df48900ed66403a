#include "analysis/passes/extraction_analysis.h"

#include "analysis/detection/table_detection.h"
#include "analysis/features/decorations.h"
#include "analysis/features/page_links.h"
#include "analysis/features/picture_areas.h"
#include "analysis/layout/flow_layout.h"
#include "analysis/layout/page_layout.h"
#include "analysis/ruled_tables/graphics_pruning.h"
#include "analysis/ruled_tables/ruling_lines.h"
#include "capture/reader/document_reader.h"
#include "model/output_types.h"

namespace {

// The layout pass that orders a page's blocks for its output kind. The
// word-processing outputs are laid out only in the flow layout modes (1 and
// 2): the text layout, then the flow paragraphs with their spacing, indents,
// blanks, tab stops and fitted character spacing.
void RunLayoutPass(const ReaderSettings& settings, nsPDFData::CTextPage& page) {
  switch (settings.outputType) {
    case kOutputPptx:
    case kOutputXlsx:
    case kOutputCsv:
      LayoutPageForSpreadsheet(page);
      break;
    case kOutputTxt:
      LayoutPageForText(page);
      break;
    case kOutputDocx:
    case kOutputRtf:
    case kOutputDoc:
      if (settings.layoutMode == 1 || settings.layoutMode == 2) {
        LayoutPageForText(page);
        LayoutFlowParagraphs(page);
      }
      break;
    default:
      break;
  }
}

class ExtractionPasses final : public PageAnalysis {
 public:
  void CollectDecorationShapes(nsPDFData::CTextPage& page, bool strokesOnly,
                               DecorationCandidates& candidates) const override {
    ::CollectDecorationShapes(page, candidates.strokes, candidates.filledShapes, strokesOnly);
  }

  // In order: the decorations, the tables and the pruning of the graphics
  // they used (outputs that place text); for every output the drawings
  // turned into picture areas and the page links; last the layout pass of
  // the output type. The pruning leaves the candidates' pointers dangling:
  // they are cleared. (The word builder set the rises of the words drawn
  // above or below their lines' baselines as it closed each line.)
  void RunExtractionPasses(const ExtractionPassInput& input, nsPDFData::CTextPage& page,
                           DecorationCandidates& candidates) const override {
    TableRegionList tables;
    if (OutputPlacesText(input.settings.outputType)) {
      ::ApplyTextDecorations(false, candidates.filledShapes, page, candidates.strokes);
      if (input.detectTables && input.settings.useGivenTables) {
        BuildTablesFromUserAreas(input.settings.userTableAreas, page, candidates.filledShapes,
                                 input.turn, tables);
      } else if (input.detectTables) {
        BuildTablesAuto(page, candidates.filledShapes,
                        MethodOfFlags(input.byDataStructure, input.byIndividualData), tables);
      }
      PruneTableAndDecorationGraphics(page.graphicGroups);
      candidates = DecorationCandidates{};
    }
    // The text method reads ruled headers from the page's rules, which a
    // clipped drawing would take into a picture area.
    if (input.settings.outputType == kOutputXlsx || input.settings.outputType == kOutputCsv) {
      page.ruleBoxes = ThinRuleBoxes(page.graphicGroups);
    }
    ConvertDrawingsToImages(page);
    AttachPageLinks(input.links, page);
    RunLayoutPass(input.settings, page);
    // The words of a table left the page's blocks for its cells: an output
    // kind without a layout pass still gets its tables as blocks. The
    // region records go with `tables`.
    if (!page.tableRegions.empty()) WrapTablesAsBlocks(page, false);
  }

  // The tables of the user's table areas, turned back by the page's
  // rotation (a recognised page has no ruling lines or shapes of its own);
  // then the OCR layout of the output kind, which takes the tables in as
  // blocks.
  void RunOcrPasses(const ReaderSettings& settings, bool detectTables,
                    nsPDFData::CTextPage& page) const override {
    TableRegionList tables;
    if (detectTables && !settings.userTableAreas.empty() && OutputPlacesText(settings.outputType)) {
      std::vector<GraphicGroup*> noShapes;
      BuildTablesFromUserAreas(settings.userTableAreas, page, noShapes, settings.rotation, tables);
    }
    switch (settings.outputType) {
      case kOutputDocx:
      case kOutputRtf:
      case kOutputDoc:
        LayoutOcrPageForText(page);
        break;
      case kOutputPptx:
      case kOutputXlsx:
      case kOutputCsv:
        LayoutOcrPageForSpreadsheet(page);
        break;
      default:
        break;
    }
    // The region records go with `tables`.
    if (!page.tableRegions.empty()) WrapTablesAsBlocks(page, false);
  }

  void ApplyTextDecorations(bool noHighlights, DecorationCandidates& candidates,
                            nsPDFData::CTextPage& page) const override {
    ::ApplyTextDecorations(noHighlights, candidates.filledShapes, page, candidates.strokes);
  }

  void DetectTables(nsPDFData::CTextPage& page, TableRegionList& found) const override {
    DetectTableRegions(page, found);
  }
};

}  // namespace

const PageAnalysis& ExtractionAnalysis() {
  static const ExtractionPasses passes;
  return passes;
}
