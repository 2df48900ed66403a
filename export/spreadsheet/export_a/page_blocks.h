#pragma once
// The pieces of an analysed page in the order a spreadsheet lists them:
// the page's text objects as the layout ordered them (top to bottom), with
// the page's floating blocks (tables and lines the layout took out of the
// reading flow: tall fragments, tables overlapping the lines around them,
// vertical text) each placed before the first text object that starts
// below it.
#include <vector>

#include "model/page_model.h"

std::vector<const nsPDFData::CTextLine*> PageBlocksInOrder(const nsPDFData::CTextPage& page);
