/*
 * Writes VML markup for Word: JPEG pictures placed on the page, vector graphic groups and text
 * boxes. Each curve segment of a group is sampled into points and all segments are appended into
 * one path string. WriteVmlGraphics wraps that path in a group and a shape carrying fill, stroke
 * and dash. Placement styles are written in points, while the path and coordinate space are in
 * twips.
 */
#include "export/wordprocessing/vml_graphics.h"

#include <algorithm>
#include <cmath>

#include "export/wordprocessing/docx_table_writer.h"
#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace docx {

namespace {

using namespace std::string_view_literals;

// Points sampled per curve segment, both ends included: t runs 0, 1/119, …, 1, so the first sample
// is the segment's start and the last is its end.
constexpr int kSamplesPerSegment = 120;

// "x,y" in twips, composed without temporary strings: a path has 120
// points for every segment.
void ComposePointText(MarkupComposer& out, float x, float y) {
  out << PointsToTwips(x) << u","sv << PointsToTwips(y);
}

// Pictures and groups placed behind the text get a negative z-index; this value completes the
// "z-index:" that VmlPagePosition leaves open.
std::u16string ZIndex(bool behind) { return behind ? u"-10" : u"0"; }

// Zero insets keep the text at the box's edges; upward flow adds the Office bottom-to-top
// attribute on top of vertical layout.
std::u16string_view TextBoxOpening(TextBoxFlow flow) {
  switch (flow) {
    case TextBoxFlow::kUpward:
      return u"<v:textbox inset=\"0,0,0,0\" "
             u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">";
    case TextBoxFlow::kDownward:
      return u"<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">";
    case TextBoxFlow::kHorizontal:
    default:
      return u"<v:textbox inset=\"0,0,0,0\">";
  }
}

}  // namespace

// Checks for the three leading bytes FF D8 FF of a JPEG stream; a buffer of fewer than four bytes
// never counts.
bool IsJpeg(const std::vector<unsigned char>& bytes) {
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The style ends with "z-index:" and no value, so each caller must append one. Negative widths and
// heights are written as 0, and the position is relative to the page, in points.
std::u16string VmlPagePosition(const FloatRect& box) {
  return u"position:absolute;margin-left:" + FloatToText(box.x) + u"pt;margin-top:" +
         FloatToText(box.y) + u"pt;width:" + FloatToText(std::max(box.width, 0.0f)) +
         u"pt;height:" + FloatToText(std::max(box.height, 0.0f)) +
         u"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:";
}

// The control points come first and the ends last: t = 0 gives p0 and t = 1 gives p3.
float CubicBezierValue(float c1, float c2, float p0, float p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}

bool WriteVmlPicture(const std::filesystem::path& packageFolder, const ImageBox& picture,
                     std::vector<PackageRelationship>& relationships, bool behind,
                     std::u16string& markup) {
  markup.clear();
  // A picture that is not JPEG is skipped rather than failed: the result is true, with empty
  // markup and no relationship added.
  if (!IsJpeg(picture.bytes)) return true;
  // The number is taken before the relationship is pushed. A failed write returns before the push,
  // so the list holds only parts that were written.
  const int number = NextRelationshipNumber(relationships);
  if (!WriteBytesToFile(PicturePartPath(packageFolder, number), picture.bytes.data(),
                        picture.bytes.size())) {
    return false;
  }
  relationships.push_back({kPictureRelationship, u"image"});
  markup = u"<w:pict><v:shape style=\"" + VmlPagePosition(picture.box) + ZIndex(behind) +
           u"\" type=\"#_x0000_t75\"><v:imagedata r:id=\"" + RelationshipId(number) +
           u"\" o:title=\"\"/></v:shape></w:pict>";
  return true;
}

std::u16string BuildVmlPath(const GraphicElement& element, VmlPathStep step) {
  std::u16string text;
  AppendVmlPath(text, element, step);
  return text;
}

// kFirst opens the path attribute and a subpath, and kMoveTo starts a new subpath at the segment's
// start. kContinue extends the previous line list, so a comma precedes even its first sample.
void AppendVmlPath(std::u16string& text, const GraphicElement& element, VmlPathStep step) {
  MarkupComposer out(text);
  if (step == VmlPathStep::kFirst) out << u" path=\""sv;
  if (step != VmlPathStep::kContinue) {
    out << u"m"sv;
    ComposePointText(out, element.start.x, element.start.y);
    out << u"l"sv;
  }
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const float t = static_cast<float>(i) / (kSamplesPerSegment - 1);
    const float x = CubicBezierValue(element.firstControl.x, element.secondControl.x,
                                     element.start.x, element.end.x, t);
    const float y = CubicBezierValue(element.firstControl.y, element.secondControl.y,
                                     element.start.y, element.end.y, t);
    if (i > 0 || step == VmlPathStep::kContinue) out << u","sv;
    ComposePointText(out, x, y);
  }
}

