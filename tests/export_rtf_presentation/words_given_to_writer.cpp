/*
 * Records each extracted page into two maps keyed by page number, then flattens them in ascending
 * page number. The maps keep that order in whatever order the pages arrive.
 */
#include "words_given_to_writer.h"

#include <utility>

#include "support/model/page_model_summary.h"

namespace testsupport {

void WordsGivenToWriterRecorder::Attach(FileConversionEvents& events) {
  events.onPageExtracted = [this](int number, const nsPDFData::CTextPage& page) {
    std::vector<std::u16string> words;
    for (const nsPDFData::CTextWord* word : ReachableWords(page)) words.push_back(word->text);
    // A page number seen again keeps only its latest words and lines.
    words_[number] = std::move(words);
    rightToLeftLines_[number] = RightToLeftLines(page);
  };
}

WordsGivenToWriter WordsGivenToWriterRecorder::InPageOrder() {
  WordsGivenToWriter given;
  for (auto& [number, words] : words_) given.pages.push_back(std::move(words));
  for (auto& [number, lines] : rightToLeftLines_) {
    for (auto& line : lines) given.rightToLeftLines.push_back(std::move(line));
  }
  return given;
}

}  // namespace testsupport
