#include "platform/codepage.h"

#include <cerrno>
#include <iconv.h>

#include "platform/unicode.h"

namespace platform {
namespace {

// Owns one iconv descriptor.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Runs a whole conversion. With `skipInvalid`, an input sequence the target
// cannot take is skipped (`skipUnit` bytes at a time); otherwise it fails.
std::optional<std::string> Convert(const IconvHandle& handle, std::string_view input,
                                   bool skipInvalid, size_t skipUnit) {
  if (!handle.valid()) return std::nullopt;
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (true) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(handle.get(), inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc != static_cast<size_t>(-1)) {
      if (inLeft == 0) {
        // Flush any shift state.
        outPtr = buffer;
        outLeft = sizeof buffer;
        iconv(handle.get(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        return out;
      }
      continue;
    }
    if (errno == E2BIG) continue;
    if ((errno == EILSEQ || errno == EINVAL) && skipInvalid && inLeft >= skipUnit) {
      in += skipUnit;
      inLeft -= skipUnit;
      continue;
    }
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> EncodeCodePage(std::u16string_view text, const char* encoding,
                                          bool dropUnmappable) {
  // iconv works on bytes: feed it UTF-32 so that one skipped unit is one character.
  const std::u32string wide = Utf16ToCodePoints(text);
  const IconvHandle handle(encoding, "UTF-32LE");
  const std::string_view bytes(reinterpret_cast<const char*>(wide.data()),
                               wide.size() * sizeof(char32_t));
  return Convert(handle, bytes, dropUnmappable, sizeof(char32_t));
}

std::optional<std::u16string> DecodeCodePage(std::string_view bytes, const char* encoding) {
  const IconvHandle handle("UTF-8", encoding);
  const auto utf8 = Convert(handle, bytes, false, 1);
  if (!utf8) return std::nullopt;
  return DecodeUtf8(*utf8);
}

}  // namespace platform
