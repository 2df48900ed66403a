#pragma once
// FontName: a font's name that the words set in it share (shared_text.h).
#include "model/shared_text.h"

using FontName = SharedText;
