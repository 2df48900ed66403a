#pragma once
// Page models kept as small text files (tests/fixtures/models/*.txt), one
// directive a line, '#' starting a comment:
//
//   page WIDTH HEIGHT               the page size (default 612 792)
//   block | paragraph | line        start a new one (PageModelBuilder)
//   word TEXT X Y W H [order=N] [size=S] [font=NAME] [bold] [italic]
//                     [measured=W,H]
//   table X Y W H                   a table line in the current paragraph
//   region X Y W H                  a detected table in the region list
//   dropped N [ocr=M]               characters the layouts drop as
//                                   duplicated text (default 0); the OCR
//                                   layout, which has no block overlap
//                                   pass, drops M (default N)
//
// TEXT is UTF-8 without blanks. A malformed line throws std::runtime_error
// naming the file and line.
#include <cstddef>
#include <filesystem>
#include <string>

#include "support/model/page_model_builder.h"

namespace testsupport {

struct LoadedPageModel {
  BuiltPage built;
  std::size_t droppedCharacters = 0;
  std::size_t droppedCharactersOcr = 0;
};

LoadedPageModel LoadPageModel(const std::filesystem::path& path);
LoadedPageModel ParsePageModel(const std::string& text, const std::string& name = "model");

// A model from tests/fixtures/models when `source` is a file name ending in
// ".txt", else parsed from `source` itself.
BuiltPage PageModelFrom(const std::string& source);

// Every model file of tests/fixtures/models, sorted by name.
std::vector<std::filesystem::path> PageModelFixtures();

}  // namespace testsupport
