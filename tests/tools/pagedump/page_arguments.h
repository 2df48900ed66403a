#pragma once
// The page argument of the pagedump modes: a 1-based page number or "all".
#include <string>

struct PageSelection {
  int first = 1;
  bool all = false;
};

// False for anything but "all" or a whole number of 1 or more.
bool ParsePageSelection(const std::string& text, PageSelection& pages);
