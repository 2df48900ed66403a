#pragma once
// capture/ocr: the OCR adapter. A page image is recognised by the OCR engine
// (ocr_engine.h), the engine's results are read into plain word records
// (this header) and built into the page model (ocr_page_builders.h); the
// word-processing outputs then get a printing font fitted to each word's
// width (fitted_font_size.h).
//
// One recognised word as the engine reported it, with where it stands in the
// engine's block, paragraph and line structure. The builders work from a
// list of these, so that they never see the engine itself.
#include <optional>
#include <string>
#include <vector>

struct RecognisedWord {
  // The word's box in pixels of the recognised image, y growing downward.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // The word's text, one UTF-8 string per recognised symbol.
  std::vector<std::string> symbols;
  // The engine's font name; none when the engine knows no font (its
  // line-recognition models report none).
  std::optional<std::string> fontName;
  bool italic = false;
  // The engine's point size for the image's stated resolution.
  int pointSize = 0;
  // The first word of its block, paragraph or line.
  bool beginsBlock = false;
  bool beginsParagraph = false;
  bool beginsLine = false;
  // The last word of its line, paragraph or block.
  bool endsLine = false;
  bool endsParagraph = false;
  bool endsBlock = false;
  // The engine's confidence in the word, 0 to 100.
  float confidence = 0;
  // Whether the engine read the word's block sideways (its lines running
  // up or down the page, or the block taken for vertical text).
  bool sideways = false;
};

// Whether every symbol is empty or a single blank: such a word is no word.
bool IsBlankWord(const RecognisedWord& word);
