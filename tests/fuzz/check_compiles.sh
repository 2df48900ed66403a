#!/usr/bin/env bash
# Checks, without building or running it, that the fuzzing harness still
# compiles with the clang the install script brings (scripts/fuzz.sh builds
# it with that compiler, which refuses some of what g++ takes): the harness,
# the conversion support it runs, and every library source that declares
# structured bindings (clang 14 refuses a lambda that captures one). A
# syntax check only, so that it costs the test run a few seconds of each
# file. Skipped (77) when clang++ is not installed.
#
#   tests/fuzz/check_compiles.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: check_compiles.sh SOURCE_DIR}
command -v clang++ >/dev/null 2>&1 || { echo "clang++ is not installed"; exit 77; }
cd "$source_dir"

files=(tests/fuzz/conversion_fuzzer.cpp tests/support/conversion/*.cpp)
while IFS= read -r file; do files+=("$file"); done < <(
  grep -lE 'auto *&{0,2} *\[' $(find platform model capture analysis export jobs -name '*.cpp') | sort)

status=0
for file in "${files[@]}"; do
  if ! clang++ -std=c++20 -fsyntax-only -Wno-everything -I. -Itests \
       -isystem /usr/include/freetype2 -isystem /usr/include/minizip "$file"; then
    echo "clang++ refuses $file"
    status=1
  fi
done
echo "checked ${#files[@]} files with $(clang++ --version | head -1)"
exit $status
