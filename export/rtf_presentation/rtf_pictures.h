#pragma once
// Pictures: a JPEG picture of the page as an RTF picture ("\jpegblip" with
// the bytes in hexadecimal), sized to its box. The page routine puts each
// into a text box at the picture's place.
#include <string>
#include <vector>

#include "export/rtf_presentation/rtf_text.h"
#include "model/graphic_records.h"

namespace rtf {

// Two lower-case hexadecimal digits per byte, high half first.
std::string BytesToHex(const std::vector<unsigned char>& bytes);

// The picture property group.
std::string WriteRtfPictureProperties();

// The scale, crop, goal size (twips by `units`) and format words.
std::string WriteRtfPicture(float width, float height, RtfUnits units);

// The whole picture text, to stand inside a text box.
std::string WritePictureParagraph(const ImageBox& picture, RtfUnits units);

// Whether the bytes are a JPEG file (what "\jpegblip" can carry).
bool IsJpegPicture(const ImageBox& picture);

}  // namespace rtf
