#pragma once
// The --ocr switch of pagedump extract: the page's words are recognised by
// the OCR engine from a render of the page instead of being captured from
// its content, as an OCR conversion does. With --layout spreadsheet (and
// ocr-spreadsheet) the page is extracted as an XLSX conversion with OCR
// (laid out for spreadsheets), with ocr-text as a DOCX conversion with OCR
// (the pages DOCX writer B takes), with text as a TXT conversion (words
// without geometry), with none as recognised, before any analysis pass.
#include "capture/reader/document_reader.h"
#include "layout_option.h"
#include "modes.h"

// Takes "--ocr" out of the arguments; whether it was there.
bool TakeOcrOption(ModeArguments& arguments);

// Turns OCR on and sets the conversion the layout choice stands for; the
// choice becomes one that needs no layout after the extraction.
void ConfigureOcrExtraction(PageLayoutChoice& choice, ReaderSettings& settings);
