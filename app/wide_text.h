#pragma once
// The jobs' wide texts (UTF-16) as the window's texts and back.
#include <QString>

#include <string>
#include <string_view>

inline QString FromWide(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
