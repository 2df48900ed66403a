// The JPEG encoder: baseline files with a 72-dpi JFIF header, a memory
// destination that grows past its first size, and clean failures.
#include "capture/images/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <jpeglib.h>

#include "platform/files.h"
#include "platform/temp_folder.h"

namespace {

// The size a conforming decoder reads back; 0 by 0 when it fails.
void DecodedSize(const std::vector<unsigned char>& jpeg, int& width, int& height) {
  // The width and height are cleared before the header read, so they stay 0 by 0 unless
  // jpeg_read_header returns JPEG_HEADER_OK.
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
  width = height = 0;
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    // libjpeg needs every scanline read before jpeg_finish_decompress, so the loop pulls them one
    // at a time through a single reused row buffer.
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW rows[] = {row.data()};
      jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
  }
  jpeg_destroy_decompress(&cinfo);
}

bool HasMarker(const std::vector<unsigned char>& jpeg, unsigned char marker) {
  // The bound i + 1 < size keeps the pair read inside the buffer; in entropy-coded data a 0xFF is
  // followed by 0x00 or a restart code, so a hit on 0xC0 or 0xC2 is a real frame marker.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return true;
  }
  return false;
}

TEST(JpegWriter, AWhitePixelIsABaselineJfifAt72Dpi) {
  ImageBox image;
  image.pixelWidth = 1;
  image.pixelHeight = 1;
  image.bytes = {255, 255, 255};
  // An empty path encodes into memory only, and the JPEG replaces the pixels in image.bytes.
  ASSERT_TRUE(WritePixmapJpeg({}, image));
  const std::vector<unsigned char>& jpeg = image.bytes;
  ASSERT_GT(jpeg.size(), 20u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  // APP0: FF E0, length, "JFIF\0", version 1.x, units 1 (dpi), 72, 72.
  EXPECT_EQ(jpeg[2], 0xFF);
  EXPECT_EQ(jpeg[3], 0xE0);
  // Bytes 4 and 5 hold the segment length, so the identifier starts at 6; the string is built with
  // length 5 so its NUL is compared too.
  EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
  // After the two version bytes at 11 and 12, byte 13 is the density unit, then big-endian X and Y
  // densities: 72 is 0x00 0x48.
  EXPECT_EQ(jpeg[13], 1);
  EXPECT_EQ((jpeg[14] << 8) | jpeg[15], 72);
  EXPECT_EQ((jpeg[16] << 8) | jpeg[17], 72);
  EXPECT_TRUE(HasMarker(jpeg, 0xC0));   // baseline frame
  EXPECT_FALSE(HasMarker(jpeg, 0xC2));  // not progressive
  int width = 0;
  int height = 0;
  DecodedSize(jpeg, width, height);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 1);
}

TEST(JpegWriter, ANoisyPictureOutgrowsTheFirstBufferAndGoesToTheFile) {
  ImageBox image;
  image.pixelWidth = 300;
  image.pixelHeight = 200;
  // The fixed seed keeps the noise repeatable; noise compresses poorly, so the output passes
  // 180000 / 4 = 45000 bytes.
  std::mt19937 random(7);
  image.bytes.resize(300 * 200 * 3);
  for (unsigned char& byte : image.bytes) byte = static_cast<unsigned char>(random());
  const auto folder = platform::TempFolder::Create("jpeg-test-");
  ASSERT_TRUE(folder);
  const std::filesystem::path file = folder->path() / "noise.jpg";
  ASSERT_TRUE(WritePixmapJpeg(file, image));
  EXPECT_GT(image.bytes.size(), 300u * 200 * 3 / 4);
  int width = 0;
  int height = 0;
  DecodedSize(image.bytes, width, height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(std::filesystem::file_size(file), image.bytes.size());
}

TEST(JpegWriter, BadSizesFailAndKeepThePixels) {
  ImageBox tooFew;
  tooFew.pixelWidth = 4;
  tooFew.pixelHeight = 4;
  // 4 by 4 RGB needs 48 bytes; only 10 are given.
  tooFew.bytes.assign(10, 0);
  EXPECT_FALSE(WritePixmapJpeg({}, tooFew));
  EXPECT_EQ(tooFew.bytes.size(), 10u);

  ImageBox notANumber;
  notANumber.pixelWidth = std::numeric_limits<float>::quiet_NaN();
  notANumber.pixelHeight = 1;
  notANumber.bytes.assign(3, 0);
  EXPECT_FALSE(WritePixmapJpeg({}, notANumber));

  ImageBox unwritable;
  unwritable.pixelWidth = 1;
  unwritable.pixelHeight = 1;
  unwritable.bytes = {1, 2, 3};
  EXPECT_FALSE(WritePixmapJpeg("/nonexistent-folder/x.jpg", unwritable));
  EXPECT_EQ(unwritable.bytes, (std::vector<unsigned char>{1, 2, 3}));
}

}  // namespace
