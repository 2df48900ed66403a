#pragma once
// analysis/passes/ sits above every other analysis folder: it runs the
// passes (decorations, tables, pruning, picture areas, links, layout) in
// the order of each output type.
//
// The analysis library's side of the page extraction: the implementation of
// the extraction's PageAnalysis interface (capture/page_analysis.h). A
// caller that converts or previews pages installs it before extracting:
//   reader.settings.analysis = &ExtractionAnalysis();
#include "capture/reader/page_analysis.h"

// One process-wide, stateless implementation; safe to share between readers
// and threads.
const PageAnalysis& ExtractionAnalysis();
