#pragma once
// Pictures: a JPEG picture of the page as an RTF picture ("\jpegblip" with
// the bytes in hexadecimal), sized to its box. The page routine writes each
// as a picture shape at the picture's place, behind the text: readers lay a
// text box out as a frame drawn over the text, whatever its wrapping says.
#include <string>
#include <vector>

#include "export/rtf_presentation/rtf_context.h"
#include "export/rtf_presentation/rtf_text.h"
#include "model/graphic_records.h"

namespace rtf {

// Two lower-case hexadecimal digits per byte, high half first.
std::string BytesToHex(const std::vector<unsigned char>& bytes);

// The picture property group.
std::string WriteRtfPictureProperties();

// The scale, crop, goal size (twips by `units`) and format words.
std::string WriteRtfPicture(float width, float height, RtfUnits units);

// The picture group: "{\pict", the property group, the size and format
// words, the bytes in hexadecimal, "}".
std::string WriteRtfPictureGroup(const ImageBox& picture, RtfUnits units);

// The picture group as a paragraph of its own, to stand inside a text box.
std::string WritePictureParagraph(const ImageBox& picture, RtfUnits units);

// A picture shape over exactly the picture's box, anchored to the page and
// behind the text, holding the picture group.
std::string WriteRtfPictureShape(RtfWriterContext& context, const ImageBox& picture, int z);

// Whether the bytes are a JPEG file (what "\jpegblip" can carry).
bool IsJpegPicture(const ImageBox& picture);

}  // namespace rtf
