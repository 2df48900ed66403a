#pragma once
// The body of a long RTF document, waiting on disk until the document is
// saved. Its text goes through a fast Deflate stream on its way to the
// file: RTF markup shrinks about twelve times, and writing a tenth of the
// bytes through the file cache costs far less processor time than the
// compression (a conversion of many pages otherwise writes its whole body
// twice, here and into the document). Reading it back inflates the file
// and checks that it gives exactly what was written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_streams.h"
#include "platform/streamed_deflate.h"
#include "platform/temp_folder.h"

namespace rtf {

class RtfBodySpool {
 public:
  // Creates the private folder and the file in it and starts the stream;
  // false when any of them cannot be made.
  bool Open();
  // Open and taking text (Open succeeded, Close not yet called).
  bool IsOpen() const { return writer_.IsOpen(); }
  // Open was called with success: the body's start waits in the file.
  bool Opened() const { return folder_.has_value(); }

  // Appends text to the body. A failure (a full disk) is reported by Close.
  void Write(std::string_view text);
  // Ends the stream and closes the file; false when anything written since
  // Open failed to reach the file.
  bool Close();
  // Hands the text written, inflated, to `piece` in pieces of at most 64 KB.
  // False when the file is not closed, cannot be read, or does not give back
  // exactly the text written (its size and CRC-32), or `piece` returns false.
  bool Read(const std::function<bool(std::string_view)>& piece) const;

  // The file the body waits in (empty before Open).
  std::filesystem::path FilePath() const;

 private:
  // The deflater's output: into the file, counted.
  platform::StreamedDeflater::Output ToFile();

  std::optional<platform::TempFolder> folder_;
  platform::FileWriter writer_;
  std::unique_ptr<platform::StreamedDeflater> deflater_;  // while open
  bool failed_ = false;
  bool closed_ = false;
  std::uint64_t compressedBytes_ = 0;
  std::uint64_t textBytes_ = 0;  // what the stream took, once closed
  std::uint32_t textCrc_ = 0;
};

}  // namespace rtf
