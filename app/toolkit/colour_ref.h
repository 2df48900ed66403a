#pragma once
// Colours given as 0x00BBGGRR values (red in the low byte), the form the
// window's design states them in.
#include <QColor>
#include <cstdint>

namespace toolkit {

inline QColor FromColourRef(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace toolkit
