#pragma once
// The targets that links of the outputs (workbooks, documents,
// presentations) may carry. A link taken from a PDF is outside input: only
// web, FTP and mail addresses become links of the output; anything else
// (file:, javascript:, a path of the local network, a page of the document,
// ...) is dropped and its words stay plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

// The target of a web link (kWebLink) or mail link (kMailLink), or nothing
// when the link is dropped. Surrounding blanks are trimmed.
//  - A target with the scheme http, https or ftp (compared without regard
//    to case) is kept as given; so is a mailto: target.
//  - A web target without a scheme gets "http://" in front ("www.x.com"
//    becomes "http://www.x.com"; a host with a port counts as no scheme).
//  - A mail target without a scheme gets "mailto:" in front.
//  - Any other scheme, an empty target, and a target that starts with a
//    slash or backslash (a path, not an address) are dropped.
// Characters a URI may not hold (blanks, quotation marks, angle brackets,
// backslashes, braces, ...) are percent-encoded in the result.
std::optional<std::u16string> ExternalLinkTarget(int linkKind, std::u16string_view target);

// Where a link to a page of the PDF (kPageLink; its target is the page
// number in decimal) lands in a document or presentation: the 1-based
// ordinal of the first converted page that is that page, `pageNumbers`
// being the conversion's page list. 0 when that page is not converted or
// the target is no page number: such a link is dropped.
int OrdinalOfPageLink(const std::vector<int>& pageNumbers, std::u16string_view target);
