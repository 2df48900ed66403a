#pragma once
// Times export B, the default spreadsheet writer, over pages that are
// already extracted: the same pages written as an XLSX workbook with one
// sheet per page and with the whole document in one sheet, the latter also
// over the first quarter and half of the pages, so that the time per page
// shows how the work grows with the document.
#include <filesystem>
#include <string>
#include <vector>

#include "model/page_model.h"

// The report, one line per run: milliseconds per page (the page steps and
// the finish together), the finish alone, and the peak memory of the
// process after the run. Workbooks are written into `folder`.
std::string ExportBTimingReport(const std::vector<nsPDFData::CTextPage*>& pages,
                                const std::filesystem::path& folder);

// The peak resident memory of this process so far, in megabytes.
double PeakMegabytes();
