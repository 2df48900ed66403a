// Page bitmaps for the preview, page images as JPEG files, and cut-outs of
// rendered bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "capture/images/image_cutouts.h"
#include "capture/reader/document_reader.h"
#include "model/table_region.h"
#include "support/test_paths.h"

namespace {

using testsupport::FixturePath;

// The BGRA pixel at (x, y) counted from the top of the page, in a
// bottom-up bitmap.
std::array<int, 4> PixelFromTop(const ImageBox& bitmap, int x, int y) {
  const int width = static_cast<int>(bitmap.pixelWidth);
  const int height = static_cast<int>(bitmap.pixelHeight);
  // Rows are stored bottom-up, so top-counted row y is stored row height - 1 - y, at four bytes a
  // pixel with no padding. For example, y = 0 on a 792-row bitmap reads row 791, the last row in
  // memory.
  const unsigned char* p = bitmap.bytes.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The zoom acts as dots per inch. The 612 by 792 point page gives 612 by 792 pixels at 72 and
// exactly twice each side at 144.
TEST(PageBitmap, ZoomGivesThePixelSizeAndRowsRunFromTheBottom) {
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  ASSERT_EQ(reader.OpenDocument(FixturePath("extract_corners.pdf"), "", ""), 1);
  // The bytes run in blue, green, red, alpha order, so blue is 255,0,0,255 and red is 0,0,255,255.
  const std::array<int, 4> blue{255, 0, 0, 255};
  const std::array<int, 4> red{0, 0, 255, 255};
  const struct {
    float zoom;
    int width, height;
  } cases[] = {{72, 612, 792}, {144, 1224, 1584}};
  for (const auto& c : cases) {
    const std::unique_ptr<ImageBox> bitmap = reader.RenderPageBitmap(1, c.zoom);
    ASSERT_NE(bitmap, nullptr) << reader.LastError();
    EXPECT_EQ(bitmap->pixelWidth, c.width);
    EXPECT_EQ(bitmap->pixelHeight, c.height);
    // The size equals width times height times four, so the rows carry no padding. The checks
    // below can therefore index the bytes directly.
    ASSERT_EQ(bitmap->bytes.size(), static_cast<std::size_t>(c.width) * c.height * 4);
    // The first four bytes are the page's bottom-left pixel (blue square);
    // the last row is the page's top row (red square at the left).
    EXPECT_EQ((std::array<int, 4>{bitmap->bytes[0], bitmap->bytes[1], bitmap->bytes[2],
                                  bitmap->bytes[3]}),
              blue);
    EXPECT_EQ(PixelFromTop(*bitmap, 0, 0), red);
    // The page centre lies outside both corner squares and must be opaque white.
    EXPECT_EQ(PixelFromTop(*bitmap, c.width / 2, c.height / 2), (std::array<int, 4>{255, 255, 255, 255}));
  }
}

// Each rejected call must set an error yet leave the reader able to render afterwards.
TEST(PageBitmap, FailuresLeaveTheReaderUsable) {
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  EXPECT_EQ(reader.RenderPageBitmap(1, 72), nullptr);  // nothing open
  ASSERT_EQ(reader.OpenDocument(FixturePath("extract_corners.pdf"), "", ""), 1);
  // The fixture opens with one page, so page 2 is out of range.
  EXPECT_EQ(reader.RenderPageBitmap(2, 72), nullptr);
  EXPECT_EQ(reader.RenderPageBitmap(1, 0), nullptr);
  EXPECT_EQ(reader.RenderPageBitmap(1, std::numeric_limits<float>::infinity()), nullptr);
  // A finite zoom that is merely too large is refused like zero and infinity.
  EXPECT_EQ(reader.RenderPageBitmap(1, 20000), nullptr);  // beyond the largest picture
  EXPECT_FALSE(reader.LastError().empty());
  EXPECT_NE(reader.RenderPageBitmap(1, 36), nullptr);

  // The huge page fails at an ordinary zoom but renders at half a dot per inch, so the size limit
  // is on the resulting picture.
  PdfDocumentReader huge(PdfDocumentReader::ConstructWithoutFontTable);
  ASSERT_EQ(huge.OpenDocument(FixturePath("huge_page.pdf"), "", ""), 1);
  EXPECT_EQ(huge.RenderPageBitmap(1, 72), nullptr);
  EXPECT_NE(huge.RenderPageBitmap(1, 0.5f), nullptr);
}

TEST(PageImageFile, AJpegStatingTheGivenDensityInThePrivateFolderWithARotation) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputPageImages;
  ASSERT_EQ(reader.OpenDocument(FixturePath("extract_corners.pdf"), "", ""), 1);
  ASSERT_NE(reader.PageImage(), nullptr);
  // A quarter turn swaps the sides. The 1224 by 1584 pixel page at 144 comes back 1584 wide and
  // 1224 high.
  reader.PageImage()->rotation = 90;
  int width = 0;
  int height = 0;
  const std::filesystem::path file =
      reader.RenderPageToTempJpeg(1, 144, width, height, nullptr, 144);
  ASSERT_FALSE(file.empty()) << reader.LastError();
  EXPECT_EQ(width, 1584);
  EXPECT_EQ(height, 1224);
  EXPECT_EQ(file.parent_path(), *reader.TemporaryFolder());
  EXPECT_EQ(file.extension(), ".jpg");
  EXPECT_EQ(file.filename().string().rfind("cpc", 0), 0u);
  const std::vector<unsigned char> bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 18u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // In the JFIF header, bytes 0-1 are the start-of-image marker and "JFIF" sits at offset 6. The
  // unit byte is at 13, and the big-endian X and Y densities are at 14-15 and 16-17.
  EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 10), "JFIF");
  EXPECT_EQ(bytes[13], 1);                           // dots per inch
  // The density written is the last argument, 144, not a fixed value.
  EXPECT_EQ((bytes[14] << 8) | bytes[15], 144);      // X density
  EXPECT_EQ((bytes[16] << 8) | bytes[17], 144);      // Y density
  std::filesystem::remove(file);

  // A failed render returns an empty path and resets the width output to zero.
  EXPECT_TRUE(reader.RenderPageToTempJpeg(5, 72, width, height, nullptr, 72).empty());
  EXPECT_EQ(width, 0);
}

