#pragma once
// The analysis that the page extraction runs on the pages it builds. The
// capture library cannot call the analysis library (dependencies point the
// other way), so the extraction reaches it through this interface: the
// analysis library implements it (analysis/extraction_analysis.h) and the
// caller installs the implementation in the reader's settings before
// extracting. Without one, pages come out as captured, with no decorations
// and no analysis passes.
#include <memory>
#include <string>
#include <vector>

#include "model/graphic_records.h"
#include "model/page_model.h"
#include "model/table_region.h"

struct ReaderSettings;

// The decoration candidates of one extraction: pointers to groups of the
// page (not owned), valid while the page's graphic groups are unchanged.
struct DecorationCandidates {
  // Free-standing straight strokes: underline and strike-through candidates.
  std::vector<GraphicGroup*> strokes;
  // Filled four-sided shapes: highlight candidates, and the fills that hide
  // the text they cover.
  std::vector<GraphicGroup*> filledShapes;
};

// A link annotation of the page as the extraction read it from the engine:
// plain values, so that the analysis needs no engine.
struct PageLink {
  FloatRect rect;  // page space, as the words
  bool external = false;  // an address (`uri`), or a place in this document
  std::string uri;  // UTF-8, as the PDF gives it
  int targetPage = -1;  // 0-based page of an internal link; -1 when it does not resolve
};

// What the passes after the word building read besides the page.
struct ExtractionPassInput {
  const ReaderSettings& settings;  // output type, layout mode, user areas
  const std::vector<PageLink>& links;  // the page's links
  bool detectTables;
  bool byDataStructure;
  bool byIndividualData;
  // The clockwise quarter turn the page was captured with so that its text
  // reads left to right (0 for a page captured as it is): the user's table
  // areas, drawn on the page as it is, are turned with it.
  int turn = 0;
};

class PageAnalysis {
 public:
  virtual ~PageAnalysis() = default;

  // Picks the decoration candidates from the page's graphic groups, right
  // after they were captured. With `strokesOnly` set no filled shape is
  // collected.
  virtual void CollectDecorationShapes(nsPDFData::CTextPage& page, bool strokesOnly,
                                       DecorationCandidates& candidates) const = 0;

  // The passes that run inside the extraction once the words are built, in
  // the order the output type asks for. The one place where the analysis
  // of a converted page plugs in.
  virtual void RunExtractionPasses(const ExtractionPassInput& input, nsPDFData::CTextPage& page,
                                   DecorationCandidates& candidates) const = 0;

  // The passes of a page filled by OCR once its words are recognised: the
  // tables of the user's table areas (when `detectTables` is set) and the
  // OCR layout of the output kind.
  virtual void RunOcrPasses(const ReaderSettings& settings, bool detectTables,
                            nsPDFData::CTextPage& page) const = 0;

  // Marks underlines and strike-throughs, and highlights unless
  // `noHighlights` is set.
  virtual void ApplyTextDecorations(bool noHighlights, DecorationCandidates& candidates,
                                    nsPDFData::CTextPage& page) const = 0;

  // The preview's table detection on a page built for display: appends the
  // table areas found (with their tables, cells not filled) to `found`,
  // which owns them, and lists them in the page's table regions.
  virtual void DetectTables(nsPDFData::CTextPage& page,
                            std::vector<std::unique_ptr<TableRegion>>& found) const = 0;
};
