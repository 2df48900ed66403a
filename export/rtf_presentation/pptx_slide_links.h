#pragma once
// Whether a page's slide can go into the archive as it is written. A jump
// to a slide that never comes has to be taken out of its slide at the end
// (the presentation drops links to pages not converted), which only a slide
// kept as a file of the package folder allows. Slides are written in page
// list order, so a jump can only end up dangling when it points to a slide
// not written by the time its own slide is.
#include <vector>

#include "model/page_model.h"

namespace pptx {

// Whether the slide of `page`, at `ordinal`, may hold a jump to another
// slide that is not written yet: some word of the page (in its blocks,
// tables and floating blocks) or some picture links to a page whose slide
// (OrdinalOfPageLink against `pageNumbers`) is neither this one nor marked
// in `slideWritten` (by ordinal - 1). A link to a page that is not
// converted is no jump: it is dropped as the slide is written.
bool MayJumpToUnwrittenSlide(const nsPDFData::CTextPage& page, int ordinal,
                             const std::vector<int>& pageNumbers,
                             const std::vector<bool>& slideWritten);

}  // namespace pptx
