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
// On a page where paragraphs, which cross every gutter, outnumber the rows
// of a table set among them, the rows around the line decide instead: a
// narrower gap before a figure is cut where the rows above and below it,
// up to the first row that crosses the gap, show the column (values set
// one blank apart in a fixed-width font, or closely in a report).
//
// A narrower gap is never cut when it is no wider than the page's usual
// word space (a gap of one blank, which values set in fixed widths line up
// down a column), when the words on both sides make one number with blanks
// between its digit groups ("12 345"), before a dot leader, or when the
// line holds many words whose gaps are all about alike (prose, justified
// text) and this gap is no wider than the others.
//
// A bullet is never cut from the text it starts: it marks an item of a
// list within one cell, not a column of its own.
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
  // or between them; or when the rows around the line show it
  // (OnGutterOfItsRun). The rows `line` lies in do not count.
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

  // True when the gap between `before` and `after` lies on a gutter of the
  // rows around `line`. Only a gap before a figure counts, and not after a
  // dot leader or a word that goes on with the next (a comma or an operator
  // at its end, a sign of its own). Walking up and down from the line's
  // row, the band of the gap narrows to the widest white each row leaves in
  // it, and the walk ends at a row that leaves less than a word space; the
  // rows passed show the column edge (ShowsColumnEdge) in at least three
  // rows and in at least half of those with ink beside the gap, hold
  // another word than `before` before the band in one row at least and
  // another word than `after` after it in one row at least, and in at least
  // three rows, and most of those showing the edge, a figure after it. A
  // table set among paragraphs has its gutter there even when the
  // paragraphs, which cross it, outnumber its rows on the page.
  bool OnGutterOfItsRun(const nsPDFData::CTextLine& line, const nsPDFData::CTextWord& before,
                        const nsPDFData::CTextWord& after, float edgeTolerance) const;

  // The row's nearest words on either side of a band.
  struct EdgeWords {
    const nsPDFData::CTextWord* before = nullptr;
    const nsPDFData::CTextWord* after = nullptr;
  };

  // True when the row leaves the band (low, high) blank and its nearest
  // words on either side are not the same two words as `before` and
  // `after`, and either starts where `after` starts or ends where `before`
  // ends, within `edgeTolerance`.
  // When it does, `edgeWords` (if given) receives those two words.
  static bool ShowsColumnEdge(const Row& row, float low, float high,
                              const nsPDFData::CTextWord& before,
                              const nsPDFData::CTextWord& after, float edgeTolerance,
                              EdgeWords* edgeWords = nullptr);

  std::vector<Row> rows_;
  float blankInSizes_;
};

// The positions (from 1) of the words of `line` that start a new piece.
// Without gutters, only the gaps wider than 0.8 x the next word's size.
std::vector<size_t> LineCutPoints(const nsPDFData::CTextLine& line, const ColumnGutters* gutters);
