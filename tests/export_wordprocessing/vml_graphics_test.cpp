/*
 * Tests of the VML export, which turns a group of graphic segments into one shape and an image
 * into a picture part. Groups are built from straight segments and passed to WriteVmlGraphics. The
 * checks cover the group's page position and its coordinate space, which is in twentieths of a
 * point, so an origin of 10,20 pt becomes 200,400. They also cover the path text, the fill and
 * stroke attributes, the sampling done by BuildVmlPath and CubicBezierValue, and how
 * WriteVmlPicture numbers the parts and relationships it adds.
 */
#include "export/wordprocessing/vml_graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docx_checks.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace {

using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::Narrow;

// Both control points sit on the start, so the cubic stays on the straight line from start to end,
// and y stays 0 for a horizontal segment. The paint channel 127.9 is stored as 127, which the
// markup writes as #ff007f.
std::unique_ptr<GraphicElement> Segment(float x0, float y0, float x1, float y1) {
  auto element = std::make_unique<GraphicElement>();
  element->start = {x0, y0};
  element->end = {x1, y1};
  element->firstControl = element->secondControl = element->start;
  // A stroke keeps its colour in bytes: a fraction is cut on the way in.
  element->paint = ToRgbaBytes({255, 0, 127.9, 1});
  // Written as strokeweight="1.500pt", with three decimals like every point value in the markup.
  element->strokeWidth = 1.5f;
  return element;
}

// A rectangle 100 x 50 at (10, 20) as four segments.
GraphicGroup Rectangle(bool filled) {
  // The box is x, y, width, height, and the fill 0,128,255 is written as fillcolor="#0080ff".
  GraphicGroup group;
  group.box = {10, 20, 100, 50};
  group.filled = filled;
  group.fillColour = {0, 128, 255};
  group.elements.push_back(Segment(10, 20, 110, 20));
  group.elements.push_back(Segment(110, 20, 110, 70));
  group.elements.push_back(Segment(110, 70, 10, 70));
  group.elements.push_back(Segment(10, 70, 10, 20));
  return group;
}

// The value of the shape's path attribute.
std::u16string PathOf(const std::u16string& vml) {
  // Seven is the length of the space, "path=" and the opening quote, so from points at the first
  // path character. A shape without a path gives an empty string.
  const std::size_t start = vml.find(u" path=\"");
  if (start == std::u16string::npos) return {};
  const std::size_t from = start + 7;
  return vml.substr(from, vml.find(u'"', from) - from);
}

TEST(VmlGraphicsTest, ClosedFilledRectangle) {
  // The box {10, 20, 100, 50} becomes coordorigin 200,400 and coordsize 2000,1000, twenty units to
  // the point. The second argument set to true gives z-index:-10.
  const std::u16string vml = docx::WriteVmlGraphics(Rectangle(true), true);
  EXPECT_EQ(FragmentProblems(vml), "");
  EXPECT_NE(vml.find(u"<v:group style=\"position:absolute;margin-left:10.000pt;margin-top:20.000pt;"
                     u"width:100.000pt;height:50.000pt;mso-position-horizontal-relative:page;"
                     u"mso-position-vertical-relative:page;z-index:-10\" coordorigin=\"200,400\" "
                     u"coordsize=\"2000,1000\">"),
            std::u16string::npos)
      << Narrow(vml);
  // The first sample after "l" repeats the moveto point, since the curve at t=0 is the start.
  EXPECT_NE(vml.find(u" path=\"m200,400l200,400,"), std::u16string::npos);
  // A closed, filled group ends its path with "x e" and carries the fill colour. It also carries
  // the stroke weight and colour taken from the segments.
  EXPECT_NE(vml.find(u"x e\" fillcolor=\"#0080ff\" stroked=\"t\" strokeweight=\"1.500pt\" "
                     u"strokecolor=\"#ff007f\">"),
            std::u16string::npos)
      << Narrow(vml);
  // One sub-path: every segment starts where the last ended.
  EXPECT_EQ(Count(PathOf(vml), u"m"), 1);
  EXPECT_EQ(Count(PathOf(vml), u","), 4 * 120 * 2);  // the moveto, then two per sample
  EXPECT_EQ(vml.find(u"v:stroke "), std::u16string::npos);
  // The same rectangle unfilled.
  EXPECT_NE(docx::WriteVmlGraphics(Rectangle(false), true).find(u"x e\" filled=\"f\""),
            std::u16string::npos);
}

