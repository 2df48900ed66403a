#pragma once
// How many blanks or line feeds stand for a gap on the page: the whole
// units of spacing the gap holds.

// Whole units in the gap, truncated; 0 for a unit that is not positive and
// at most kMaxSpacingRepeat (a degenerate font would otherwise ask for
// millions).
inline constexpr int kMaxSpacingRepeat = 1000;
int WholeUnitsInGap(float gap, float unit);
