#pragma once
// The page's link annotations laid on its words: a word under a link's
// rectangle takes the link's kind and target, so that the writers can make
// hyperlinks; a link no word takes goes to the picture areas inside it.
// Link targets are outside input: a web link keeps an http, https or ftp
// address as given and gets "http://" only when it has no scheme, a mail
// link keeps the address after "mailto:", a go-to link the 1-based page
// number; any other scheme, an address holding a blank and a page link that
// does not resolve give no link.
#include <optional>
#include <string>
#include <vector>

#include "capture/reader/page_analysis.h"
#include "model/page_model.h"

// One usable link of the page.
struct PageLinkRecord {
  FloatRect rect;
  int kind = kNoLink;  // kWebLink, kMailLink or kPageLink
  std::u16string target;
  bool taken = false;
};

// The record of a link, or nothing when the link is not usable.
std::optional<PageLinkRecord> MakePageLinkRecord(const PageLink& link);

// Lays the page's links on its words (a word inside the rectangle across,
// overlapping it by at least 0.9 of its height), then on the words of its
// floating blocks; a link no word took goes to every picture area inside
// it. Later links win over earlier ones on the same word.
void AttachPageLinks(const std::vector<PageLink>& links, nsPDFData::CTextPage& page);
