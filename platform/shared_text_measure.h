#pragma once
// The text measure the writers share, process-wide: the spreadsheet
// writers and the table rebuild read it, the word-processing and
// presentation writers set it (with their layout mode) when they begin.
#include <cstdint>

#include "platform/text_measure.h"

struct SharedTextMeasure {
  int32_t layoutMode = 0;  // set by the word-processing writers; the spreadsheet writers ignore it
  TextMeasureCallback measure = nullptr;
};

// Created on first use, never freed.
SharedTextMeasure& GetSharedTextMeasure();
