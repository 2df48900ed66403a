#pragma once
// Words a page draws above or below the baseline of their line, smaller
// than its text: footnote marks and exponents raised, indices lowered. The
// writers of documents write them at that distance from the line, as the
// page shows them. The word builder sets them as it closes each line, while
// the line's words are still in the processor's cache (spans_to_words.h).
//
// A word's baseline is taken at kBaselineShare of its box's height from its
// top (its box runs from the font's descender to its ascender, the
// descender about a fifth of it in the usual faces); a line's baseline is
// that of its first word of the largest size. A word is raised or lowered
// when its size is at most kRaisedSizeShare of that size and its baseline
// lies at least kLeastRise x its own size away from the line's, and no
// further than the line's size.
#include "model/page_model.h"

inline constexpr float kBaselineShare = 0.8f;
inline constexpr float kRaisedSizeShare = 0.85f;
inline constexpr float kLeastRise = 0.15f;

// Sets the rise (CTextWord::baselineRise) of each word of `line` drawn
// above or below its baseline, from the words' final sizes and boxes. The
// words on the baseline are not written to: they keep the rise they were
// made with, 0. Their rise lies far into the word, in memory the pass would
// otherwise only dirty.
void SetBaselineRises(nsPDFData::CTextLine& line);
