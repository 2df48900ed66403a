#pragma once
// The link-target rule of the word-processing and presentation outputs is
// the one every output shares (model/link_targets.h).
#include "model/link_targets.h"

namespace docx {
using ::ExternalLinkTarget;
using ::OrdinalOfPageLink;
}  // namespace docx