TEST(PageImageFile, UserImageAreasAreCutOutThenBlackedOut) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputPageImages;
  ASSERT_EQ(reader.OpenDocument(FixturePath("extract_corners.pdf"), "", ""), 1);
  TableRegion area;
  area.type = kImageArea;
  // At 72 dots per inch a point is a pixel, so the 50-point-wide area should cut out as 50 pixels.
  area.rect = FloatRect{100, 100, 50, 40};
  nsPDFData::CTextPage page;
  page.userImageAreas = {&area};
  int width = 0;
  int height = 0;
  const auto file = reader.RenderPageToTempJpeg(1, 72, width, height, &page, 72);
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(page.imageBoxes.size(), 1u);
  const ImageBox& cut = *page.imageBoxes.front();
  EXPECT_EQ(cut.drawingNumber, 0);
  EXPECT_FLOAT_EQ(cut.box.x, 100);
  EXPECT_FLOAT_EQ(cut.box.width, 50);
  EXPECT_EQ(cut.pixelWidth, 50);
  ASSERT_GT(cut.bytes.size(), 2u);
  // A first byte of 0xFF, where raw page samples would not be expected, points to encoded data
  // rather than raw pixels.
  EXPECT_EQ(cut.bytes[0], 0xFF);
}

// With page-image output the extraction yields no text objects, only an image path per page. The
// reader lists those paths in page order and deletes them when the document closes.
TEST(PageImageFile, ThePageImageExtractionListsItsFile) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputPageImages;
  reader.settings.imageResolution = 72;
  reader.settings.measureCallback = MeasureText;
  ASSERT_EQ(reader.OpenDocument(FixturePath("two_sizes.pdf"), "", ""), 2);
  std::vector<std::filesystem::path> files;
  for (int page = 1; page <= 2; ++page) {
    const nsPDFData::CTextPage* extracted = reader.ExtractPage(page, false, false, false);
    ASSERT_NE(extracted, nullptr) << reader.LastError();
    EXPECT_TRUE(extracted->textObjects.empty());
    files.push_back(extracted->imagePath);
  }
  EXPECT_EQ(reader.TemporaryFiles(), files);
  EXPECT_TRUE(std::filesystem::exists(files[1]));
  reader.CloseDocument();
  EXPECT_FALSE(std::filesystem::exists(files[1]));
}

