/*
 * Writes pictures as RTF "\pict" groups of JPEG data in hex, either inline in a "\*\shppict"
 * paragraph or as a floating shape behind the text; both paths build the same group through
 * WriteRtfPictureGroup, sized from the picture's box in the given units.
 */
#include "export/rtf_presentation/rtf_pictures.h"

#include "export/rtf_presentation/rtf_shapes.h"
#include "export/wordprocessing/vml_graphics.h"

namespace rtf {

// Two lowercase hex digits per byte, high nibble first: 0xA5 gives "a5"; no bytes give an empty
// string.
std::string BytesToHex(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string WriteRtfPictureProperties() {
  return "{\\*\\picprop" + WriteRtfShapeProperty("shapeType", 75) +
         WriteRtfShapeProperty("fFlipH", 0) + WriteRtfShapeProperty("fFlipV", 0) +
         WriteRtfShapeProperty("pibFlags", 2) + WriteRtfShapeProperty("fLine", 0) + "}";
}

// Unscaled and uncropped, with goal width and height converted to twips; the line feed separates
// the header from the hex data.
std::string WriteRtfPicture(float width, float height, RtfUnits units) {
  return "\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal" +
         Number(Twips(width, units)) + "\\pichgoal" + Number(Twips(height, units)) +
         "\\jpegblip\n";
}

std::string WriteRtfPictureGroup(const ImageBox& picture, RtfUnits units) {
  return "{\\pict" + WriteRtfPictureProperties() +
         WriteRtfPicture(picture.box.width, picture.box.height, units) + BytesToHex(picture.bytes) +
         "}";
}

std::string WritePictureParagraph(const ImageBox& picture, RtfUnits units) {
  return "{\\*\\shppict" + WriteRtfPictureGroup(picture, units) +
         "{\\par}\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\par}}";
}

// The shape spans the picture's box at stacking order `z`, with no outline, drawn behind the
// document's text.
std::string WriteRtfPictureShape(RtfWriterContext& context, const ImageBox& picture, int z) {
  const FloatRect& box = picture.box;
  std::string text = "\n{\\shp{\\*\\shpinst";
  text += WriteRtfShapeHeader(context, box.x, box.y, box.Right(), box.Bottom(), z);
  text += WriteRtfShapeProperty("shapeType", 75);
  text += WriteRtfShapeProperty("fLine", 0);
  text += WriteRtfShapeProperty("fBehindDocument", 1);
  text += WriteRtfShapeTextProperty("pib", WriteRtfPictureGroup(picture, context.units));
  text += "}}\n";
  return text;
}

bool IsJpegPicture(const ImageBox& picture) { return docx::IsJpeg(picture.bytes); }

}  // namespace rtf
