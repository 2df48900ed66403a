#!/usr/bin/env bash
# Fuzzes opening, extraction and export B with libFuzzer for a given time,
# from the real-world corpus, the generated test fixtures and the kept
# reproducers as seeds. A developer tool: CI never runs it.
#
#   scripts/fuzz.sh [-j JOBS] [SECONDS] [WORKERS]
#
# JOBS (default 2) bounds the cores the run takes: the build runs that many
# compilations at once, and unless WORKERS says otherwise the fuzzer runs
# that many processes. SECONDS defaults to 1800.
#
# Builds build/fuzz with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer's coverage), keeps the corpus it grows in build/fuzz/corpus
# from one run to the next, and writes what it finds (crash-*, leak-*,
# timeout-*, oom-*) to build/fuzz/findings/. Once a finding's fault is
# fixed, keep the input, minimised (conversion_fuzzer -minimize_crash=1),
# under tests/fixtures/hostile/ with a name that says what it shows: the
# test suite converts every file there.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
while getopts "j:" option; do
  case $option in
    j) jobs=$OPTARG ;;
    *) echo "usage: scripts/fuzz.sh [-j JOBS] [SECONDS] [WORKERS]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
case $jobs in
  ''|*[!0-9]*|0) echo "scripts/fuzz.sh: -j takes a number of jobs, not '$jobs'" >&2; exit 2 ;;
esac
seconds=${1:-1800}
workers=${2:-$jobs}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DSHEETMILL_SANITIZE=ON -DSHEETMILL_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target conversion_fuzzer sheetmill_fixtures

corpus_dir=${SHEETMILL_CORPUS_DIR:-../shared/corpus}
[ -d "$corpus_dir" ] || corpus_dir=/work/shared/corpus

# Seeds: every PDF as it is and with its streams decompressed, so that
# mutations reach the text of the content streams and the page trees.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/findings"
for pdf in "$corpus_dir"/*.pdf "$build"/tests/fixtures/*.pdf tests/fixtures/hostile/*; do
  [ -f "$pdf" ] || continue
  name=$(basename "$pdf")
  cp "$pdf" "$seeds/$name"
  mutool clean -d "$pdf" "$seeds/plain-$name" >/dev/null 2>&1 || rm -f "$seeds/plain-$name"
done
echo "seeds: $(ls "$seeds" | wc -l) files; corpus so far: $(ls "$build/corpus" | wc -l) files"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/bin/conversion_fuzzer" -fork="$workers" -max_total_time="$seconds" \
  -timeout=60 -rss_limit_mb=3072 -max_len=1048576 -dict=tests/fuzz/pdf.dict \
  -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -artifact_prefix="$build/findings/" "$build/corpus" "$seeds"
