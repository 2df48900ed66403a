/*
 * Turns the text of a number into the format id that shows it as written, and collects a custom
 * "0.0…" code for each fraction-digit count that has no built-in format. The codes then become
 * numFmt elements for the styles part. CustomFormatElements lists only the codes added so far, so
 * it should run after IdForNumberText has seen every cell.
 */
#include "export/spreadsheet/workbook/number_formats.h"

#include <algorithm>

#include "export/spreadsheet/workbook/markup.h"
#include "model/text_routines.h"

namespace {

constexpr int kBuiltInWholeNumber = 1;
constexpr int kBuiltInTwoDecimals = 2;
constexpr int kFirstCustomNumberFormat = 164;
// From this many digits on, the General format shows a whole number with an
// exponent.
constexpr size_t kDigitsGeneralShows = 12;

}  // namespace

int NumberFormatList::IdForNumberText(std::u16string_view numberText) {
  const size_t point = numberText.find(u'.');
  if (point == std::u16string_view::npos) {
    // Only the digits count, not a leading minus: "-123456789012" has 13 units but 12 digits, so
    // it gets format 1; "12345" stays General.
    const size_t digits = numberText.size() - (numberText.starts_with(u'-') ? 1 : 0);
    return digits >= kDigitsGeneralShows ? kBuiltInWholeNumber : kGeneralNumberFormat;
  }
  const size_t fractionDigits = numberText.size() - point - 1;
  // A text ending in its point, such as "54.", has no fraction digits and keeps General.
  if (fractionDigits == 0) return kGeneralNumberFormat;
  if (fractionDigits == 2) return kBuiltInTwoDecimals;
  // With three fraction digits, "3.500" gives the code "0.000". The search keeps one entry per
  // code, so every later number with three fraction digits gets the same id.
  const std::u16string code = u"0." + std::u16string(fractionDigits, u'0');
  auto found = std::find(customCodes_.begin(), customCodes_.end(), code);
  if (found == customCodes_.end()) found = customCodes_.insert(customCodes_.end(), code);
  return kFirstCustomNumberFormat + static_cast<int>(found - customCodes_.begin());
}

std::vector<std::u16string> NumberFormatList::CustomFormatElements() const {
  std::vector<std::u16string> elements;
  for (size_t i = 0; i < customCodes_.size(); ++i) {
    // Gives, for example, <numFmt numFmtId="164" formatCode="0.000"/>. The codes hold only '0' and
    // '.', so they need no escaping.
    elements.push_back(MakeElementWithTwoAttributes(
        true, u"numFmt", u"numFmtId", IntToText(kFirstCustomNumberFormat + static_cast<int>(i)),
        u"formatCode", customCodes_[i]));
  }
  return elements;
}
