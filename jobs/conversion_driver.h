#pragma once
// The conversion of one file on the worker thread: set up the reader, open
// the document, begin the writer of the output type, then for each listed
// page hand the reader the user's areas, extract the page, report progress,
// test for cancel, write the page, report progress and test again; finish
// the writer, close the document and move the output into place.
//
// With n pages the progress reports are (2i + 1) / 2n after page i (from 0)
// is extracted and (2i + 2) / 2n after it is written.
//
// The document is closed on every way out. A failed or stopped file leaves
// no output and no writer state behind: the writer writes into a staging
// place (output_staging.h) that is moved to the task's output path only
// when the whole file is done. A page that gives nothing is reported and
// left out; a file of which no page gave anything fails.
//
// Each run first removes what killed conversions left behind: the private
// folders of processes that no longer exist, in the temporary folder and
// beside the output (platform/temp_folder.h).
#include <filesystem>

#include "jobs/conversion_task.h"

class ConversionTaskManager;

// Converts the task's file with the manager's document and writers and
// returns its final kind: done, failed or stopped. When done, `output` is
// where the output went: the task's output path, or the next free name
// when that one was taken while the file was converted.
ConversionKind RunConversionTask(const ConversionTask& task, ConversionTaskManager& manager,
                                 std::filesystem::path& output);
