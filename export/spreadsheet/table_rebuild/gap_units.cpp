/*
 * Turns a page gap into whole spacing units, truncated and capped.
 */
#include "export/spreadsheet/table_rebuild/gap_units.h"

int WholeUnitsInGap(float gap, float unit) {
  if (!(unit > 0) || !(gap > 0)) return 0;
  const float units = gap / unit;
  // The negated test also caps infinite or NaN quotients.
  if (!(units < static_cast<float>(kMaxSpacingRepeat))) return kMaxSpacingRepeat;
  return static_cast<int>(units);
}
