// Pictures: the JPEG bytes in hexadecimal, sized in twips by the writer's
// units.
#include <gtest/gtest.h>

#include <string>

#include "export/rtf_presentation/rtf_pictures.h"
#include "rtf_test_pages.h"

namespace {

using rtf::RtfUnits;

// Builds an ImageBox from a box and bytes, moving the bytes in.
ImageBox Picture(FloatRect box, std::vector<unsigned char> bytes) {
  ImageBox picture;
  picture.box = box;
  picture.bytes = std::move(bytes);
  return picture;
}

TEST(RtfPictures, APictureIsItsPropertiesSizeAndHexBytes) {
  const std::string properties =
      "{\\*\\picprop\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fFlipH}{\\sv 0}}"
      "\n{\\sp{\\sn fFlipV}{\\sv 0}}\n{\\sp{\\sn pibFlags}{\\sv 2}}\n{\\sp{\\sn fLine}{\\sv 0}}}";
  EXPECT_EQ(rtf::WriteRtfPictureProperties(), properties);
  // The 144 by 72 point box is written as 2880 by 1440 twips, and the bytes 255, 216, 10 as
  // ffd80a; the box's position at 5, 5 appears nowhere in the paragraph.
  EXPECT_EQ(rtf::WritePictureParagraph(Picture({5, 5, 144, 72}, {255, 216, 10}), RtfUnits::kRounded),
            "{\\*\\shppict{\\pict" + properties +
                "\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0"
                "\\picwgoal2880\\pichgoal1440\\jpegblip\nffd80a}"
                "{\\par}\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\par}}");
}

TEST(RtfPictures, SizesByUnitsAndBytesWithLeadingZeros) {
  // 0.35 points is 7 twips when rounded, but truncating the float product gives 6; 1 point is 20
  // twips either way.
  EXPECT_NE(rtf::WriteRtfPicture(0.35f, 1, RtfUnits::kRounded).find("\\picwgoal7\\pichgoal20"),
            std::string::npos);
  EXPECT_NE(rtf::WriteRtfPicture(0.35f, 1, RtfUnits::kTruncated).find("\\picwgoal6\\pichgoal20"),
            std::string::npos);
  // Each byte becomes two lowercase hex digits, with a leading zero below 16, as 10 becomes 0a.
  EXPECT_EQ(rtf::BytesToHex({0, 10, 15, 16, 171, 255}), "000a0f10abff");
  // With no bytes, the hex data after \jpegblip is left empty.
  EXPECT_NE(rtf::WritePictureParagraph(Picture({0, 0, 1, 1}, {}), RtfUnits::kRounded)
                .find("\\jpegblip\n}{\\par}"),
            std::string::npos);
  // Bytes starting FF D8 count as JPEG; a PNG signature or no bytes at all do not.
  EXPECT_TRUE(rtf::IsJpegPicture(Picture({}, {0xFF, 0xD8, 0xFF, 0xE0})));
  EXPECT_FALSE(rtf::IsJpegPicture(Picture({}, {0x89, 'P', 'N', 'G'})));
  EXPECT_FALSE(rtf::IsJpegPicture(Picture({}, {})));
}

// A picture on the page is a picture shape over exactly its box, behind the
// text; a text box holding it would be drawn over the text.
TEST(RtfPictures, APictureOfThePageIsAPictureShapeBehindTheText) {
  rtftest::RecordFixture record(RtfUnits::kRounded);
  const ImageBox picture = Picture({100, 200, 144, 72}, {255, 216, 10});
  // The box at 100, 200 sized 144 by 72 points spans 2000 to 4880 twips across and 4000 to 5440
  // down; the third argument, 3, is written as \shpz3.
  EXPECT_EQ(rtf::WriteRtfPictureShape(record.context, picture, 3),
            "\n{\\shp{\\*\\shpinst\\shpleft2000\\shptop4000\\shpright4880\\shpbottom5440"
            "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid1\\shpz3\n\\shpbxpage\\shpbypage "
            "\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fLine}{\\sv 0}}"
            "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn pib}{\\sv " +
                rtf::WriteRtfPictureGroup(picture, RtfUnits::kRounded) + "}}}}\n");
  EXPECT_EQ(rtf::WriteRtfPictureGroup(picture, RtfUnits::kRounded),
            "{\\pict" + rtf::WriteRtfPictureProperties() +
                "\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0"
                "\\picwgoal2880\\pichgoal1440\\jpegblip\nffd80a}");
}

}  // namespace
