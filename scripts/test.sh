#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Builds of any clone share one compiler cache: paths inside the clone are
# hashed relative to it, so a second clone or a rebuild reuses every unit
# whose source did not change.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

build=build/sanitize
cmake -S . -B "$build" -G Ninja -DSHEETMILL_SANITIZE=ON
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
