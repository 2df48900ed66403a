#pragma once
// The task of one file, built from its item when the file is queued.
#include <filesystem>

#include "jobs/conversion_task.h"
#include "jobs/file_item.h"

// Chooses a free output path in `outputFolder` (ChooseOutputPath), stores it
// in the item, and copies the item's settings into a task: the options of
// its output type, the pages of its range (at most page-count entries),
// its passwords as UTF-8 when it needs them, OCR (never for page images)
// with the code of its language, its font and detection switch.
ConversionTask BuildConversionTask(PdfFileItem& item, const std::filesystem::path& outputFolder);
