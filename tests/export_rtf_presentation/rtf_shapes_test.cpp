// Shapes: graphic groups as polyline shapes behind the text, and the text
// boxes that hold pictures and floating blocks.
#include <gtest/gtest.h>

#include <string>

#include "export/rtf_presentation/rtf_shapes.h"
#include "rtf_test_pages.h"

namespace {

using rtf::RtfUnits;
using rtftest::Count;
using rtftest::RecordFixture;

// Builds a red, stroked segment 1 point wide that keeps the element's default alpha. A curve puts
// its controls at the corners (from.x, to.y) and (to.x, from.y); a straight segment puts both
// controls at its start.
std::unique_ptr<GraphicElement> Segment(FloatPoint from, FloatPoint to, bool curve = false) {
  auto element = std::make_unique<GraphicElement>();
  element->start = from;
  element->end = to;
  element->firstControl = curve ? FloatPoint{from.x, to.y} : from;
  element->secondControl = curve ? FloatPoint{to.x, from.y} : from;
  element->curve = curve;
  element->stroked = true;
  element->strokeWidth = 1;
  element->paint = RgbaBytes{255, 0, 0, element->paint.alpha};
  return element;
}

// Builds a group over the box that is fully opaque when filled and transparent otherwise.
std::unique_ptr<GraphicGroup> Group(FloatRect box, bool filled) {
  auto group = std::make_unique<GraphicGroup>();
  group->box = box;
  group->filled = filled;
  group->fillAlpha = filled ? 255 : 0;
  return group;
}

// The shapes of the groups, their z-order counted from `z`.
std::string Graphics(RecordFixture& record, std::vector<std::unique_ptr<GraphicGroup>> groups,
                     int z = 0) {
  // z is this helper's own copy, so any change WriteRtfGraphics makes to it is lost. The z-order
  // test calls WriteRtfGraphics directly to see that change.
  return rtf::WriteRtfGraphics(record.context, groups, z);
}

// The pieces of `text` that begin with `open`, each up to the next one.
std::vector<std::string> Shapes(const std::string& text) {
  std::vector<std::string> shapes;
  // Each piece runs from one "{\shp " up to just before the next, and the last runs to the end of
  // the text. Searching from at + 1 keeps the search from finding the same start again.
  for (std::size_t at = text.find("{\\shp "); at != std::string::npos;) {
    const std::size_t next = text.find("{\\shp ", at + 1);
    shapes.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return shapes;
}

TEST(RtfShapes, AStraightStrokeIsAShapeOfItsTwoEnds) {
  RecordFixture record(RtfUnits::kRounded);
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(Group({100, 200, 50, 0.5f}, false));
  groups[0]->elements.push_back(Segment({100, 200.25f}, {150, 200.25f}));
  // The box {100, 200, 50, 0.5} gives left 2000, top 4000, right 3000 and bottom 4010 twips.
  // geoRight 1000 and geoBottom 10 are the box size in twips, and lineWidth 12700 is 1 point in
  // EMUs. Vertices are relative to the box, so y 200.25 becomes 0.25 × 20 = 5. lineColor 255 is
  // red, which sits in the low byte.
  EXPECT_EQ(Graphics(record, std::move(groups)),
            "\n{\\shp {\\*\\shpinst\n\\shpleft2000\\shptop4000\\shpright3000\\shpbottom4010"
            "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid1\\shpz0\n\\shpbxpage\\shpbypage "
            "\n{\\sp{\\sn geoRight}{\\sv 1000}}\n{\\sp{\\sn geoBottom}{\\sv 10}}"
            "\n{\\sp{\\sn lineWidth}{\\sv 12700}}\n{\\sp{\\sn lineDashing}{\\sv 0}}"
            "\n{\\sp{\\sn shapetype}{\\sv 0}}\n{\\sp{\\sn rotation}{\\sv 0}}"
            "\n{\\sp{\\sn shapePath}{\\sv 4}}\n{\\sp{\\sn fFillOK}{\\sv 1}}"
            "\n{\\sp{\\sn fFilled}{\\sv 0}}\n{\\sp{\\sn fLine}{\\sv 1}}"
            "\n{\\sp{\\sn lineType}{\\sv 0}}\n{\\sp{\\sn lineColor}{\\sv 255}}"
            "\n{\\sp{\\sn fArrowheadsOK}{\\sv 1}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
            "\n{\\sp{\\sn pVerticies}{\\sv 8;2;(0,5);(1000,5);}}"
            "\n{\\sp{\\sn pSegmentInfo}{\\sv 2;5;16384;45824;1;45824;32768}}}}");
}

TEST(RtfShapes, AClosedFilledPathIsOneShapeOfNineteenSamplesASegment) {
  RecordFixture record(RtfUnits::kRounded);
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(Group({10, 10, 100, 50}, true));
  groups[0]->fillColour = {0, 0, 255};
  groups[0]->elements.push_back(Segment({10, 10}, {110, 10}));
  groups[0]->elements.push_back(Segment({110, 10}, {110, 60}));
  groups[0]->elements.push_back(Segment({110, 60}, {10, 60}));
  groups[0]->elements.push_back(Segment({10, 60}, {10, 10}));
  groups[0]->elements.back()->stroked = false;
  // The four segments return to their start, so they form a closed path written as one shape: 76
  // vertices, 19 for each of the four segments, and 154 segment-info entries.
  const std::string text = Graphics(record, std::move(groups));
  EXPECT_EQ(Shapes(text).size(), 1u);
  EXPECT_NE(text.find("{\\sv 8;76;("), std::string::npos);
  EXPECT_EQ(Count(text, ");"), 76);
  EXPECT_NE(text.find("{\\sv 2;154;16384;"), std::string::npos);
  EXPECT_EQ(Count(text, "45824;1;"), 75);
  EXPECT_NE(text.find("45824;24577;32768}}"), std::string::npos);
  EXPECT_NE(text.find("\\shpz0"), std::string::npos);
  // 16711680 is 255 × 65536: blue sits in the third byte, after red and green.
  EXPECT_NE(text.find("{\\sn fillColor}{\\sv 16711680}"), std::string::npos);
  // The line is the last segment's, which is not stroked.
  EXPECT_NE(text.find("{\\sn fLine}{\\sv 0}}\n{\\sp{\\sn lineType}{\\sv 0}}\n{\\sp{\\sn lineColor}{\\sv 0}}"),
            std::string::npos);
}

TEST(RtfShapes, OpenPathsGiveAShapePerStrokeAndPerRunOfCurves) {
  RecordFixture record(RtfUnits::kRounded);
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(Group({0, 0, 100, 100}, false));
  groups.push_back(Group({0, 0, 100, 100}, false));
  for (float y : {10.0f, 20.0f, 30.0f}) groups[0]->elements.push_back(Segment({0, y}, {100, y}));
  groups[1]->elements.push_back(Segment({0, 0}, {50, 50}, true));
  groups[1]->elements.push_back(Segment({50, 50}, {60, 50}));
  groups[1]->elements.push_back(Segment({60, 50}, {100, 100}, true));
  // Group 0's three separate strokes give three shapes. In group 1 the straight segment between
  // the two curves ends the first run, so the group gives three shapes: curve, straight, curve.
  const std::vector<std::string> shapes = Shapes(Graphics(record, std::move(groups)));
  ASSERT_EQ(shapes.size(), 6u);
  for (int i : {0, 1, 2}) {
    EXPECT_NE(shapes[i].find("{\\sv 8;2;"), std::string::npos);
    EXPECT_NE(shapes[i].find("{\\sv 2;5;16384;45824;1;45824;32768}}"), std::string::npos);
  }
  // Each curve runs from its start to its end, and the second curve's shape
  // holds only its own points.
  EXPECT_NE(shapes[3].find("{\\sv 8;21;(0,0);"), std::string::npos) << shapes[3];
  // Coordinates are twips relative to the group box: (50, 50) becomes (1000, 1000), and the second
  // curve's (60, 50) and (100, 100) become (1200, 1000) and (2000, 2000).
  EXPECT_NE(shapes[3].find(";(1000,1000);}}"), std::string::npos) << shapes[3];
  EXPECT_NE(shapes[5].find("{\\sv 8;21;(1200,1000);"), std::string::npos) << shapes[5];
  EXPECT_NE(shapes[5].find(";(2000,2000);}}"), std::string::npos) << shapes[5];
}

// Each shape lies over those the page paints before it: no two shapes share
// a z-order, whatever their kind.
TEST(RtfShapes, ShapesTakeTheirZOrderInPaintingOrder) {
  RecordFixture record(RtfUnits::kRounded);
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  // Two filled triangles, each closing back on its start, give one shape each. The open group
  // added after the loop gives one shape per stroke, four shapes in all.
  for (const float size : {40.0f, 30.0f}) {
    groups.push_back(Group({0, 0, size, size}, true));
    for (const auto& [from, to] : std::vector<std::pair<FloatPoint, FloatPoint>>{
             {{0, 0}, {size, 0}}, {{size, 0}, {size, size}}, {{size, size}, {0, 0}}})
      groups.back()->elements.push_back(Segment(from, to));
  }
  groups.push_back(Group({0, 0, 100, 100}, false));
  groups.back()->elements.push_back(Segment({0, 10}, {100, 10}));
  groups.back()->elements.push_back(Segment({0, 20}, {100, 20}));
  int z = 5;
  const std::vector<std::string> shapes =
      Shapes(rtf::WriteRtfGraphics(record.context, groups, z));
  ASSERT_EQ(shapes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(shapes[i].find("\\shpz" + std::to_string(5 + i) + "\n"), std::string::npos)
        << shapes[i];
  }
  // WriteRtfGraphics moves the caller's z past the four shapes it wrote, from 5 to 9.
  EXPECT_EQ(z, 9);
}

TEST(RtfShapes, EmptyGroupsAndPathsOfTwoSegments) {
  RecordFixture record(RtfUnits::kRounded);
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(Group({0, 0, 10, 10}, false));
  groups.push_back(Group({0, 0, 10, 10}, true));
  // Two groups without elements together give only this one empty shape group, not one per group.
  EXPECT_EQ(Graphics(record, std::move(groups)), "\n{\\shp }");

  GraphicElementList two;
  two.push_back(Segment({0, 0}, {10, 0}));
  two.push_back(Segment({10, 0}, {0, 0}));
  // Two segments that go out and back are not a closed path. A third segment, even one of zero
  // length, makes the path closed.
  EXPECT_FALSE(rtf::IsClosedPath(two));
  two.push_back(Segment({0, 0}, {0, 0}));
  EXPECT_TRUE(rtf::IsClosedPath(two));
}

TEST(RtfShapes, TextBoxesGrowAndTurnTheirTextWithTheirAngle) {
  RecordFixture record(RtfUnits::kTruncated);
  // With angle 0, the values 100 and 200 become the left and top edges, 2000 and 4000 twips, and
  // the last argument 4 appears as \shpz4.
  const std::string box = rtf::WriteRtfShapeBox(record.context, 0, 100, 200, 150.35f, 300, "X", false, 4);
  EXPECT_TRUE(rtftest::StartsWith(box, "\n{\\shp{\\*\\shpinst\\shpleft2000\\shptop4000\\shpright3067"
                                       "\\shpbottom6120\n"));
  EXPECT_NE(box.find("\\shplid1\\shpz4\n"), std::string::npos);
  EXPECT_NE(box.find("{\\sn lTxid}{\\sv 2}"), std::string::npos);
  // At angle 0 no text-flow property is written; angles 90 and 270 below write flows 2 and 3.
  EXPECT_EQ(box.find("txflTextFlow"), std::string::npos);
  EXPECT_NE(box.find("\n{\\shptxt\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\slmult0\\sl2000\\pvpara"
                     "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 X}}}\n"),
            std::string::npos);
  // The shape, its instructions and its text group close every brace they open.
  EXPECT_EQ(rtftest::BraceBalance(box), 0);
  EXPECT_NE(rtf::WriteRtfShapeBox(record.context, 90, 0, 0, 10, 10, "", true, 0)
                .find("{\\sn txflTextFlow}{\\sv 2}"),
            std::string::npos);
  EXPECT_NE(rtf::WriteRtfShapeBox(record.context, 270, 0, 0, 10, 10, "", true, 0)
                .find("{\\sn txflTextFlow}{\\sv 3}"),
            std::string::npos);
}

}  // namespace
