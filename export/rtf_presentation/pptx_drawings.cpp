/*
 * Writes the PresentationML of a slide's pictures and vector drawings. WritePicture accepts only
 * JPEG bytes: it adds the link click and the image relationship, stores the bytes as a numbered
 * media part and places a picture shape at the image's box. WriteFreeform turns a graphic group
 * into a custom-geometry shape. Its path is measured in EMU from the group's corner, with a guide
 * pair and a connection site for every segment end. A closed outline also gets the group's fill,
 * and the outline takes the first segment's width, colour and dash. Both append their markup to a
 * string the caller owns.
 */
#include "export/rtf_presentation/pptx_drawings.h"

#include <algorithm>
#include <cmath>

#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"
#include "platform/unicode.h"

namespace pptx {

namespace {

// A stroke wider than this (1584 points, the widest line a presentation
// allows) is taken for a measuring fault and drawn at 0.75 points.
constexpr float kWidestLine = 1584;
// Also used when the measured width is a large value from a measuring fault, so the shape keeps a
// visible outline.
constexpr float kFallbackLineWidth = 0.75f;

// A JPEG begins with the start-of-image marker FF D8, and the next byte begins another marker
// (FF).
bool IsJpeg(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Points match only when both coordinates agree within 1e-13.
bool SamePoint(const FloatPoint& a, const FloatPoint& b) {
  return std::fabs(a.x - b.x) < 1e-13f && std::fabs(a.y - b.y) < 1e-13f;
}

std::string ColourText(const RgbColour& colour) {
  return platform::Utf16ToUtf8Lenient(docx::ClampedColorText(colour.red, colour.green, colour.blue));
}

std::string Decimal(int64_t value) {
  std::string text;
  AppendDecimal(text, value);
  return text;
}

// The dash of a freeform's outline; empty for a solid line.
std::string_view FreeformDashName(int dashClass) {
  // Any dash class not listed here gives a solid outline.
  switch (dashClass) {
    case 1:
      return "lgDash";
    case 2:
      return "dash";
    case 3:
      return "lgDashDot";
    case 4:
      return "dashDot";
    default:
      return {};
  }
}

// The group's geometry in EMU: its corner, and its size as the path's
// coordinate space (at least 1, so that no guide divides by zero).
struct FreeformFrame {
  float x = 0;
  float y = 0;
  std::string width;
  std::string height;

  // Coordinates are relative to the group's corner: with the group at x = 100 and a point at x =
  // 172, the offset is 72 points, or 914400 EMU.
  std::string X(const FloatPoint& p) const { return PointsToEmu(p.x - x); }
  std::string Y(const FloatPoint& p) const { return PointsToEmu(p.y - y); }
};

// A zero-width box, as with a vertical line, still gives a path width of "1".
std::string PathSpace(float points) {
  return Decimal(std::max<int32_t>(1, PointsToEmuValue(points)));
}

std::string Point(const FreeformFrame& frame, const FloatPoint& p) {
  return "<a:pt x=\"" + frame.X(p) + "\" y=\"" + frame.Y(p) + "\" />";
}

std::string Guides(const FreeformFrame& frame, const std::vector<FloatPoint>& sites) {
  std::string text;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    const std::string n = Decimal(static_cast<int>(k));
    text += "<a:gd name=\"connsiteX" + n + "\" fmla=\"*/ " + frame.X(sites[k]) + " w " +
            frame.width + "\"/>";
    text += "<a:gd name=\"connsiteY" + n + "\" fmla=\"*/ " + frame.Y(sites[k]) + " h " +
            frame.height + "\"/>";
  }
  return text;
}

// One connection site for each guide pair that Guides writes, using the same index.
std::string ConnectionSites(std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string n = Decimal(static_cast<int>(k));
    text += "<a:cxn ang=\"0\"><a:pos x=\"connsiteX" + n + "\" y=\"connsiteY" + n + "\" /></a:cxn>";
  }
  return text;
}

// Only each element's end and control points are written; each element is taken to start where the
// previous one ended.
std::string PathCommands(const FreeformFrame& frame, const GraphicGroup& group, bool closed) {
  const auto& elements = group.elements;
  std::string text = "<a:moveTo>" + Point(frame, elements.front()->start) + "</a:moveTo>";
  for (const auto& element : elements) {
    // A segment whose two control points both sit on its start is written as a straight line; any
    // other segment becomes a cubic Bézier.
    const bool straight = SamePoint(element->firstControl, element->start) &&
                          SamePoint(element->secondControl, element->start);
    if (straight) {
      text += "<a:lnTo>" + Point(frame, element->end) + "</a:lnTo>";
    } else {
      text += "<a:cubicBezTo>" + Point(frame, element->firstControl) +
              Point(frame, element->secondControl) + Point(frame, element->end) +
              "</a:cubicBezTo>";
    }
  }
  if (closed) text += "<a:close />";
  return text;
}

std::string Fill(const GraphicGroup& group) {
  // The fill takes the group's fill colour and alpha, not the outline's paint.
  return "<a:solidFill><a:srgbClr val=\"" + ColourText(group.fillColour) + "\"><a:alpha val=\"" +
         AlphaPercentText(group.fillAlpha) + "\" /></a:srgbClr></a:solidFill>";
}

std::string Outline(const GraphicElement& first) {
  // A width over kWidestLine is replaced by kFallbackLineWidth; every other width is kept as it
  // is.
  const float width = first.strokeWidth > kWidestLine ? kFallbackLineWidth : first.strokeWidth;
  std::string text = "<a:ln w=\"" + LineWidthEmu(width) + "\"><a:solidFill><a:srgbClr val=\"" +
                     ColourText(ToRgbColour(first.paint)) + "\"><a:alpha val=\"" +
                     AlphaPercentText(first.paint.alpha) + "\" /></a:srgbClr></a:solidFill>";
  const std::string_view dash = FreeformDashName(first.dashClass);
  if (!dash.empty()) text += "<a:prstDash val=\"" + std::string(dash) + "\" />";
  text += "</a:ln>";
  return text;
}

// The fixed style and the empty text body every freeform carries.
constexpr std::string_view kFreeformEnd =
    "<p:style>"
    "<a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"/></a:lnRef>"
    "<a:fillRef idx=\"0\"><a:schemeClr val=\"accent1\"/></a:fillRef>"
    "<a:effectRef idx=\"1\"><a:schemeClr val=\"accent1\"/>"
    "</a:effectRef>"
    "<a:fontRef idx=\"minor\"><a:schemeClr val=\"tx1\"/></a:fontRef>"
    "</p:style>"
    "<p:txBody><a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/>"
    "<a:p><a:pPr algn=\"ctr\"/><a:endParaRPr lang=\"en-US\"/>"
    "</a:p></p:txBody>"
    "</p:sp>";

}  // namespace

