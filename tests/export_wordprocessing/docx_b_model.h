#pragma once
// Page models and a scripted text measure for the tests of DOCX writer B.
//
// The measure gives every text the width 0.5 x size x its UTF-16 units and
// the height 1.2 x size, as the shared fake measure does, unless the test
// scripts it: a blank's width, a height per word text, families that fail.
// Writer B's layout reads the measure through its state (MeasuredState).
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docxtest {

struct MeasureScript {
  float blankWidth = -1;                     // -1: as any other text
  std::map<std::u16string, float> heights;   // by word text
  std::set<std::u16string> failingFamilies;  // the measure reports failure
};

// The script the measure follows; ScopedMeasureScript resets it.
MeasureScript& CurrentMeasureScript();

class ScopedMeasureScript {
 public:
  ScopedMeasureScript() { CurrentMeasureScript() = MeasureScript{}; }
  ~ScopedMeasureScript() { CurrentMeasureScript() = MeasureScript{}; }
  MeasureScript& operator*() { return CurrentMeasureScript(); }
  MeasureScript* operator->() { return &CurrentMeasureScript(); }
};

bool ScriptedMeasureText(const std::u16string& text, const std::u16string& fontFamily,
                         float sizePoints, bool bold, bool italic, float& width, float& height);

// A document state that measures with the scripted measure, in `layoutMode`.
docx_b::DocumentState MeasuredState(int layoutMode = docx_b::kFlowingLayout);

struct WordAt {
  std::u16string_view text;
  float x;
  float width;
};

// A line at `y`, `height` high, of words in Arial of `size` points
// (docxtest::NewWord); its box is the union of theirs.
std::unique_ptr<nsPDFData::CTextLine> BLine(std::initializer_list<WordAt> words, float y,
                                            float height = 12, float size = 10);

// A container of `kind` holding the children, with the union of their boxes.
std::unique_ptr<nsPDFData::CTextLine> BContainer(
    int kind, std::vector<std::unique_ptr<nsPDFData::CTextLine>> children);

// A table line with the boundaries, its box theirs, one cell per grid
// position holding the word "rRcC" at the cell's top left.
std::unique_ptr<nsPDFData::CLogicTable> BTable(std::vector<float> columns, std::vector<float> rows);

}  // namespace docxtest
