/*
 * Turns a word's measured width into the column width it needs.
 */
#include "export/spreadsheet/workbook/column_fit.h"

float UnitsShowingWordWhole(float points) {
  if (!(points > 0)) return 0;
  return (kWordFitMargin * points + kCellPaddingPoints) / kShownPointsPerWidthUnit;
}
