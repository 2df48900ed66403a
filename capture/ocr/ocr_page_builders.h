#pragma once
// The two builders that turn recognised words (recognised_word.h) into the
// page model: with geometry for every output that lays pages out, and text
// only for plain-text output.
#include <vector>

#include "capture/ocr/recognised_word.h"
#include "model/page_model.h"

// The resolution at which pages are rendered for recognition. Its image
// states 72 dots per inch, so the engine's point sizes are 4 times the
// page's as well.
inline constexpr int kOcrResolution = 288;

// Builds one block (kind 5) holding one paragraph (kind 4) holding one line
// (kind 1) per recognised line, appended to the page's text objects, each
// with the union of its words' boxes:
//  - boxes and point sizes are scaled from the image's `resolution` to
//    points (a quarter at 288 dots per inch); a size is a whole number of at
//    least 5;
//  - words are numbered in reading order from 0; blank words are dropped
//    and take no number;
//  - the font family is the engine's font name (empty when it gives none);
//    italic is the engine's flag or an italic font name; colour black;
//  - a line's first word more than 4 times as tall as its second is a drop
//    capital: it moves into a floating block of its own.
// A line's last word closes the line even when that word is blank.
void FillTextPageWithLayout(const std::vector<RecognisedWord>& words, int resolution,
                            nsPDFData::CTextPage& page);

// Builds the block, paragraph and line tree of the recognised words for
// plain text: words hold only their text, containers keep their
// constructor's box and order. A container left without children is
// dropped.
void FillTextPageWithText(const std::vector<RecognisedWord>& words, nsPDFData::CTextPage& page);

// The union of the boxes of the words of a line; the line's own box when it
// has no words.
FloatRect UnionChildBounds(const nsPDFData::CTextLine& line);
