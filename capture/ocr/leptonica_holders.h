#pragma once
// Holders of the leptonica objects the OCR code makes or is handed: each
// releases its object with leptonica's own destroy call.
#include <leptonica/allheaders.h>

#include <memory>

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixHolder = std::unique_ptr<Pix, PixDeleter>;

struct BoxaDeleter {
  void operator()(Boxa* boxes) const { boxaDestroy(&boxes); }
};
using BoxaHolder = std::unique_ptr<Boxa, BoxaDeleter>;
