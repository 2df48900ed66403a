#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Sheetmill needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache mold
  # PDF engine and the libraries its static link pulls in (freetype's own
  # static link adds libpng and brotli)
  libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  libjpeg-dev zlib1g-dev libharfbuzz-dev libfreetype-dev libpng-dev libbrotli-dev
  # ZIP packages (minizip, ISA-L's Deflate compressor), code pages, fonts
  # and text measurement
  libminizip-dev libisal-dev libfontconfig-dev
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-noto-cjk
  # a font with Arabic and Hebrew letters, in which the measure takes what the
  # mapped family lacks
  fonts-dejavu-core
  # tests: fixtures (mutool), XML checks (xmllint), ZIP checks (unzip, zipinfo),
  # an independent XLSX reader (/usr/bin/python3 with openpyxl)
  libgtest-dev mupdf-tools libxml2-utils unzip python3 python3-openpyxl
  # OCR engine and its language data (English and the nine other languages
  # the program offers)
  libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-nld
  tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-ita tesseract-ocr-pol
  tesseract-ocr-por tesseract-ocr-rus tesseract-ocr-spa tesseract-ocr-swe
  # the window (Qt Widgets), and the update check (HTTPS client, XML reader,
  # signature and hash checks)
  qt6-base-dev libcurl4-openssl-dev libpugixml-dev libssl-dev
  # tests: independent readers of DOCX (python3-docx) and of DOCX, RTF, DOC
  # and PPTX, and of XLSX as a person sees it (LibreOffice headless), window screenshots (Xvfb), the fuzzing
  # harness (clang with libFuzzer); x11-utils (xwininfo) tells when the
  # window is on the Xvfb screen
  python3-docx libreoffice-writer-nogui libreoffice-impress-nogui
  libreoffice-calc-nogui xvfb xauth
  x11-utils clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# As root directly; otherwise through sudo when it is there.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "missing packages: ${missing[*]}" >&2
    echo "run this script as root to install them" >&2
    exit 1
  fi
  as_root=(sudo)
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
