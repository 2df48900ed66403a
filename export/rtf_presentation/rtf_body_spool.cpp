/*
 * Spools RTF body text into one file in a private temporary folder, deflating it on the way, and
 * inflates it back on demand. Open makes the folder, starts the deflater at its fastest level and
 * opens the file; Write feeds text, and the deflater passes its output through ToFile, which
 * writes and counts it. Close ends the stream, keeps its uncompressed size and CRC-32, and closes
 * the file. Read needs that Close: it reads back exactly the counted bytes and checks the inflated
 * text against the kept size and CRC. The first failure sticks, and later Writes are dropped.
 */
#include "export/rtf_presentation/rtf_body_spool.h"

#include <algorithm>
#include <string>

namespace rtf {

namespace {

// The file is read back in pieces of this size.
constexpr std::size_t kCompressedReadPiece = std::size_t{1} << 16;

}  // namespace

std::filesystem::path RtfBodySpool::FilePath() const {
  return folder_ ? folder_->path() / "body.rtf.deflate" : std::filesystem::path();
}

bool RtfBodySpool::Open() {
  // A second Open is refused, so the folder and file already in use are never replaced.
  if (folder_) return false;
  folder_ = platform::TempFolder::Create("sheetmill-rtf-");
  if (folder_) {
    deflater_ = std::make_unique<platform::StreamedDeflater>();
    if (deflater_->Start(platform::StreamedDeflater::kFastestLevel) == 0 &&
        writer_.Open(FilePath())) {
      return true;
    }
  }
  // Any step that fails leaves neither folder nor deflater, so Opened stays false.
  deflater_.reset();
  folder_.reset();
  return false;
}

platform::StreamedDeflater::Output RtfBodySpool::ToFile() {
  return [this](const unsigned char* bytes, std::size_t size) {
    writer_.Write(std::string_view(reinterpret_cast<const char*>(bytes), size));
    // This total is the amount Read takes back from the file.
    compressedBytes_ += size;
    return 0;
  };
}

void RtfBodySpool::Write(std::string_view text) {
  if (!IsOpen() || failed_) return;
  failed_ = deflater_->Feed(text, ToFile()) != 0;
}

bool RtfBodySpool::Close() {
  if (!IsOpen()) return false;
  if (!failed_) {
    failed_ = deflater_->Finish(ToFile()) != 0;
  }
  // Kept even after a failure, though Read then refuses anyway.
  textBytes_ = deflater_->uncompressedSize();
  textCrc_ = deflater_->crc32();
  deflater_.reset();  // its buffers are not needed any more
  // The file is closed even when the stream failed; a failed close also makes Close return false.
  failed_ = !writer_.Close() || failed_;
  closed_ = true;
  return !failed_;
}

bool RtfBodySpool::Read(const std::function<bool(std::string_view)>& piece) const {
  if (!closed_ || failed_) return false;
  platform::FileReader reader;
  if (!reader.Open(FilePath())) return false;
  platform::StreamedInflater inflater;
  inflater.Start();
  std::string bytes;
  // For example, 150000 compressed bytes are read as 65536, 65536 and 18928.
  for (std::uint64_t left = compressedBytes_; left > 0;) {
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(left, kCompressedReadPiece));
    if (!reader.Read(count, bytes) || !inflater.Feed(bytes, piece)) return false;
    left -= count;
  }
  return inflater.Ended() && inflater.size() == textBytes_ && inflater.crc32() == textCrc_;
}

}  // namespace rtf