// A 100 by 100 bitmap at 72 dots per inch.
ImageBox GreyBitmap() {
  ImageBox bitmap;
  // Box size in points matches the pixel size, as fits 72 dots per inch.
  bitmap.box.width = bitmap.pixelWidth = 100;
  bitmap.box.height = bitmap.pixelHeight = 100;
  // Three bytes a pixel, packed: every sample is the grey 128, so a first byte of 0xFF in a cut
  // cannot be a raw sample.
  bitmap.bytes.assign(100 * 100 * 3, 128);
  return bitmap;
}

TEST(CutImageRegion, ABoxHalfOutsideIsCutFromTheEdge) {
  const ImageBox bitmap = GreyBitmap();
  ImageBox box;
  // The box spans x from -10 to 20. It is clipped to 0 to 20, which gives x 0, width 20 and 20
  // pixels.
  box.box = FloatRect{-10, 20, 30, 10};
  ASSERT_TRUE(CutImageRegion(box, {}, bitmap, 72));
  EXPECT_FLOAT_EQ(box.box.x, 0);
  EXPECT_FLOAT_EQ(box.box.width, 20);
  EXPECT_EQ(box.pixelWidth, 20);
  EXPECT_EQ(box.bytes[0], 0xFF);

  ImageBox doubled;
  doubled.box = FloatRect{10.3f, 10.3f, 5, 5};
  // At 144 dots per inch, 10.3 doubles to 20.6 and floors to 20, and 15.3 doubles to 30.6 and
  // ceils to 31. That gives 11 pixels, and the box is snapped back to 20 / 2 = 10 points.
  ASSERT_TRUE(CutImageRegion(doubled, {}, bitmap, 144));  // 20 to 31 pixels
  EXPECT_FLOAT_EQ(doubled.box.x, 10);
  EXPECT_EQ(doubled.pixelWidth, 11);
}

TEST(CutImageRegion, NothingOutsideOrEmptyOrNotANumber) {
  const ImageBox bitmap = GreyBitmap();
  // The cases are wholly right of the 100-point bitmap, wholly left (ending at -20), zero width,
  // and a NaN x. Each must fail without producing bytes.
  const FloatRect boxes[] = {{150, 10, 10, 10}, {-30, 10, 10, 10}, {10, 10, 0, 10},
                             {std::nanf(""), 10, 10, 10}};
  for (const FloatRect& r : boxes) {
    ImageBox box;
    box.box = r;
    EXPECT_FALSE(CutImageRegion(box, {}, bitmap, 72));
    EXPECT_TRUE(box.bytes.empty());
  }
  ImageBox box;
  box.box = FloatRect{10, 10, 10, 10};
  // A default bitmap with no pixels also refuses the cut.
  EXPECT_FALSE(CutImageRegion(box, {}, ImageBox{}, 72));
}

// A render's pixels cut where they lie (four bytes a pixel, rows padded)
// give the same picture as the same pixels in a packed RGB bitmap.
TEST(CutImageRegion, PixelsWhereTheyLieCutAsTheirRgbCopy) {
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  // Each row carries 12 padding bytes: 40 * 4 + 12 = 172. The padding keeps the 0x55 fill, so
  // reading it instead of real pixels would change the result.
  constexpr std::ptrdiff_t kStride = kWidth * 4 + 12;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(kStride) * kHeight, 0x55);
  ImageBox rgb;
  rgb.box.width = rgb.pixelWidth = kWidth;
  rgb.box.height = rgb.pixelHeight = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Every sample stays within a byte (at most 234, 232 and 207) and varies with position, so a
      // shifted read shows up as different bytes.
      const unsigned char pixel[3] = {static_cast<unsigned char>(x * 6), static_cast<unsigned char>(y * 8),
                                      static_cast<unsigned char>((x + y) * 3)};
      unsigned char* at = rgba.data() + y * kStride + x * 4;
      std::copy(pixel, pixel + 3, at);
      at[3] = 0xFF;
      rgb.bytes.insert(rgb.bytes.end(), pixel, pixel + 3);
    }
  }
  // The same picture is seen through its padded four-byte rows, read in place.
  const PixelRows pixels{rgba.data(), kStride, 4, kWidth, kHeight};
  // The boxes are wholly inside, partly off the left, half a pixel past the right edge, and wholly
  // right of the 40 pixels.
  const FloatRect boxes[] = {{5, 4, 20, 10}, {-10, 20, 30, 30}, {39.5f, 0, 5, 5}, {50, 5, 5, 5}};
  for (const FloatRect& r : boxes) {
    SCOPED_TRACE(r.x);
    ImageBox fromCopy;
    fromCopy.box = r;
    ImageBox whereTheyLie;
    whereTheyLie.box = r;
    const bool cut = CutImageRegion(fromCopy, {}, rgb, 72);
    // Both sources must agree on failure as well as on the bytes and the snapped box.
    EXPECT_EQ(CutImageRegion(whereTheyLie, {}, pixels, 72), cut);
    EXPECT_EQ(whereTheyLie.bytes, fromCopy.bytes);
    EXPECT_EQ(whereTheyLie.pixelWidth, fromCopy.pixelWidth);
    EXPECT_EQ(whereTheyLie.pixelHeight, fromCopy.pixelHeight);
    EXPECT_EQ(whereTheyLie.box.x, fromCopy.box.x);
    EXPECT_EQ(whereTheyLie.box.height, fromCopy.box.height);
  }
}