namespace {

// Coordinates within 1e-13 of each other count as one point; both the closing of a path and the
// joining of segments rest on this.
bool SamePoint(const FloatPoint& a, const FloatPoint& b) {
  return std::fabs(a.x - b.x) < 1e-13 && std::fabs(a.y - b.y) < 1e-13;
}

// Classes other than 1 to 4 give an empty style, and then no stroke element is written.
std::u16string_view VmlDashStyle(int dashClass) {
  switch (dashClass) {
    case 1:
      return u"longDash";
    case 2:
      return u"dash";
    case 3:
      return u"longDashDot";
    case 4:
      return u"longDashDotDot";
    default:
      return {};
  }
}

std::u16string ColourText(const RgbColour& colour) {
  return ClampedColorText(colour.red, colour.green, colour.blue);
}

// Twips of a length of the group's coordinate space: at least 1, so that a
// flat group (a straight line) still has a coordinate size.
std::u16string CoordinateLength(float points) {
  return IntToText(std::max(1, PointsToTwips(points)));
}

}  // namespace

std::u16string WriteVmlGraphics(const GraphicGroup& group, bool behind) {
  const auto& elements = group.elements;
  if (elements.empty()) return {};
  const GraphicElement& first = *elements.front();
  // A path closes only when it has at least three segments and the last ends where the first
  // started. Only a closed path is filled, and "x" closes it before the end command.
  const bool closed =
      elements.size() >= 3 && SamePoint(first.start, elements.back()->end);

  // Every segment writes kSamplesPerSegment points of two numbers (up to
  // about a dozen characters a point): room for the whole path at once.
  std::u16string path;
  path.reserve(elements.size() * kSamplesPerSegment * 12 + 16);
  AppendVmlPath(path, first, VmlPathStep::kFirst);
  for (std::size_t i = 1; i < elements.size(); ++i) {
    // Segments that meet continue one line list; a gap between them starts a new subpath at the
    // next segment's start.
    const bool joined = SamePoint(elements[i - 1]->end, elements[i]->start);
    AppendVmlPath(path, *elements[i], joined ? VmlPathStep::kContinue : VmlPathStep::kMoveTo);
  }
  path += closed ? u"x e\"" : u"e\"";

  const std::u16string fill = closed && group.filled
                                  ? u" fillcolor=\"#" + ColourText(group.fillColour) + u"\""
                                  : u" filled=\"f\"";
  // Stroke weight, colour and dash style all come from the first segment alone.
  const std::u16string stroke =
      first.stroked ? u" stroked=\"t\" strokeweight=\"" + FloatToText(first.strokeWidth) +
                          u"pt\" strokecolor=\"#" + ColourText(ToRgbColour(first.paint)) + u"\""
                    : u" stroked=\"f\"";
  const std::u16string_view dash = VmlDashStyle(first.dashClass);

  const FloatRect& box = group.box;
  // The coordinate origin and size match the shape's own placement in twips, so path points
  // written in twips fall at their page positions.
  const std::u16string origin = IntToText(PointsToTwips(box.x)) + u"," + IntToText(PointsToTwips(box.y));
  const std::u16string size = CoordinateLength(box.width) + u"," + CoordinateLength(box.height);
  // The path is by far the longest piece: it is copied once, into room
  // made for everything.
  std::u16string text;
  text.reserve(path.size() + fill.size() + stroke.size() + 2 * (origin.size() + size.size()) + 512);
  text += u"<w:pict><v:group style=\"";
  text += VmlPagePosition(box);
  text += ZIndex(behind);
  text += u"\" coordorigin=\"";
  text += origin;
  text += u"\" coordsize=\"";
  text += size;
  text += u"\">";
  text += u"<v:shape style=\"position:absolute;left:";
  AppendDecimal(text, PointsToTwips(box.x));
  text += u";top:";
  AppendDecimal(text, PointsToTwips(box.y));
  text += u";width:";
  AppendDecimal(text, std::max(0, PointsToTwips(box.width)));
  text += u";height:";
  AppendDecimal(text, std::max(0, PointsToTwips(box.height)));
  text += u"\" coordorigin=\"";
  text += origin;
  text += u"\" coordsize=\"";
  text += size;
  text += u"\"";
  text += path;
  text += fill;
  text += stroke;
  text += u">";
  text += u"<v:path arrowok=\"t\" />";
  if (!dash.empty()) {
    text += u"<v:stroke dashstyle=\"";
    text += dash;
    text += u"\" />";
  }
  text += u"</v:shape></v:group></w:pict>";
  return text;
}

// Always placed at z-index 0 with no fill and no stroke. Shape type 202 is declared inline as the
// rectangular text-box type, and the content passes through EndWithParagraph before the box
// closes.
std::u16string VmlTextBox(const FloatRect& box, TextBoxFlow flow, std::u16string content) {
  return u"<w:pict>"
         u"<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
         u"path=\"m,l,21600r21600,l21600,xe\">"
         u"<v:stroke joinstyle=\"miter\"/>"
         u"<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
         u"</v:shapetype>"
         u"<v:shape style=\"" +
         VmlPagePosition(box) + u"0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">" +
         std::u16string(TextBoxOpening(flow)) + u"<w:txbxContent>" +
         EndWithParagraph(std::move(content)) +
         u"</w:txbxContent></v:textbox>"
         u"<w10:wrap type=\"none\"/></v:shape></w:pict>";
}

}  // namespace docx
