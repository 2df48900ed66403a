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
constexpr float kFallbackLineWidth = 0.75f;

// A row of markup: a line feed, `tabs` tabs and the text.
std::string Row(int tabs, std::string_view text) {
  std::string row = "\n";
  row.append(static_cast<std::size_t>(tabs), '\t');
  row += text;
  return row;
}

bool IsJpeg(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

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

  std::string X(const FloatPoint& p) const { return PointsToEmu(p.x - x); }
  std::string Y(const FloatPoint& p) const { return PointsToEmu(p.y - y); }
};

std::string PathSpace(float points) {
  return Decimal(std::max<int32_t>(1, PointsToEmuValue(points)));
}

std::string PointRow(const FreeformFrame& frame, const FloatPoint& p) {
  return Row(9, "<a:pt x=\"" + frame.X(p) + "\" y=\"" + frame.Y(p) + "\" />");
}

std::string Guides(const FreeformFrame& frame, const std::vector<FloatPoint>& sites) {
  std::string text;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    const std::string n = Decimal(static_cast<int>(k));
    text += Row(7, "<a:gd name=\"connsiteX" + n + "\" fmla=\"*/ " + frame.X(sites[k]) + " w " +
                       frame.width + "\"/>");
    text += Row(7, "<a:gd name=\"connsiteY" + n + "\" fmla=\"*/ " + frame.Y(sites[k]) + " h " +
                       frame.height + "\"/>");
  }
  return text;
}

std::string ConnectionSites(std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string n = Decimal(static_cast<int>(k));
    text += Row(7, "<a:cxn ang=\"0\">");
    text += Row(8, "<a:pos x=\"connsiteX" + n + "\" y=\"connsiteY" + n + "\" />");
    text += Row(7, "</a:cxn>");
  }
  return text;
}

std::string PathRows(const FreeformFrame& frame, const GraphicGroup& group, bool closed) {
  const auto& elements = group.elements;
  std::string text = Row(8, "<a:moveTo>") + PointRow(frame, elements.front()->start) +
                        Row(8, "</a:moveTo>");
  for (const auto& element : elements) {
    const bool straight = SamePoint(element->firstControl, element->start) &&
                          SamePoint(element->secondControl, element->start);
    if (straight) {
      text += Row(8, "<a:lnTo>") + PointRow(frame, element->end) + Row(8, "</a:lnTo>");
    } else {
      text += Row(8, "<a:cubicBezTo>") + PointRow(frame, element->firstControl) +
              PointRow(frame, element->secondControl) + PointRow(frame, element->end) +
              Row(8, "</a:cubicBezTo>");
    }
  }
  if (closed) text += Row(8, "<a:close />");
  return text;
}

std::string FillRows(const GraphicGroup& group) {
  return Row(5, "<a:solidFill>") + Row(6, " <a:srgbClr val=\"" + ColourText(group.fillColour) + "\">") +
         Row(7, "<a:alpha val=\"" + AlphaPercentText(group.fillAlpha) + "\" />") +
         Row(6, "</a:srgbClr>") + Row(5, "</a:solidFill>");
}

std::string LineRows(const GraphicElement& first) {
  const float width = first.strokeWidth > kWidestLine ? kFallbackLineWidth : first.strokeWidth;
  std::string text = Row(5, "<a:ln w=\"" + LineWidthEmu(width) + "\">");
  text += Row(6, "<a:solidFill>");
  text += Row(7, "<a:srgbClr val=\"" + ColourText(first.colour) + "\">");
  text += Row(8, "<a:alpha val=\"" + AlphaPercentText(first.alpha) + "\" />");
  text += Row(7, "</a:srgbClr>") + Row(6, "</a:solidFill>");
  const std::string_view dash = FreeformDashName(first.dashClass);
  if (!dash.empty()) text += Row(6, "<a:prstDash val=\"" + std::string(dash) + "\" />");
  text += Row(5, "</a:ln>");
  return text;
}

// The fixed style and the empty text body every freeform carries.
constexpr std::string_view kFreeformEnd =
    "\n\t\t\t\t<p:style>"
    "\n\t\t\t\t\t<a:lnRef idx=\"2\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>\n\t\t\t\t\t</a:lnRef>"
    "\n\t\t\t\t\t<a:fillRef idx=\"0\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>\n\t\t\t\t\t</a:fillRef>"
    "\n\t\t\t\t\t<a:effectRef idx=\"1\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>"
    "\n\t\t\t\t\t</a:effectRef>"
    "\n\t\t\t\t\t<a:fontRef idx=\"minor\">\n\t\t\t\t\t\t<a:schemeClr val=\"tx1\"/>\n\t\t\t\t\t</a:fontRef>"
    "\n\t\t\t\t</p:style>"
    "\n\t\t\t\t<p:txBody>\n\t\t\t\t\t<a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/>\n\t\t\t\t\t<a:lstStyle/>"
    "\n\t\t\t\t\t<a:p>\n\t\t\t\t\t\t<a:pPr algn=\"ctr\"/>\n\t\t\t\t\t\t<a:endParaRPr lang=\"en-US\"/>"
    "\n\t\t\t\t\t</a:p>\n\t\t\t\t</p:txBody>"
    "\n\t\t\t</p:sp>";

}  // namespace

