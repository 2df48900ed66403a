/*
 * Encodes packed RGB rows as a JPEG through libjpeg, into a malloc'ed buffer that the library
 * fills through the callbacks of a custom destination manager. EncodeRgbJpeg checks the input,
 * picks the buffer's first size and runs EncodeIntoSink. It then copies the finished bytes into a
 * vector and frees the buffer, whether or not the encoding worked. A fatal library error longjmps
 * from JumpBack into EncodeIntoSink, which then returns false. WritePixmapJpeg wraps all of this
 * for an ImageBox and replaces its bytes only after the optional file write has succeeded.
 */
#include "capture/images/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "model/text_routines.h"

namespace {

constexpr int kMaxJpegSide = 65500;
// A lower bound on the sink's first allocation; EncodeRgbJpeg takes the larger of this and a
// quarter of the raw size, e.g. 1000 by 1000 pixels is 3,000,000 raw bytes, so 750,000.
constexpr std::size_t kFirstCapacity = 10240;

// The encoder's byte sink: a malloc'ed buffer that doubles when the library
// fills it. Owned by the caller of the encoder, who frees `data` in every case.
struct JpegWriteTarget {
  // The manager must stay the first member: SinkOf casts the library's dest pointer back to the
  // whole struct.
  jpeg_destination_mgr manager;
  unsigned char* data;
  std::size_t capacity;
  std::size_t size;
};

JpegWriteTarget* SinkOf(j_compress_ptr cinfo) {
  return reinterpret_cast<JpegWriteTarget*>(cinfo->dest);
}

// Run by jpeg_start_compress; the capacity is preset by EncodeRgbJpeg, and a failed malloc leaves
// data null and longjmps out through ERREXIT1.
void StartSink(j_compress_ptr cinfo) {
  JpegWriteTarget* sink = SinkOf(cinfo);
  sink->data = static_cast<unsigned char*>(std::malloc(sink->capacity));
  if (sink->data == nullptr) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  sink->manager.next_output_byte = sink->data;
  sink->manager.free_in_buffer = sink->capacity;
}

boolean GrowSink(j_compress_ptr cinfo) {
  JpegWriteTarget* sink = SinkOf(cinfo);
  // The library calls this only with the buffer full.
  const std::size_t used = sink->capacity;
  // Refuses a doubling that would wrap size_t.
  if (used > std::numeric_limits<std::size_t>::max() / 2) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
  const std::size_t grown = used * 2;
  // On failure realloc leaves the old block in sink->data, so the caller's free still releases it;
  // on success the bytes already written are kept, hence writing resumes at data + used (e.g.
  // 10240 grown to 20480, 10240 bytes free).
  auto* data = static_cast<unsigned char*>(std::realloc(sink->data, grown));
  if (data == nullptr) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
  sink->data = data;
  sink->capacity = grown;
  sink->manager.next_output_byte = data + used;
  sink->manager.free_in_buffer = grown - used;
  return TRUE;
}

void FinishSink(j_compress_ptr cinfo) {
  JpegWriteTarget* sink = SinkOf(cinfo);
  // Run by jpeg_finish_compress: the bytes written are the capacity less what is still free.
  sink->size = sink->capacity - sink->manager.free_in_buffer;
}

struct ErrorExit {
  // First member, so JumpBack can cast cinfo->err back to ErrorExit and reach the jump buffer.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorExit*>(cinfo->err)->jump, 1);
}

// Silences the library's warnings; they change nothing in the output.
void IgnoreMessage(j_common_ptr, int) {}

// The libjpeg part, in C terms only: a fatal library error jumps back here
// over this frame, which therefore holds no object with a destructor.
bool EncodeIntoSink(const unsigned char* rgb, int width, int height, int dotsPerInch,
                    JpegWriteTarget* sink) {
  jpeg_compress_struct cinfo;
  ErrorExit error;
  cinfo.err = jpeg_std_error(&error.manager);
  // Replaces the library's default error exit, which ends the process, with a jump back to the
  // setjmp below.
  error.manager.error_exit = JumpBack;
  error.manager.emit_message = IgnoreMessage;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  sink->manager.init_destination = StartSink;
  sink->manager.empty_output_buffer = GrowSink;
  sink->manager.term_destination = FinishSink;
  cinfo.dest = &sink->manager;

  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so that field and the component count are set before
  // it.
  jpeg_set_defaults(&cinfo);
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = static_cast<UINT16>(dotsPerInch);
  cinfo.Y_density = static_cast<UINT16>(dotsPerInch);
  // Full quality with baseline forced (the TRUE argument).
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows are next_scanline times width * 3 bytes apart; the const_cast only fits the JSAMPROW
    // type, since the compressor reads the rows.
    JSAMPROW row = const_cast<unsigned char*>(rgb + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::optional<std::vector<unsigned char>> EncodeRgbJpeg(const unsigned char* rgb,
                                                        std::size_t byteCount, int width,
                                                        int height, int dotsPerInch) {
  if (rgb == nullptr || width <= 0 || height <= 0 || width > kMaxJpegSide ||
      height > kMaxJpegSide || dotsPerInch < 1 || dotsPerInch > 65535)
    return std::nullopt;
  // Cannot overflow a 64-bit size_t: both sides are at most 65500 after the check above.
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  if (byteCount < needed) return std::nullopt;

  // Zeroed so data is null until StartSink runs; the free below is then a no-op.
  JpegWriteTarget sink{};
  sink.capacity = std::max(kFirstCapacity, needed / 4);
  const bool encoded = EncodeIntoSink(rgb, width, height, dotsPerInch, &sink);
  std::optional<std::vector<unsigned char>> result;
  if (encoded) {
    // The copy into the vector may throw; that is reported as no result, and the malloc'ed buffer
    // is still freed below.
    try {
      result.emplace(sink.data, sink.data + sink.size);
    } catch (const std::bad_alloc&) {
      result.reset();
    }
  }
  std::free(sink.data);
  return result;
}

bool WritePixmapJpeg(const std::filesystem::path& path, ImageBox& image, int dotsPerInch) {
  const float pixelWidth = image.pixelWidth;
  const float pixelHeight = image.pixelHeight;
  // Checked as floats before the casts to int: the negated form also rejects NaN, and an
  // out-of-range float cast to int is undefined.
  if (!(pixelWidth >= 1 && pixelWidth <= kMaxJpegSide && pixelHeight >= 1 &&
        pixelHeight <= kMaxJpegSide))
    return false;
  std::optional<std::vector<unsigned char>> jpeg =
      EncodeRgbJpeg(image.bytes.data(), image.bytes.size(), static_cast<int>(pixelWidth),
                    static_cast<int>(pixelHeight), dotsPerInch);
  if (!jpeg) return false;
  // The file is written before the bytes are replaced, so a failed write leaves the image's RGB
  // bytes as they were.
  if (!path.empty() && !WriteBytesToFile(path, jpeg->data(), jpeg->size())) return false;
  image.bytes = std::move(*jpeg);
  return true;
}