// Picture 3 is named "3image".
std::u16string MediaName(int pictureNumber) { return IntToText(pictureNumber) + u"image"; }

void WritePicture(std::string& out, SlideState& slide, const ImageBox& picture, int shapeId) {
  // A picture without JPEG bytes returns before the picture count changes, so the media numbers
  // stay consecutive.
  if (!IsJpeg(picture.bytes)) return;
  DocumentState& document = slide.document();
  std::string click;
  if (picture.linkKind != kNoLink) slide.WriteLinkClick(click, picture.linkKind, picture.linkTarget);
  // The count is raised before use, so the first picture of the document is stored as
  // "1image.jpeg".
  const std::u16string media = MediaName(++document.pictureCount);
  const int image = slide.AddRelationship(docx::kPictureRelationship, media);
  const std::filesystem::path file =
      document.packageFolder / "ppt/media" / PathFromWide(media + u".jpeg");
  // A failed write still produces the shape; the document is only marked failed.
  if (!WriteBytesToFile(file, picture.bytes.data(), picture.bytes.size())) document.failed = true;

  const std::string id = Decimal(shapeId);
  const FloatRect& box = picture.box;
  out += "<p:pic><p:nvPicPr><p:cNvPr id=\"" + id + "\" name=\"Picture " + id + "\">" + click +
         "</p:cNvPr><p:cNvPicPr><a:picLocks noChangeAspect=\"1\" /></p:cNvPicPr><p:nvPr />"
         "</p:nvPicPr><p:blipFill><a:blip r:embed=\"rId" + Decimal(image) +
         "\" /><a:stretch><a:fillRect /></a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"" +
         PointsToEmu(box.x) + "\" y=\"" + PointsToEmu(box.y) + "\" /><a:ext cx=\"" +
         ExtentToEmu(box.width) + "\" cy=\"" + ExtentToEmu(box.height) +
         "\" /></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst /></a:prstGeom></p:spPr></p:pic>";
}

void WriteFreeform(std::string& out, const GraphicGroup& group, int shapeId) {
  const auto& elements = group.elements;
  // A group with any null element produces no shape.
  if (elements.empty() ||
      std::any_of(elements.begin(), elements.end(), [](const auto& e) { return !e; })) {
    return;
  }
  // At least three elements are needed, so a two-segment stroke that goes out and comes back stays
  // an open line.
  const bool closed = elements.size() >= 3 && SamePoint(elements.front()->start, elements.back()->end);
  const FloatRect& box = group.box;
  const FreeformFrame frame{box.x, box.y, PathSpace(box.width), PathSpace(box.height)};
  // There is one site for the first start and one for each element's end, so a closed triangle of
  // three elements has four sites, the last one on top of the first.
  std::vector<FloatPoint> sites{elements.front()->start};
  for (const auto& element : elements) sites.push_back(element->end);

  const std::string id = Decimal(shapeId);
  out += "<p:sp><p:nvSpPr><p:cNvPr id=\"" + id + "\" name=\"Freeform " + id +
         "\"></p:cNvPr><p:cNvSpPr /><p:nvPr /></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" +
         PointsToEmu(box.x) + "\" y=\"" + PointsToEmu(box.y) + "\" /><a:ext cx=\"" +
         ExtentToEmu(box.width) + "\" cy=\"" + ExtentToEmu(box.height) + "\" /></a:xfrm>";
  out += "<a:custGeom><a:avLst /><a:gdLst>" + Guides(frame, sites) + "</a:gdLst><a:ahLst/><a:cxnLst>" +
         ConnectionSites(sites.size()) +
         "</a:cxnLst><a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/><a:pathLst><a:path w=\"" +
         frame.width + "\" h=\"" + frame.height + "\">" + PathCommands(frame, group, closed) +
         "</a:path></a:pathLst></a:custGeom>";
  // Only a closed outline is filled.
  if (closed) out += Fill(group);
  // The whole outline takes its width, paint and dash from the first element.
  out += Outline(*elements.front());
  out += "</p:spPr>";
  // Adds the fixed style and the empty text body, and closes the shape.
  out += kFreeformEnd;
}

}  // namespace pptx
