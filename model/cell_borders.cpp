/*
 * Clearing assigns a default CellBorders; copying assigns the whole struct.
 */
#include "model/cell_borders.h"

void ClearCellBorders(CellBorders& borders) { borders = CellBorders{}; }

void CopyCellBorders(CellBorders& target, const CellBorders& source) { target = source; }
