#pragma once
// The printing font of recognised words for the word-processing,
// presentation and RTF outputs: the engine's fonts are of no use there, so
// every word is set in one family at the size that fills its box's width.
#include "model/page_model.h"
#include "platform/text_measure.h"

// The family every recognised word of those outputs is set in.
inline constexpr char16_t kOcrPrintFamily[] = u"Times New Roman";

// The whole size nearest the word's own at which its text, measured in its
// family, bold and italic, still fits its box's width, searched one point
// at a time: down to 6 points while it is too wide (when even that is too
// wide, the word's own size), up to 72 points while it is narrower (beyond
// that, the word's own size). A measure that fails during the search ends
// it at the last size reached. -1 when the first measure fails, no measure
// is given or the word's size is not a finite number of points (below a
// million).
float FitFontSizeToWidth(const nsPDFData::CTextWord& word, TextMeasureCallback measure);

// Sets every word of the page's text objects in kOcrPrintFamily at the size
// FitFontSizeToWidth gives; a word it cannot measure keeps its size.
void SetWordsInPrintFont(nsPDFData::CTextPage& page, TextMeasureCallback measure);
