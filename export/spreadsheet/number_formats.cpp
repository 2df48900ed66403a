/*
 * Picks a spreadsheet number format id for a number's text as the page wrote it. Common shapes get
 * built-in ids: whole, two decimals, grouped by commas, and percentages. Other decimal counts get
 * custom codes, kept in first-use order and numbered from 164, so they can be listed in the style
 * sheet.
 */
#include "export/spreadsheet/number_formats.h"

#include <algorithm>

#include "export/spreadsheet/markup.h"
#include "model/text_routines.h"

namespace {

constexpr int kBuiltInWholeNumber = 1;
constexpr int kBuiltInTwoDecimals = 2;
constexpr int kBuiltInGroupedWholeNumber = 3;
constexpr int kBuiltInGroupedTwoDecimals = 4;
constexpr int kBuiltInPercentage = 9;
constexpr int kBuiltInPercentageTwoDecimals = 10;
constexpr int kFirstCustomNumberFormat = 164;
// From this many digits on, the General format shows a whole number with an
// exponent.
constexpr size_t kDigitsGeneralShows = 12;

}  // namespace

int NumberFormatList::IdForNumberText(std::u16string_view numberText) {
  if (numberText.ends_with(u'%')) {
    return IdForPercentage(numberText.substr(0, numberText.size() - 1));
  }
  const bool grouped = numberText.find(u',') != std::u16string_view::npos;
  const size_t point = numberText.find(u'.');
  if (point == std::u16string_view::npos) {
    if (grouped) return kBuiltInGroupedWholeNumber;
    // A leading minus does not count toward the digits. For example, "-123456789012" has 12
    // digits, so it gets format 1 instead of General.
    const size_t digits = numberText.size() - (numberText.starts_with(u'-') ? 1 : 0);
    return digits >= kDigitsGeneralShows ? kBuiltInWholeNumber : kGeneralNumberFormat;
  }
  const size_t fractionDigits = numberText.size() - point - 1;
  // Text ending in its point, such as "12.", keeps the General format.
  if (fractionDigits == 0) return kGeneralNumberFormat;
  if (fractionDigits == 2) return grouped ? kBuiltInGroupedTwoDecimals : kBuiltInTwoDecimals;
  // For example, "1,234.5" gives the custom code "#,##0.0", and "0.125" gives "0.000".
  return IdForCustomCode((grouped ? u"#,##0." : u"0.") + std::u16string(fractionDigits, u'0'));
}

int NumberFormatList::IdForPercentage(std::u16string_view number) {
  const bool grouped = number.find(u',') != std::u16string_view::npos;
  const size_t point = number.find(u'.');
  const size_t fractionDigits = point == std::u16string_view::npos ? 0 : number.size() - point - 1;
  if (!grouped && fractionDigits == 0) return kBuiltInPercentage;
  if (!grouped && fractionDigits == 2) return kBuiltInPercentageTwoDecimals;
  std::u16string code = grouped ? u"#,##0" : u"0";
  if (fractionDigits > 0) code += u"." + std::u16string(fractionDigits, u'0');
  return IdForCustomCode(code + u"%");
}

int NumberFormatList::IdForCustomCode(const std::u16string& code) {
  auto found = std::find(customCodes_.begin(), customCodes_.end(), code);
  // A repeated code reuses its first slot, so its id stays the same; the id is its position in the
  // list plus 164.
  if (found == customCodes_.end()) found = customCodes_.insert(customCodes_.end(), code);
  return kFirstCustomNumberFormat + static_cast<int>(found - customCodes_.begin());
}

std::vector<std::u16string> NumberFormatList::CustomFormatElements() const {
  std::vector<std::u16string> elements;
  for (size_t i = 0; i < customCodes_.size(); ++i) {
    elements.push_back(MakeElementWithTwoAttributes(
        true, u"numFmt", u"numFmtId", IntToText(kFirstCustomNumberFormat + static_cast<int>(i)),
        u"formatCode", customCodes_[i]));
  }
  return elements;
}