TEST(VmlGraphicsTest, OpenPathsAndSeparateStrokes) {
  // The last point equals the first, yet the path ends in "e" without "x" and the group is
  // unfilled, so open paths are not closed by coincident ends.
  GraphicGroup meeting;  // two segments whose end meets the start: still open
  meeting.box = {0, 0, 10, 10};
  meeting.elements.push_back(Segment(0, 0, 10, 10));
  meeting.elements.push_back(Segment(10, 10, 0, 0));
  meeting.elements.front()->dashClass = 2;
  const std::u16string open = docx::WriteVmlGraphics(meeting, true);
  EXPECT_NE(open.find(u",0,0e\" filled=\"f\""), std::u16string::npos) << Narrow(open);
  EXPECT_NE(open.find(u"<v:stroke dashstyle=\"dash\" />"), std::u16string::npos);

  // The second segment starts at (0,5), away from where the first one ended. It therefore opens a
  // new "m0,100" sub-path instead of drawing a line to it.
  GraphicGroup hatching;  // two strokes apart: two sub-paths, no joining line
  hatching.box = {0, 0, 10, 10};
  hatching.elements.push_back(Segment(0, 0, 10, 0));
  hatching.elements.push_back(Segment(0, 5, 10, 5));
  // One element that is not stroked is enough for the whole shape to be written as stroked="f".
  hatching.elements.front()->stroked = false;
  const std::u16string strokes = docx::WriteVmlGraphics(hatching, true);
  EXPECT_NE(strokes.find(u",200,0m0,100l0,100,"), std::u16string::npos) << Narrow(strokes);
  EXPECT_EQ(Count(PathOf(strokes), u"m"), 2);
  EXPECT_NE(strokes.find(u" stroked=\"f\">"), std::u16string::npos);
  EXPECT_EQ(FragmentProblems(strokes), "");
  // A flat group still has a coordinate size.
  EXPECT_NE(strokes.find(u"coordsize=\"200,200\""), std::u16string::npos);
  GraphicGroup flat = std::move(hatching);
  // A height of 0 becomes a coordsize of 1, as "200,1" shows, so the coordinate space never has a
  // zero side.
  flat.box.height = 0;
  EXPECT_NE(docx::WriteVmlGraphics(flat, true).find(u"coordsize=\"200,1\""), std::u16string::npos);

  // A group with no elements writes nothing at all, not an empty v:group.
  EXPECT_EQ(docx::WriteVmlGraphics(GraphicGroup{}, true), u"");
}

