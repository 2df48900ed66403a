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

# Its own build tree, compiled in unity batches (a cold build in about half
# the time); developers' build/sanitize trees stay file by file, so that an
# edit recompiles one source and not its whole batch.
build=build/test
cmake -S . -B "$build" -G Ninja -DSHEETMILL_SANITIZE=ON -DSHEETMILL_UNITY_BUILD=ON
cmake --build "$build"

# CTest starts the longest tests first when it knows their cost; a fresh
# tree starts from the costs in tests/test_costs.txt (seconds per test,
# slowest first, those over a second and a half), later runs from their own.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp tests/test_costs.txt "$costs"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?

# A failed test's output scrolls by among a thousand others: print it once
# more at the end, where a log's last lines show it.
if [ $status -ne 0 ]; then
  scripts/print_failed_test_output.sh "$build"
fi
exit $status