std::u16string MediaName(int pictureNumber) { return IntToText(pictureNumber) + u"image"; }

void WritePicture(std::string& out, SlideState& slide, const ImageBox& picture, int shapeId) {
  if (!IsJpeg(picture.bytes)) return;
  DocumentState& document = slide.document();
  std::string click;
  if (picture.linkKind != kNoLink) slide.WriteLinkClick(click, picture.linkKind, picture.linkTarget);
  const std::u16string media = MediaName(++document.pictureCount);
  const int image = slide.AddRelationship(docx::kPictureRelationship, media);
  const std::filesystem::path file =
      document.packageFolder / "ppt/media" / PathFromWide(media + u".jpeg");
  if (!WriteBytesToFile(file, picture.bytes.data(), picture.bytes.size())) document.failed = true;

  const std::string id = Decimal(shapeId);
  std::string text = Row(3, "<p:pic>") + Row(4, "<p:nvPicPr>");
  text += Row(5, "<p:cNvPr id=\"" + id + "\" name=\"Picture " + id + "\">");
  if (!click.empty()) text += Row(6, click);
  text += Row(5, "</p:cNvPr>") + Row(5, "<p:cNvPicPr>") +
          Row(6, "<a:picLocks noChangeAspect=\"1\" />") + Row(5, "</p:cNvPicPr>") +
          Row(5, "<p:nvPr />") + Row(4, "</p:nvPicPr>");
  text += Row(4, "<p:blipFill>") +
          Row(5, "<a:blip r:embed=\"rId" + Decimal(image) + "\" />") +
          Row(5, "<a:stretch>") + Row(6, "<a:fillRect />") + Row(5, "</a:stretch>") +
          Row(4, "</p:blipFill>");
  const FloatRect& box = picture.box;
  text += Row(4, "<p:spPr>") + Row(5, "<a:xfrm>") +
          Row(6, "<a:off x=\"" + PointsToEmu(box.x) + "\" y=\"" + PointsToEmu(box.y) + "\" />") +
          Row(6, "<a:ext cx=\"" + ExtentToEmu(box.width) + "\" cy=\"" + ExtentToEmu(box.height) +
                     "\" />") +
          Row(5, "</a:xfrm>") + Row(5, "<a:prstGeom prst=\"rect\">") + Row(6, "<a:avLst />") +
          Row(5, "</a:prstGeom>") + Row(4, "</p:spPr>") + Row(3, "</p:pic>");
  out += text;
}

void WriteFreeform(std::string& out, const GraphicGroup& group, int shapeId) {
  const auto& elements = group.elements;
  if (elements.empty() ||
      std::any_of(elements.begin(), elements.end(), [](const auto& e) { return !e; })) {
    return;
  }
  const bool closed = elements.size() >= 3 && SamePoint(elements.front()->start, elements.back()->end);
  const FloatRect& box = group.box;
  const FreeformFrame frame{box.x, box.y, PathSpace(box.width), PathSpace(box.height)};
  std::vector<FloatPoint> sites{elements.front()->start};
  for (const auto& element : elements) sites.push_back(element->end);

  const std::string id = Decimal(shapeId);
  std::string text = Row(3, "<p:sp>") + Row(4, "<p:nvSpPr>") +
                        Row(5, "<p:cNvPr id=\"" + id + "\" name=\"Freeform " + id + "\"> ") +
                        Row(4, "</p:cNvPr>") + Row(5, " <p:cNvSpPr />") + Row(5, "<p:nvPr />") +
                        Row(4, "</p:nvSpPr>");
  text += Row(4, "<p:spPr>") + Row(5, "<a:xfrm>") +
          Row(6, "<a:off x=\"" + PointsToEmu(box.x) + "\" y=\"" + PointsToEmu(box.y) + "\" />") +
          Row(6, "<a:ext cx=\"" + ExtentToEmu(box.width) + "\" cy=\"" + ExtentToEmu(box.height) +
                     "\" />") +
          Row(5, "</a:xfrm>");
  text += Row(5, "<a:custGeom>") + Row(6, "<a:avLst />") + Row(6, "<a:gdLst>") +
          Guides(frame, sites) + Row(6, "</a:gdLst>") + Row(6, "<a:ahLst/>") +
          Row(6, "<a:cxnLst>") + ConnectionSites(sites.size()) + Row(6, "</a:cxnLst>") +
          Row(6, "<a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/>") + Row(7, "<a:pathLst>") +
          Row(7, "<a:path w=\"" + frame.width + "\" h=\"" + frame.height + "\">") +
          PathRows(frame, group, closed) + Row(7, "</a:path>") + Row(6, "</a:pathLst>") +
          Row(5, "</a:custGeom>");
  if (closed) text += FillRows(group);
  text += LineRows(*elements.front());
  text += Row(4, "</p:spPr>");
  text += kFreeformEnd;
  out += text;
}

}  // namespace pptx
