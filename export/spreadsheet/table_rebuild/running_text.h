#pragma once
// Export B's test for a line of running text. Export B rebuilds one table
// from everything on a page and cuts each line into cells at wide gaps
// between words; a justified line of prose stretches its word spaces past
// that width, so it would fall apart into one cell per word and open
// columns across the table that only the prose fills. This test picks out
// such a line so that it stays one piece.
//
// A line reads as running text only when all of these hold:
//  - it is a line of a paragraph of several lines, and a neighbouring line
//    of that paragraph has the same font size and starts or ends where it
//    does; the line itself reaches the paragraph's right edge (a stretched
//    line fills the measure);
//  - it has at least three words, all of one size, and every word holds a
//    letter (no number, amount or lone sign, which a table row would hold);
//  - its gaps are alike: none is much wider or narrower than the middle
//    one, apart from a gap after the end of a sentence, which may be about
//    twice as wide; the middle gap stays under one and a half font sizes;
//  - its gaps are not gutters: most of them are crossed by a word of the
//    line above or below, where the gutters of a table stay clear row after
//    row.
// A line of a justified paragraph in a narrow column (a description in a
// table's cell) stretches its few words further apart than that; it reads
// as running text when all of these hold instead:
//  - it has two words or more, all of one size, each holding a letter, and
//    its gaps are alike and at most three font sizes wide;
//  - the lines one leading above and below that start and end where it
//    does and have such words make a run of two lines or more, one of them
//    with three words or more;
//  - one leading under the run, a last line of the paragraph starts where
//    the run does, ends short of its right edge and has plain word spaces;
//  - no gap of the line wide enough to cut it has its edges lined up with
//    word edges of two other lines of the run: the gutter of a column
//    shows the same edge line after line, the white of justification
//    falls anywhere.
// A table row fails at least one of these, so its cuts are kept.
#include "model/page_model.h"

// True when `line`, one of the lines of `paragraph`, reads as running text
// and must not be cut at its wide gaps.
bool ReadsAsRunningText(const nsPDFData::CTextLine& line, const nsPDFData::CTextLine& paragraph);
