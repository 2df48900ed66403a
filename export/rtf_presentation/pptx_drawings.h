#pragma once
// The drawings of a slide: a picture area of the page becomes a picture
// shape whose JPEG bytes are stored as a media part; a group of vector
// graphics becomes a shape of custom geometry tracing its segments, with
// the outline of its first segment and, for a closed outline, its fill.
// Both are placed at the page coordinates of the drawing.
#include <string>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/graphic_records.h"

namespace pptx {

// Both Write functions append their shape (UTF-8) to `out`.

// The picture shape of `picture` with id `shapeId`: its link (if kept) and
// its image relationship appended to the slide, in that order; its bytes
// written to ppt/media/<n>image.jpeg, n being the document's next picture
// number. A picture whose bytes are no JPEG image (none at all, say) gives
// no shape and no part; a media part that cannot be written marks the
// document failed.
void WritePicture(std::string& out, SlideState& slide, const ImageBox& picture, int shapeId);

// The freeform shape of `group` with id `shapeId`; nothing for a group
// without elements. The outline is closed when it has three or more
// elements and ends where it starts.
void WriteFreeform(std::string& out, const GraphicGroup& group, int shapeId);

// The media file name of picture number n: "<n>image".
std::u16string MediaName(int pictureNumber);

}  // namespace pptx
