#!/usr/bin/env bash
# Prints the end of each failed test's output from CTest's log of its last
# run in the build tree given.
#
#   print_failed_test_output.sh BUILD-DIRECTORY
set -uo pipefail
temporary="$1/Testing/Temporary"
failed="$temporary/LastTestsFailed.log"
log="$temporary/LastTest.log"
[ -f "$failed" ] && [ -f "$log" ] || exit 0

echo
echo "=== output of the failed tests (last 60 lines each) ==="
cut -d: -f2- "$failed" | while IFS= read -r name; do
  echo "--- $name"
  awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / { inside = (substr($0, index($0, "Testing: ") + 9) == name); next }
    inside && /^<end of output>$/ { inside = 0 }
    inside' "$log" | tail -n 60
done
