#pragma once
// Candidates of a table being rebuilt over lines that hold nothing but a
// box, for tests of the passes that only look at where candidates stand.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"

namespace sheetmill_test {

// The candidates and their lines; the lines live as long as the set.
struct BoxedCandidates {
  std::vector<std::unique_ptr<nsPDFData::CTextLineCopy>> lines;
  std::vector<nsPDFData::CSortCell> candidates;
  uint32_t rowCount = 0;  // the highest row given

  void Add(const FloatRect& box, uint32_t row = 0) {
    lines.push_back(std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine));
    lines.back()->box = box;
    nsPDFData::CSortCell candidate;
    candidate.item = lines.back().get();
    candidate.row = row;
    candidates.push_back(candidate);
    rowCount = std::max(rowCount, row);
  }
};

}  // namespace sheetmill_test
