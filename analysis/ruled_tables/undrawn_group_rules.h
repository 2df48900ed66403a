#pragma once
// Group headings that no rule underlines, in the header of a table ruled by
// horizontal rules alone: "Census 2021" centred over the two columns of its
// sub-headings, with nothing drawn under it (a word-processor table whose
// group row has no border of its own, a typeset table without a short rule
// under the group). Its words would otherwise go one to each column it
// spans, or fuse with the sub-headings under it. The header's first line
// is read as group headings when each of its pieces is centred over the
// sub-headings of two or more neighbouring columns (and is not the first
// line of one column's heading); the gap under that line stands in for the
// group rule.
#include <optional>
#include <utility>
#include <vector>

#include "model/page_model.h"

struct UndrawnGroupRule {
  // Where the column dividers under the group headings start: a row edge
  // of the table, or the middle of the gap under the headings' line.
  float y = 0;
  // The ends of the grid line to draw at `y`; empty (to <= from) when a
  // row edge already lies there.
  float from = 0;
  float to = 0;
  // The x spans of the columns each group heading heads, from gutter to
  // gutter (the dividers inside them start at `y`), and the headings' words.
  std::vector<std::pair<float, float>> headings;
  std::vector<const nsPDFData::CTextWord*> words;
};

// The x spans of the pieces of a line (its words sorted by x) of words of
// median height `height`: words closer than half that height make one piece
// (the words of one heading, or of one phrase).
std::vector<std::pair<float, float>> LinePieces(const std::vector<const nsPDFData::CTextWord*>& line,
                                                float height);

// The group rule of the table whose words are `words`, row edges `rows`
// (sorted, from the table's top to its bottom), column gutters `gutters`
// (sorted x) between `left` and `right`, words of median height `height`;
// nothing when its first line is no line of group headings, or when no gap
// clear of the sub-headings lies under it.
std::optional<UndrawnGroupRule> FindUndrawnGroupRule(const std::vector<const nsPDFData::CTextWord*>& words,
                                                     const std::vector<float>& rows,
                                                     const std::vector<float>& gutters, float left,
                                                     float right, float height);
