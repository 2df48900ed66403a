#pragma once
// Where export B cuts a text line into cell candidates.
//
// A line is cut at every gap wider than 0.8 x the next word's font size.
// Tables printed from spreadsheets often set their columns closer than
// that, one or two blanks apart, so the cells of neighbouring columns would
// fuse on every row. A narrower gap is therefore also a cut when it lies on
// a gutter of the page: a band of x that most of the other rows with text
// beside the gap leave blank, a column of white running down the table,
// with those rows starting or ending their words where the words on both
// sides of the gap start or end: the columns the other rows show.
//
// A narrower gap is never cut when it is no wider than the page's usual
// word space (a gap of one blank, which values set in fixed widths line up
// down a column), when the words on both sides make one number with blanks
// between its digit groups ("12 345"), before a dot leader, or when the
// line holds many words whose gaps are all about alike (prose, justified
// text) and this gap is no wider than the others.
#include <cstddef>
#include <vector>

#include "model/page_model.h"

// The rows of a page's text, each with the x extents of its words, for
// telling whether a gap between two words lies on a gutter.
class ColumnGutters {
 public:
  // Groups the lines into rows: lines that overlap vertically by at least
  // half the lower of the two heights lie in one row.
  explicit ColumnGutters(const std::vector<const nsPDFData::CTextLine*>& lines);

  // True when the gap between the neighbouring words `before` and `after`
  // of `line` lies on a gutter: some band of x inside the gap shows a
  // column edge (ShowsColumnEdge) in at least three other rows, and those
  // rows make at least half of the other rows with ink under the two words
  // or between them. The rows `line` lies in do not count.
  bool OnGutter(const nsPDFData::CTextLine& line, const nsPDFData::CTextWord& before,
                const nsPDFData::CTextWord& after, float edgeTolerance) const;

  // The page's usual word space as a share of the font size: the gap a
  // quarter of the gaps between neighbouring words up to 0.8 x the size
  // lie below.
  float BlankInSizes() const { return blankInSizes_; }

 private:
  struct Row {
    float top = 0;
    float bottom = 0;
    std::vector<const nsPDFData::CTextWord*> words;
  };

  // True when the row leaves the band (low, high) blank and its nearest
  // words on either side are not the same two words as `before` and
  // `after`, and either starts where `after` starts or ends where `before`
  // ends, within `edgeTolerance`.
  static bool ShowsColumnEdge(const Row& row, float low, float high,
                              const nsPDFData::CTextWord& before,
                              const nsPDFData::CTextWord& after, float edgeTolerance);

  std::vector<Row> rows_;
  float blankInSizes_;
};

// The positions (from 1) of the words of `line` that start a new piece.
// Without gutters, only the gaps wider than 0.8 x the next word's size.
std::vector<size_t> LineCutPoints(const nsPDFData::CTextLine& line, const ColumnGutters* gutters);
