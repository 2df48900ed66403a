#pragma once
// The page-range text of a file: the empty text or "All Pages" (in any
// letter case) for every page, otherwise page numbers and ranges joined by
// commas and hyphens, such as "1,3-5,7".
#include <string>
#include <string_view>
#include <vector>

// The default page-range text of a file item.
inline constexpr std::u16string_view kAllPagesText = u"All Pages";

// True when the text, upper-cased, is "ALL PAGES".
bool IsAllPagesText(std::u16string_view text);

// Whether the text may be stored as a file's page range: the empty text and
// "All Pages" always; otherwise only digits, ',' and '-', every number
// greater than the one before it (the first above 0) and not above the page
// count, no empty number, and at most one '-' between two commas.
bool ValidatePageRange(std::u16string_view text, int pageCount);

// The pages a range text names, in the order written, neither sorted nor
// freed of repeats: "1,3-5" gives 1, 3, 4, 5; "5-3" gives 3; "2,2" gives 2,
// 2. The empty text and "All Pages" give 1 .. page count. Numbers outside
// 1 .. page count are left out, so that a text that never passed
// ValidatePageRange cannot ask for pages that do not exist.
std::vector<int> ParsePageRange(int pageCount, std::u16string_view text);
