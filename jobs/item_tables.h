#pragma once
// Table detection for display on a file item: the tables of one page found
// by their ruling lines, and one area analysed again by a method. Both read
// the page through the item's own detection reader, opened on first use and
// kept for the item's life; the pages they extract are theirs alone and go
// when the call ends. The GUI thread (one page) or the detection dialog's
// thread (all pages, while the dialog blocks the window) calls them.
#include "jobs/file_item.h"
#include "platform/text_measure.h"

// Replaces the table areas of `page` with the tables detected on it and
// switches the page to the user's areas; its image areas stay. When the
// page cannot be read, nothing changes and false is returned.
bool DetectPageTables(PdfFileItem& item, int page, TextMeasureCallback measure);

// Builds the table of `region` again from its page by the method the two
// flags choose (neither: by borders; structure: by data structures; both:
// by individual data). When the page cannot be read, the region stays as it
// was and false is returned.
bool AnalyzeRegion(PdfFileItem& item, TableRegion& region, bool structureAnalysis,
                   bool individualDataAnalysis);
