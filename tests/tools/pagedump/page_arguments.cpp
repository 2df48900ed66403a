/*
 * Reads a page argument: "all" gives page 1 with all set; otherwise the whole text must be a
 * number of 1 or more, so "2x" and "0" fail.
 */
#include "page_arguments.h"

#include <charconv>

bool ParsePageSelection(const std::string& text, PageSelection& pages) {
  if (text == "all") {
    pages = PageSelection{1, true};
    return true;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return false;
  pages = PageSelection{number, false};
  return true;
}
