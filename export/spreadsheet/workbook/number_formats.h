#pragma once
// The number formats a workbook needs so that a numeric cell shows its
// number as the page wrote it. The General format drops trailing zeros
// ("54.0" shows 54, "3.50" shows 3.5) and writes long whole numbers with an
// exponent; a cell whose text is such a number gets a format that keeps
// its fraction digits, or "0" for a whole number of 12 digits or more.
// Both spreadsheet writers keep one list per workbook.
#include <string>
#include <string_view>
#include <vector>

// Format 0, the General format.
inline constexpr int kGeneralNumberFormat = 0;

class NumberFormatList {
 public:
  // The format id that shows a number text (in IsNumberText's normal form)
  // as it is written: the built-in "0" (1) for a whole number of 12 digits
  // or more, the built-in "0.00" (2) for two fraction digits, a format of
  // the workbook's own (numbered from 164 in order of first use) for any
  // other count of fraction digits, and General for any other number.
  int IdForNumberText(std::u16string_view numberText);

  // The "numFmt" elements of the workbook's own formats, in id order;
  // empty when every cell uses a built-in format.
  std::vector<std::u16string> CustomFormatElements() const;

 private:
  std::vector<std::u16string> customCodes_;  // format 164 + i
};
