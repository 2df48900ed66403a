#pragma once
// Which address a cell's hyperlink opens. A workbook's hyperlinks are
// external relationships that a spreadsheet program opens with a click, so
// only web, FTP and mail addresses are written; a link to a page of the
// document has no address outside it.
#include <string>
#include <string_view>

// The address of a word's link (its kind and target, see page_model.h) as
// an external hyperlink, or empty when none is to be written:
//  - a mail link: "mailto:" + the address, unless it carries that scheme;
//  - a page link: none;
//  - any other link: kept as given when its scheme is http, https, ftp or
//    mailto (compared without regard to case), "http://" + the target when
//    it has no scheme, none for any other scheme (file:, javascript:, ...).
// An empty target gives none.
std::u16string ExternalLinkTarget(int linkKind, std::u16string_view target);
