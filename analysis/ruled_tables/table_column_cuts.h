#pragma once
// Cutting a built table's columns: a new column edge inserted into the
// table, and cells of other rows cut at it where their own words leave a
// gutter next to it; the small edits of cells such cuts need.
#include <utility>
#include <vector>

#include "model/page_model.h"

// Spans of words along x: (left, right) pairs.
using XSpans = std::vector<std::pair<float, float>>;

// The stretches at least `gap` wide that none of the spans covers, between
// the first span and the last, left to right, as (from, to) pairs.
XSpans FreeStretches(XSpans spans, float gap);
// The same, sorting the caller's `spans` in place (room a caller reuses).
XSpans FreeStretchesInPlace(XSpans& spans, float gap);

// The spans of words gathered line by line for FreeStretches with `gap`,
// in fewer entries for its sort: a word that comes after the one before it
// on its line (by left, then right) and starts less than `gap` past the
// farthest right side of its run joins that run, whose entry then reaches
// to the farthest right side, instead of taking an entry of its own. A
// stretch at least `gap` wide never starts inside a run (any span sorted
// between two of its words starts no further from the run's reach than
// the later one), so the stretches found are those of the words' own
// spans. When a side is not a finite number the runs prove nothing: the
// caller then gathers the plain spans instead (AllFinite), with `joinRuns`
// false (every word its own entry).
class LineRunSpans {
 public:
  LineRunSpans(XSpans& spans, float gap, bool joinRuns = true)
      : spans_(spans), gap_(gap), joinRuns_(joinRuns) {}

  // The words that follow start a new run.
  void StartLine() { runOpen_ = false; }
  void Add(float left, float right);
  bool AllFinite() const { return allFinite_; }

 private:
  XSpans& spans_;
  float gap_;
  bool joinRuns_;
  std::pair<float, float> last_{};  // the run's last word
  bool runOpen_ = false;
  bool allFinite_ = true;
};

// The index of the column boundary nearest to x.
int ColumnAt(const std::vector<float>& columns, float x);

// Whether a column boundary lies at x (within a hundredth of a point).
bool IsColumnBoundary(const std::vector<float>& columns, float x);

// Adds a column boundary at x: every cell over the column it falls in now
// spans both halves, the cells right of it move one column right.
void InsertColumnBoundary(nsPDFData::CLogicTable& table, float x);

// Cuts the cells outside rows firstRow..lastRow that span the column edge x
// where their words leave a free stretch at least `gap` wide next to it:
// the stretch nearest to x whose middle lies within a quarter of the
// neighbouring columns' widths (a heading centred over its column may
// reach a little past its numbers' gutter). A line of running text, whose
// blanks are far narrower, is never cut. The words right of the stretch go
// to a new cell right of x; neither part keeps a border at x.
void CutOtherCellsAtGutter(nsPDFData::CLogicTable& table, int firstRow, int lastRow, float x,
                           float gap);

// Sorts the table's cells stably by row, then column, of their first
// square; a list already in that order is left as it is without a sort.
void SortCellsByPlace(nsPDFData::CLogicTable& table);

// No border on one side of a cell.
void ClearBorderSide(RgbaBytes& colour, int32_t& dash, float& width);

// Removes the lines a cut left without words.
void DropEmptyLines(nsPDFData::CTextLineCopy& content);
