#pragma once
// JPEG encoding of RGB pictures: baseline, quality 100, a JFIF header that
// states the picture's density in dots per inch: 72 unless told otherwise
// (the OCR engine reads point sizes from it), the rendered density for a
// page image a person opens. The encoder writes into a memory buffer that
// grows as needed.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "model/graphic_records.h"

// The JPEG file bytes of `width` by `height` pixels given as RGB rows from
// the top, 3 bytes a pixel, rows packed. Nothing when the sizes are not
// positive, exceed what JPEG can hold (65500) or the pixels are too few, or
// the library fails (out of memory included).
std::optional<std::vector<unsigned char>> EncodeRgbJpeg(const unsigned char* rgb,
                                                        std::size_t byteCount, int width,
                                                        int height, int dotsPerInch = 72);

// Encodes the image's RGB bytes (pixel width and height truncated give its
// size). On success the bytes become the JPEG file bytes, and when `path`
// is not empty the same bytes are written to that file. On failure (the
// encoding or the file) the image keeps its RGB bytes and no file is left.
bool WritePixmapJpeg(const std::filesystem::path& path, ImageBox& image, int dotsPerInch = 72);
