#include "platform/streamed_deflate.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// Input is compressed in blocks of this many bytes; output is handed out
// in pieces of this many (the last one shorter). Each call of the
// compressor first copies up to its window (32 KB) of the input into its
// own buffer and keeps a window's history there when it returns, so with
// blocks of 64 KB every byte is moved once more; blocks of 256 KB moved
// about a third of them (about 1 % of a DOCX conversion's instructions),
// but raised the peak memory of a presentation or RTF conversion by 0.3 to
// 0.5 MB, which the memory those outputs may take beside CSV's cannot spare.
constexpr std::size_t kInputBlock = StreamedDeflater::kBlockBytes;
constexpr std::size_t kOutputPiece = 64 * 1024;

// Calls of the compressor (or the inflater) in a row that take no input and
// give no output before it counts as stuck.
constexpr int kMostIdleCalls = 16;

// The room a level's match search needs beside the stream's state: its
// hash table and the matches it holds back before it codes them.
std::size_t LevelBufferSize(int level) {
  switch (level) {
    case 1:
      return ISAL_DEF_LVL1_DEFAULT;
    case 2:
      return ISAL_DEF_LVL2_DEFAULT;
    case 3:
      return ISAL_DEF_LVL3_DEFAULT;
    default:
      return 0;
  }
}

#if defined(__x86_64__)
__attribute__((target("avx"))) void ZeroUpperVectorHalves() { _mm256_zeroupper(); }
#endif

// ISA-L's hand-written vector code (the compressor, the inflater and the
// CRC) returns
// with the upper halves of the vector registers still in use: it ends
// without the VZEROUPPER compiled code issues. Left so, they stay in use for
// the rest of the thread (a conversion extracts the next page in that
// state), and on some processors every SSE instruction after them, which is
// all of our floating-point code, runs slower: a loop of scalar arithmetic
// took about a tenth longer. Cleared after each call.
void ClearIsalVectorState() {
#if defined(__x86_64__)
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) ZeroUpperVectorHalves();
#endif
}

}  // namespace

struct StreamedDeflater::Stream {
  isal_zstream z{};
  std::size_t blockUsed = 0;  // bytes waiting in `block`
  std::size_t outUsed = 0;    // bytes ready in `out`
  unsigned char block[kInputBlock];
  unsigned char out[kOutputPiece];
};

StreamedDeflater::StreamedDeflater() : stream_(std::make_unique_for_overwrite<Stream>()) {}

StreamedDeflater::~StreamedDeflater() = default;

int StreamedDeflater::Start(int level) {
  Drop();
  if (level < kFastestLevel || level > kSmallestLevel) return EINVAL;
  const std::size_t needed = LevelBufferSize(level);
  if (needed > levelBufferSize_) {
    levelBuffer_.reset(new (std::nothrow) unsigned char[needed]);
    levelBufferSize_ = levelBuffer_ ? needed : 0;
    if (!levelBuffer_) return ENOMEM;
  }
  isal_zstream& z = stream_->z;
  isal_deflate_init(&z);
  z.level = static_cast<std::uint32_t>(level);
  // Exactly the level's own room, whatever a higher level left allocated,
  // so that a level's stream does not depend on the levels used before.
  z.level_buf = needed > 0 ? levelBuffer_.get() : nullptr;
  z.level_buf_size = static_cast<std::uint32_t>(needed);
  stream_->blockUsed = 0;
  stream_->outUsed = 0;
  running_ = true;
  size_ = 0;
  crc_ = 0;
  return 0;
}

int StreamedDeflater::Feed(std::string_view bytes, const Output& output) {
  if (!running_) return EINVAL;
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  if (left == 0) return 0;
  crc_ = crc32_gzip_refl(crc_, at, left);
  ClearIsalVectorState();
  size_ += left;
  Stream& s = *stream_;
  while (left > 0) {
    if (s.blockUsed == 0 && left >= kInputBlock) {
      // A whole block is compressed where it stands.
      if (const int result = Compress(at, kInputBlock, false, output); result != 0) return result;
      at += kInputBlock;
      left -= kInputBlock;
      continue;
    }
    const std::size_t taken = std::min(left, kInputBlock - s.blockUsed);
    std::memcpy(s.block + s.blockUsed, at, taken);
    s.blockUsed += taken;
    at += taken;
    left -= taken;
    if (s.blockUsed == kInputBlock) {
      s.blockUsed = 0;
      if (const int result = Compress(s.block, kInputBlock, false, output); result != 0)
        return result;
    }
  }
  return 0;
}

