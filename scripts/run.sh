#!/usr/bin/env bash
# Installs what is missing, makes a release build in build/release and
# starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHEETMILL_BUILD_TESTS=OFF
cmake --build "$build" --target sheetmill

exec "$build/bin/sheetmill"
