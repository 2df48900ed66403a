#pragma once
// The --type option of pagedump extract: the extraction exactly as a
// conversion to output type N runs it with the file's default options
// (layout mode 1; page images at 96 dots per inch; tables from ruling
// lines for every output but XLSX and CSV, whose default method leaves the
// tables to the writer).
#include "capture/reader/document_reader.h"
#include "modes.h"

// Takes "--type N" (1 to 10) out of the arguments; `outputType` is 0 when
// the option is absent. False for a missing or unknown type.
bool TakeTypeOption(ModeArguments& arguments, int& outputType);

// The reader settings of that conversion.
void ConfigureTypeExtraction(int outputType, ReaderSettings& settings);

// Whether that conversion builds tables during the extraction.
bool TypeBuildsTables(int outputType);