int StreamedDeflater::FeedMade(const Maker& make, const Output& output) {
  if (!running_) return EINVAL;
  Stream& s = *stream_;
  while (true) {
    unsigned char* room = s.block + s.blockUsed;
    const std::size_t made = make(reinterpret_cast<char*>(room), kInputBlock - s.blockUsed);
    if (made == 0) return 0;
    crc_ = crc32_gzip_refl(crc_, room, made);
    ClearIsalVectorState();
    size_ += made;
    s.blockUsed += made;
    if (s.blockUsed == kInputBlock) {
      s.blockUsed = 0;
      if (const int result = Compress(s.block, kInputBlock, false, output); result != 0)
        return result;
    }
  }
}

int StreamedDeflater::Finish(const Output& output) {
  if (!running_) return EINVAL;
  Stream& s = *stream_;
  int result = Compress(s.block, s.blockUsed, true, output);
  s.blockUsed = 0;
  if (result == 0 && s.outUsed > 0) result = HandOut(output);
  running_ = false;
  return result;
}

// Compresses `size` bytes (the stream's last when `last`) until all are
// taken, and when last until the stream has ended. The compressor keeps
// the history it needs in its own state, so the bytes may change once it
// returns. Full output pieces are handed out as they fill.
int StreamedDeflater::Compress(const unsigned char* bytes, std::size_t size, bool last,
                               const Output& output) {
  Stream& s = *stream_;
  isal_zstream& z = s.z;
  z.next_in = const_cast<std::uint8_t*>(bytes);
  z.avail_in = static_cast<std::uint32_t>(size);
  z.end_of_stream = last ? 1 : 0;
  z.flush = NO_FLUSH;
  int idleCalls = 0;
  while (z.avail_in > 0 || (last && z.internal_state.state != ZSTATE_END)) {
    z.next_out = s.out + s.outUsed;
    z.avail_out = static_cast<std::uint32_t>(kOutputPiece - s.outUsed);
    const std::uint32_t inputBefore = z.avail_in;
    const int status = isal_deflate(&z);
    ClearIsalVectorState();
    if (status != COMP_OK) return EIO;
    const std::size_t produced = kOutputPiece - s.outUsed - z.avail_out;
    s.outUsed += produced;
    if (s.outUsed == kOutputPiece) {
      if (const int result = HandOut(output); result != 0) return result;
    }
    idleCalls = (produced == 0 && z.avail_in == inputBefore) ? idleCalls + 1 : 0;
    if (idleCalls > kMostIdleCalls) return EIO;
  }
  return 0;
}

int StreamedDeflater::HandOut(const Output& output) {
  const std::size_t ready = stream_->outUsed;
  stream_->outUsed = 0;
  const int result = output(stream_->out, ready);
  return result;
}

struct StreamedInflater::Stream {
  inflate_state state{};
  unsigned char out[kOutputPiece];
};

StreamedInflater::StreamedInflater() : stream_(std::make_unique_for_overwrite<Stream>()) {}

StreamedInflater::~StreamedInflater() = default;

void StreamedInflater::Start() {
  isal_inflate_init(&stream_->state);
  running_ = true;
  ended_ = false;
  size_ = 0;
  crc_ = 0;
}

bool StreamedInflater::Feed(std::string_view bytes, const Output& output) {
  // The inflater counts its input in 32 bits: a larger piece goes in parts.
  constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
  do {
    const std::string_view part = bytes.substr(0, kMostAtOnce);
    running_ = running_ && Inflate(part, output);
    bytes.remove_prefix(part.size());
  } while (running_ && !bytes.empty());
  return running_;
}

bool StreamedInflater::Inflate(std::string_view bytes, const Output& output) {
  // Nothing may follow the stream's end.
  if (ended_) return bytes.empty();
  Stream& s = *stream_;
  inflate_state& state = s.state;
  state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data()));
  state.avail_in = static_cast<std::uint32_t>(bytes.size());
  int idleCalls = 0;
  while (true) {
    const std::uint32_t inputBefore = state.avail_in;
    state.next_out = s.out;
    state.avail_out = static_cast<std::uint32_t>(kOutputPiece);
    const int status = isal_inflate(&state);
    ClearIsalVectorState();
    if (status < 0 || status == ISAL_NEED_DICT) return false;
    const std::size_t produced = kOutputPiece - state.avail_out;
    if (produced > 0) {
      crc_ = crc32_gzip_refl(crc_, s.out, produced);
      ClearIsalVectorState();
      size_ += produced;
      if (!output(std::string_view(reinterpret_cast<const char*>(s.out), produced))) return false;
    }
    if (state.block_state == ISAL_BLOCK_FINISH) {
      ended_ = true;
      // The inflater reads ahead: whole bytes left in its bit buffer came
      // after the end too (the last byte's padding bits are less than one).
      return state.avail_in == 0 && state.read_in_length < 8;
    }
    // All taken, and the output had room to spare: nothing more is held back.
    if (state.avail_in == 0 && produced < kOutputPiece) return true;
    idleCalls = (produced == 0 && state.avail_in == inputBefore) ? idleCalls + 1 : 0;
    if (idleCalls > kMostIdleCalls) return false;
  }
}

}  // namespace platform
