#pragma once
// A three-page document built in code as the flow layout lays pages out,
// holding one of everything DOCX writer A writes: two columns of text, a
// web link, a mail link and a link to page 3, a JPEG picture and a filled
// rectangle; a ruled table with merged cells and a filled header; a line of
// text turned by 90 degrees; a closing page.
#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace docxtest {

// The words a reader finds on each page in the flowing text, in reading
// order, and the words of the page's text boxes.
inline const std::vector<std::vector<std::u16string>> kShowcaseWords = {
    {u"Showcase", u"Title", u"Left", u"column", u"words", u"Visit", u"example", u"here", u"Mail",
     u"someone", u"now", u"Right", u"column", u"text", u"See", u"page", u"three"},
    {u"Table", u"follows", u"Region", u"Totals", u"North", u"South", u"East", u"West", u"Sum"},
    {u"Third", u"page", u"ends", u"here"},
};
inline const std::vector<std::vector<std::u16string>> kShowcaseBoxWords = {
    {}, {u"Rotated", u"words"}, {}};

// A 32 x 24 JPEG: red above, blue below.
std::vector<unsigned char> ShowcaseJpeg();

std::vector<std::unique_ptr<nsPDFData::CTextPage>> ShowcasePages();

}  // namespace docxtest