TEST(CutImageRegion, APartlyPaintedBitmapCutsAsTheWholeOneWithinItsPart) {
  // A 40 x 30 bitmap of which only columns 10-29 and rows 5-24 are held.
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  std::vector<unsigned char> whole(static_cast<std::size_t>(kWidth) * kHeight * 3);
  // i * 7 wraps modulo 256, giving every neighbouring byte a different value.
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<unsigned char>(i * 7);
  const PixelRows all{whole.data(), kWidth * 3, 3, kWidth, kHeight};
  PixelRows part = all;
  part.left = 10;
  part.top = 5;
  part.paintedWidth = 20;
  part.paintedHeight = 20;
  // The samples start at pixel (10, 5): (5 * 40 + 10) * 3 = 630 bytes in. The stride stays that of
  // a whole 40-pixel row.
  part.samples = whole.data() + (5 * kWidth + 10) * 3;
  const struct {
    FloatRect box;
    bool inside;
  } cases[] = {
      {{10, 5, 20, 20}, true},       // the painted part exactly
      {{12.5f, 7, 3.2f, 9}, true},   // within it, edges between pixels
      {{9.5f, 5, 4, 4}, false},      // a column left of it
      {{20, 20, 10, 6}, false},      // a row below it
      {{25, 10, 30, 5}, false},      // past it, though cut to the bitmap
  };
  // A cut that needs any pixel outside columns 10-29 or rows 5-24 must fail. For example, 9.5
  // floors to column 9, and rows 20 to 26 pass row 24.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.x);
    ImageBox fromWhole;
    fromWhole.box = c.box;
    ImageBox fromPart;
    fromPart.box = c.box;
    ASSERT_TRUE(CutImageRegion(fromWhole, {}, all, 72));
    EXPECT_EQ(CutImageRegion(fromPart, {}, part, 72), c.inside);
    if (c.inside) {
      EXPECT_EQ(fromPart.bytes, fromWhole.bytes);
      EXPECT_EQ(fromPart.box.x, fromWhole.box.x);
      EXPECT_EQ(fromPart.box.width, fromWhole.box.width);
    } else {
      EXPECT_TRUE(fromPart.bytes.empty());
      // A failed cut must leave the box's x unchanged rather than snapping or clipping it.
      EXPECT_EQ(fromPart.box.x, c.box.x);  // left as it was
    }
  }
}

// The expected values follow from the page's W and H. At 90 degrees, left is W - (y + h) = 540,
// top is x = 10, right is W - y = 580, and bottom is x + w = 40.
TEST(RotateRectInPage, EachQuarterTurn) {
  const FloatRect r{10, 20, 30, 40};
  const float W = 600;
  const float H = 800;
  const struct {
    int rotation;
    RotatedRect expected;
  } cases[] = {
      {0, {10, 20, 40, 60}},
      {90, {W - 60, 10, W - 20, 40}},
      {180, {W - 40, H - 60, W - 10, H - 20}},
      {270, {20, H - 40, 60, H - 10}},
  };
  for (const auto& c : cases) {
    const RotatedRect got = RotateRectInPage(r, c.rotation, W, H);
    EXPECT_FLOAT_EQ(got.left, c.expected.left) << c.rotation;
    EXPECT_FLOAT_EQ(got.top, c.expected.top) << c.rotation;
    EXPECT_FLOAT_EQ(got.right, c.expected.right) << c.rotation;
    EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom) << c.rotation;
  }
}

}  // namespace
