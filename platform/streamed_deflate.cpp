#include "platform/streamed_deflate.h"

#include <zlib.h>

#include <cerrno>
#include <limits>

namespace platform {
namespace {

constexpr int kMemLevel = 8;
constexpr std::size_t kOutputPiece = 64 * 1024;

// The match search at the default level: good length, lazy match, nice
// length, chain (zlib's own are 8, 16, 128, 128).
constexpr int kTunedGood = 8;
constexpr int kTunedLazy = 16;
constexpr int kTunedNice = 258;
constexpr int kTunedChain = 64;

}  // namespace

struct StreamedDeflater::Stream {
  z_stream z{};
  unsigned char out[kOutputPiece];
};

StreamedDeflater::StreamedDeflater() : stream_(std::make_unique<Stream>()) {}

StreamedDeflater::~StreamedDeflater() { Drop(); }

int StreamedDeflater::Start(int level) {
  Drop();
  stream_->z = z_stream{};
  if (deflateInit2(&stream_->z, level, Z_DEFLATED, -MAX_WBITS, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return ENOMEM;
  if (level == Z_DEFAULT_COMPRESSION || level == 6)
    deflateTune(&stream_->z, kTunedGood, kTunedLazy, kTunedNice, kTunedChain);
  running_ = true;
  size_ = 0;
  crc_ = static_cast<std::uint32_t>(::crc32(0, nullptr, 0));
  return 0;
}

int StreamedDeflater::Feed(std::string_view bytes, const Output& output) {
  if (!running_) return EINVAL;
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    const uInt piece = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
    crc_ = static_cast<std::uint32_t>(::crc32(crc_, at, piece));
    stream_->z.next_in = const_cast<unsigned char*>(at);
    stream_->z.avail_in = piece;
    if (const int result = Run(Z_NO_FLUSH, output); result != 0) return result;
    size_ += piece;
    at += piece;
    left -= piece;
  }
  return 0;
}

int StreamedDeflater::Finish(const Output& output) {
  if (!running_) return EINVAL;
  stream_->z.next_in = nullptr;
  stream_->z.avail_in = 0;
  const int result = Run(Z_FINISH, output);
  Drop();
  return result;
}

void StreamedDeflater::Drop() {
  if (running_) deflateEnd(&stream_->z);
  running_ = false;
}

// Deflates until the input is taken (and, when finishing, the stream has
// ended), handing out each full output piece.
int StreamedDeflater::Run(int flush, const Output& output) {
  z_stream& z = stream_->z;
  while (true) {
    z.next_out = stream_->out;
    z.avail_out = kOutputPiece;
    const int status = deflate(&z, flush);
    if (status == Z_STREAM_ERROR) return EIO;
    const std::size_t produced = kOutputPiece - z.avail_out;
    if (produced > 0) {
      if (const int written = output(stream_->out, produced); written != 0) return written;
    }
    if (flush == Z_FINISH ? status == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return 0;
  }
}

}  // namespace platform
