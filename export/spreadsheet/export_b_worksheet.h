#pragma once
// The worksheets of export B: one sheet part and its relationships part per
// rebuilt table, indented with line feeds and tabs. While the cells are
// written, each own cell's shared-string entry is appended to the record and
// each distinct cell format is added to the record's style list, so that
// shared-string indexes and style numbers run on across all sheets of a
// workbook.
#include "export/spreadsheet/cell_format.h"
#include "export/spreadsheet/export_b_state.h"

// Writes "xl/worksheets/sheet<k>.xml" and its relationships (the template's
// printer settings) into the record's package folder. Only sheet 1 is shown
// selected. A cell whose content is one word that passes IsNumberText is a
// number cell, and the word's text is left in its normal form; every other
// own cell is a text cell. Multi-line cells measure their lines from the
// content's own position. False when a part cannot be written, or the
// record has no package folder.
bool WriteSheetXmlB(int sheet, nsPDFData::CTable& table, CStructureTableExport& record);