TEST(VmlGraphicsTest, EverySegmentIsSampledAlongItsCurve) {
  GraphicElement curve = *Segment(0, 0, 119, 0);
  curve.firstControl = {0, 100};
  curve.secondControl = {119, 100};
  // Each segment gives 120 samples, and every sample carries two numbers. Counting commas, 240
  // here confirms that the curve is sampled the same way as a straight line.
  const std::u16string path = docx::BuildVmlPath(curve, docx::VmlPathStep::kContinue);
  EXPECT_EQ(Count(path, u","), 240);
  // The middle of the curve lies at 3/4 of the control height.
  EXPECT_FLOAT_EQ(docx::CubicBezierValue(100, 100, 0, 0, 0.5f), 75);
  EXPECT_FLOAT_EQ(docx::CubicBezierValue(5, 7, 1, 9, 0), 1);
  EXPECT_FLOAT_EQ(docx::CubicBezierValue(5, 7, 1, 9, 1), 9);
  // A straight segment gives 120 points on the segment.
  const std::u16string straight =
      docx::BuildVmlPath(*Segment(0, 0, 119, 0), docx::VmlPathStep::kFirst);
  // The end x of 119 pt becomes 2380 in path units, 119 * 20.
  EXPECT_TRUE(straight.starts_with(u" path=\"m0,0l0,0,")) << Narrow(straight.substr(0, 60));
  EXPECT_TRUE(straight.ends_with(u",2380,0"));
  std::vector<std::u16string> values;
  // The text after "l" is split at commas into alternating x and y values. Odd indices are the y
  // values, and each must be 0 for a horizontal segment.
  std::u16string_view samples = std::u16string_view(straight).substr(straight.find(u'l') + 1);
  for (std::size_t comma; (comma = samples.find(u',')) != std::u16string_view::npos;
       samples.remove_prefix(comma + 1)) {
    values.emplace_back(samples.substr(0, comma));
  }
  values.emplace_back(samples);
  ASSERT_EQ(values.size(), 240u);
  for (std::size_t i = 1; i < values.size(); i += 2) EXPECT_EQ(values[i], u"0") << i;
}

class VmlPictureTest : public testsupport::TempFolderTest {};

// The same number names the media file (9.jpeg) and the relationship (rId9). Each picture that is
// written appends one relationship, and the next picture takes the next number. Bytes that start
// FF D8 are written as a .jpeg part.
TEST_F(VmlPictureTest, PictureNumberNamesItsPartAndRelationship) {
  ASSERT_TRUE(platform::CreateFolder(dir() / "word"));
  ASSERT_TRUE(platform::CreateFolder(dir() / "word/media"));
  ASSERT_TRUE(platform::CreateFolder(dir() / "word/media/image"));
  ImageBox picture;
  // The box gives margin-left 72, margin-top 144, width 36.5 and height 18 points, each printed
  // with three decimals.
  picture.box = {72, 144, 36.5f, 18};
  picture.bytes = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 0xFF, 0xD9};
  std::vector<docx::PackageRelationship> relationships(2);

  std::u16string markup;
  ASSERT_TRUE(docx::WriteVmlPicture(dir(), picture, relationships, true, markup));
  EXPECT_EQ(markup,
            u"<w:pict><v:shape style=\"position:absolute;margin-left:72.000pt;"
            u"margin-top:144.000pt;width:36.500pt;height:18.000pt;"
            u"mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
            u"z-index:-10\" type=\"#_x0000_t75\"><v:imagedata r:id=\"rId9\" o:title=\"\"/>"
            u"</v:shape></w:pict>");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "word/media/image/9.jpeg", bytes));
  EXPECT_EQ(bytes.size(), picture.bytes.size());
  ASSERT_EQ(relationships.size(), 3u);
  EXPECT_EQ(relationships.back().kind, docx::kPictureRelationship);

  // With false the picture is written with z-index:0 instead of -10.
  ASSERT_TRUE(docx::WriteVmlPicture(dir(), picture, relationships, false, markup));
  EXPECT_NE(markup.find(u"z-index:0\""), std::u16string::npos);
  EXPECT_NE(markup.find(u"rId10"), std::u16string::npos);

  // Raw pixels are no picture part.
  picture.bytes = {1, 2, 3, 4};
  // The call still succeeds, but it gives no markup and adds no relationship: the count stays at
  // 4, as it was after rId10.
  ASSERT_TRUE(docx::WriteVmlPicture(dir(), picture, relationships, false, markup));
  EXPECT_EQ(markup, u"");
  EXPECT_EQ(relationships.size(), 4u);

  // A part that cannot be written is a failure and takes no number.
  picture.bytes = {0xFF, 0xD8, 0xFF, 0xE0};
  // The folder does not exist, so writing the part fails, the call returns false and the
  // relationship list keeps its size.
  EXPECT_FALSE(docx::WriteVmlPicture(dir() / "missing", picture, relationships, false, markup));
  EXPECT_EQ(relationships.size(), 4u);
}

}  // namespace
