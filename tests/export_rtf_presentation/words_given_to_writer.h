#pragma once
// Records what a conversion gives its writer, so that an end-to-end test
// can judge the output by those words without extracting the document a
// second time.
#include <map>
#include <string>
#include <vector>

#include "support/conversion/file_conversion.h"

namespace testsupport {

// What the writer was given, pages in page order: each page's words and
// the right-to-left lines of all pages.
struct WordsGivenToWriter {
  std::vector<std::vector<std::u16string>> pages;
  std::vector<std::vector<std::u16string>> rightToLeftLines;
};

class WordsGivenToWriterRecorder {
 public:
  // Sets the events' page hook to record each extracted page. Pages come
  // on the worker thread, one at a time, and are kept by their number.
  void Attach(FileConversionEvents& events);

  // What was recorded, pages in page order.
  WordsGivenToWriter InPageOrder();

 private:
  std::map<int, std::vector<std::u16string>> words_;
  std::map<int, std::vector<std::vector<std::u16string>>> rightToLeftLines_;
};

}  // namespace testsupport
