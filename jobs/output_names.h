#pragma once
// Output types by name and extension, and the choice of a free output name:
// the output folder, the source name without ".pdf", a counter "(1)",
// "(2)", ... while something of that name exists, then the extension.
#include <filesystem>
#include <string>
#include <string_view>

// "docx", "pptx", "xlsx", "csv", "txt", "epub", "Html", "image", "rtf",
// "doc" for the codes 1 to 10; empty for any other code.
std::u16string_view OutputTypeName(int outputType);

// ".docx", ".pptx", ".xlsx", ".txt", ".epub", ".rtf", ".doc"; empty for
// the folder outputs and for unknown codes.
std::u16string_view OutputTypeExtension(int outputType);

// True for the outputs that are a folder of files: CSV, HTML, page images.
bool IsFolderOutput(int outputType);

// The output path of number `counter` that ChooseOutputPath tries: 0 gives
// report.xlsx, 1 report(1).xlsx, and so on.
std::filesystem::path NumberedOutputPath(const std::filesystem::path& folder,
                                         std::u16string_view sourceName, int outputType,
                                         int counter);

// The first free output path in `folder` for the source file `sourceName`:
// report.pdf gives report.xlsx, then report(1).xlsx, report(2).xlsx, ...
// while anything (file, folder or link) of the candidate's name exists. The
// ".pdf" extension is taken off in any letter case; another name is used
// whole. Nothing is created: the conversion moves its output into place
// when it succeeds.
std::filesystem::path ChooseOutputPath(const std::filesystem::path& folder,
                                       std::u16string_view sourceName, int outputType);
