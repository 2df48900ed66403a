#pragma once
// A text listing of an extracted page model: the tree of text objects
// (blocks, paragraphs, lines, tables) with every word's box, characters,
// font, size, colour, order and decorations; the floating blocks; the
// graphic groups with their elements; the image boxes. The developer tool
// prints it and the tests compare it.
//
//   page 1 box 0.00 0.00 612.00 792.00
//   block box 72.00 58.29 183.01 21.45 order 0
//    paragraph box 72.00 58.29 183.01 21.45 order 0
//     line box 72.00 58.29 183.01 21.45 order 0
//      word "Quarterly" box 72.00 58.29 76.03 21.45 size 18 font "Times New Roman" ...
//       chars 72.00 58.29 12.01 21.45 | 84.01 58.29 10.01 21.45 | ...
//   group draw +0 replay 1 box 71.50 91.50 451.50 1.50 filled 0 ...
//    element start 72.00 92.00 end 522.00 92.00 width 1.00 stroked 1 ...
//   image draw +3 replay 7 box 10.00 20.00 100.00 50.00 pixels 267 134 masked 0 bytes 5120
//
// Drawing numbers are shown relative to the smallest one of the page (the
// process-wide counter never restarts), so a page lists the same however
// many pages were extracted before it. Numbers are written without the
// locale, coordinates with two decimals, colour fractions with three.
#include <string>

#include "model/page_model.h"

std::string DumpTextPage(const nsPDFData::CTextPage& page, int pageNumber);
