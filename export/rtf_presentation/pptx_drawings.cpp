#include "export/rtf_presentation/pptx_drawings.h"

#include <algorithm>
#include <cmath>

#include "export/rtf_presentation/pptx_units.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace pptx {

namespace {

// A stroke wider than this (1584 points, the widest line a presentation
// allows) is taken for a measuring fault and drawn at 0.75 points.
constexpr float kWidestLine = 1584;
constexpr float kFallbackLineWidth = 0.75f;

// A row of markup: a line feed, `tabs` tabs and the text.
std::u16string Row(int tabs, std::u16string_view text) {
  std::u16string row = u"\n";
  row.append(static_cast<std::size_t>(tabs), u'\t');
  row += text;
  return row;
}

bool IsJpeg(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool SamePoint(const FloatPoint& a, const FloatPoint& b) {
  return std::fabs(a.x - b.x) < 1e-13f && std::fabs(a.y - b.y) < 1e-13f;
}

std::u16string ColourText(const RgbColour& colour) {
  return docx::ClampedColorText(colour.red, colour.green, colour.blue);
}

// The dash of a freeform's outline; empty for a solid line.
std::u16string_view FreeformDashName(int dashClass) {
  switch (dashClass) {
    case 1:
      return u"lgDash";
    case 2:
      return u"dash";
    case 3:
      return u"lgDashDot";
    case 4:
      return u"dashDot";
    default:
      return {};
  }
}

// The group's geometry in EMU: its corner, and its size as the path's
// coordinate space (at least 1, so that no guide divides by zero).
struct FreeformFrame {
  float x = 0;
  float y = 0;
  std::u16string width;
  std::u16string height;

  std::u16string X(const FloatPoint& p) const { return PointsToEmu(p.x - x); }
  std::u16string Y(const FloatPoint& p) const { return PointsToEmu(p.y - y); }
};

std::u16string PathSpace(float points) {
  return IntToText(std::max<int32_t>(1, PointsToEmuValue(points)));
}

std::u16string PointRow(const FreeformFrame& frame, const FloatPoint& p) {
  return Row(9, u"<a:pt x=\"" + frame.X(p) + u"\" y=\"" + frame.Y(p) + u"\" />");
}

std::u16string Guides(const FreeformFrame& frame, const std::vector<FloatPoint>& sites) {
  std::u16string text;
  for (std::size_t k = 0; k < sites.size(); ++k) {
    const std::u16string n = IntToText(static_cast<int>(k));
    text += Row(7, u"<a:gd name=\"connsiteX" + n + u"\" fmla=\"*/ " + frame.X(sites[k]) + u" w " +
                       frame.width + u"\"/>");
    text += Row(7, u"<a:gd name=\"connsiteY" + n + u"\" fmla=\"*/ " + frame.Y(sites[k]) + u" h " +
                       frame.height + u"\"/>");
  }
  return text;
}

std::u16string ConnectionSites(std::size_t count) {
  std::u16string text;
  for (std::size_t k = 0; k < count; ++k) {
    const std::u16string n = IntToText(static_cast<int>(k));
    text += Row(7, u"<a:cxn ang=\"0\">");
    text += Row(8, u"<a:pos x=\"connsiteX" + n + u"\" y=\"connsiteY" + n + u"\" />");
    text += Row(7, u"</a:cxn>");
  }
  return text;
}

std::u16string PathRows(const FreeformFrame& frame, const GraphicGroup& group, bool closed) {
  const auto& elements = group.elements;
  std::u16string text = Row(8, u"<a:moveTo>") + PointRow(frame, elements.front()->start) +
                        Row(8, u"</a:moveTo>");
  for (const auto& element : elements) {
    const bool straight = SamePoint(element->firstControl, element->start) &&
                          SamePoint(element->secondControl, element->start);
    if (straight) {
      text += Row(8, u"<a:lnTo>") + PointRow(frame, element->end) + Row(8, u"</a:lnTo>");
    } else {
      text += Row(8, u"<a:cubicBezTo>") + PointRow(frame, element->firstControl) +
              PointRow(frame, element->secondControl) + PointRow(frame, element->end) +
              Row(8, u"</a:cubicBezTo>");
    }
  }
  if (closed) text += Row(8, u"<a:close />");
  return text;
}

std::u16string FillRows(const GraphicGroup& group) {
  return Row(5, u"<a:solidFill>") + Row(6, u" <a:srgbClr val=\"" + ColourText(group.fillColour) + u"\">") +
         Row(7, u"<a:alpha val=\"" + AlphaPercentText(group.fillAlpha) + u"\" />") +
         Row(6, u"</a:srgbClr>") + Row(5, u"</a:solidFill>");
}

std::u16string LineRows(const GraphicElement& first) {
  const float width = first.strokeWidth > kWidestLine ? kFallbackLineWidth : first.strokeWidth;
  std::u16string text = Row(5, u"<a:ln w=\"" + LineWidthEmu(width) + u"\">");
  text += Row(6, u"<a:solidFill>");
  text += Row(7, u"<a:srgbClr val=\"" + ColourText(first.colour) + u"\">");
  text += Row(8, u"<a:alpha val=\"" + AlphaPercentText(first.alpha) + u"\" />");
  text += Row(7, u"</a:srgbClr>") + Row(6, u"</a:solidFill>");
  const std::u16string_view dash = FreeformDashName(first.dashClass);
  if (!dash.empty()) text += Row(6, u"<a:prstDash val=\"" + std::u16string(dash) + u"\" />");
  text += Row(5, u"</a:ln>");
  return text;
}

// The fixed style and the empty text body every freeform carries.
constexpr std::u16string_view kFreeformEnd =
    u"\n\t\t\t\t<p:style>"
    u"\n\t\t\t\t\t<a:lnRef idx=\"2\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>\n\t\t\t\t\t</a:lnRef>"
    u"\n\t\t\t\t\t<a:fillRef idx=\"0\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>\n\t\t\t\t\t</a:fillRef>"
    u"\n\t\t\t\t\t<a:effectRef idx=\"1\">\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>"
    u"\n\t\t\t\t\t</a:effectRef>"
    u"\n\t\t\t\t\t<a:fontRef idx=\"minor\">\n\t\t\t\t\t\t<a:schemeClr val=\"tx1\"/>\n\t\t\t\t\t</a:fontRef>"
    u"\n\t\t\t\t</p:style>"
    u"\n\t\t\t\t<p:txBody>\n\t\t\t\t\t<a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/>\n\t\t\t\t\t<a:lstStyle/>"
    u"\n\t\t\t\t\t<a:p>\n\t\t\t\t\t\t<a:pPr algn=\"ctr\"/>\n\t\t\t\t\t\t<a:endParaRPr lang=\"en-US\"/>"
    u"\n\t\t\t\t\t</a:p>\n\t\t\t\t</p:txBody>"
    u"\n\t\t\t</p:sp>";

}  // namespace

std::u16string MediaName(int pictureNumber) { return IntToText(pictureNumber) + u"image"; }

void WritePicture(std::u16string& out, SlideState& slide, const ImageBox& picture, int shapeId) {
  if (!IsJpeg(picture.bytes)) return;
  DocumentState& document = slide.document();
  const std::u16string click = picture.linkKind == kNoLink
                                   ? std::u16string()
                                   : slide.AddLinkClick(picture.linkKind, picture.linkTarget);
  const std::u16string media = MediaName(++document.pictureCount);
  const int image = slide.AddRelationship(docx::kPictureRelationship, media);
  const std::filesystem::path file =
      document.packageFolder / "ppt/media" / PathFromWide(media + u".jpeg");
  if (!WriteBytesToFile(file, picture.bytes.data(), picture.bytes.size())) document.failed = true;

  const std::u16string id = IntToText(shapeId);
  std::u16string text = Row(3, u"<p:pic>") + Row(4, u"<p:nvPicPr>");
  text += Row(5, u"<p:cNvPr id=\"" + id + u"\" name=\"Picture " + id + u"\">");
  if (!click.empty()) text += Row(6, click);
  text += Row(5, u"</p:cNvPr>") + Row(5, u"<p:cNvPicPr>") +
          Row(6, u"<a:picLocks noChangeAspect=\"1\" />") + Row(5, u"</p:cNvPicPr>") +
          Row(5, u"<p:nvPr />") + Row(4, u"</p:nvPicPr>");
  text += Row(4, u"<p:blipFill>") +
          Row(5, u"<a:blip r:embed=\"" + SlideRelationshipId(image) + u"\" />") +
          Row(5, u"<a:stretch>") + Row(6, u"<a:fillRect />") + Row(5, u"</a:stretch>") +
          Row(4, u"</p:blipFill>");
  const FloatRect& box = picture.box;
  text += Row(4, u"<p:spPr>") + Row(5, u"<a:xfrm>") +
          Row(6, u"<a:off x=\"" + PointsToEmu(box.x) + u"\" y=\"" + PointsToEmu(box.y) + u"\" />") +
          Row(6, u"<a:ext cx=\"" + ExtentToEmu(box.width) + u"\" cy=\"" + ExtentToEmu(box.height) +
                     u"\" />") +
          Row(5, u"</a:xfrm>") + Row(5, u"<a:prstGeom prst=\"rect\">") + Row(6, u"<a:avLst />") +
          Row(5, u"</a:prstGeom>") + Row(4, u"</p:spPr>") + Row(3, u"</p:pic>");
  out += text;
}

void WriteFreeform(std::u16string& out, const GraphicGroup& group, int shapeId) {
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

  const std::u16string id = IntToText(shapeId);
  std::u16string text = Row(3, u"<p:sp>") + Row(4, u"<p:nvSpPr>") +
                        Row(5, u"<p:cNvPr id=\"" + id + u"\" name=\"Freeform " + id + u"\"> ") +
                        Row(4, u"</p:cNvPr>") + Row(5, u" <p:cNvSpPr />") + Row(5, u"<p:nvPr />") +
                        Row(4, u"</p:nvSpPr>");
  text += Row(4, u"<p:spPr>") + Row(5, u"<a:xfrm>") +
          Row(6, u"<a:off x=\"" + PointsToEmu(box.x) + u"\" y=\"" + PointsToEmu(box.y) + u"\" />") +
          Row(6, u"<a:ext cx=\"" + ExtentToEmu(box.width) + u"\" cy=\"" + ExtentToEmu(box.height) +
                     u"\" />") +
          Row(5, u"</a:xfrm>");
  text += Row(5, u"<a:custGeom>") + Row(6, u"<a:avLst />") + Row(6, u"<a:gdLst>") +
          Guides(frame, sites) + Row(6, u"</a:gdLst>") + Row(6, u"<a:ahLst/>") +
          Row(6, u"<a:cxnLst>") + ConnectionSites(sites.size()) + Row(6, u"</a:cxnLst>") +
          Row(6, u"<a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/>") + Row(7, u"<a:pathLst>") +
          Row(7, u"<a:path w=\"" + frame.width + u"\" h=\"" + frame.height + u"\">") +
          PathRows(frame, group, closed) + Row(7, u"</a:path>") + Row(6, u"</a:pathLst>") +
          Row(5, u"</a:custGeom>");
  if (closed) text += FillRows(group);
  text += LineRows(*elements.front());
  text += Row(4, u"</p:spPr>");
  text += kFreeformEnd;
  out += text;
}

}  // namespace pptx
