#!/bin/sh
# Takes the pictures of the file list in docs/ on the X display of this
# session (run it under xvfb-run): the list holding the corpus files with
# one of them converted, at device pixel ratio 1 and 2.
#
#   take_pictures.sh BIN-FOLDER CORPUS-FOLDER OUT-FOLDER
#
# The converted file's output is made first with pagedump, so that its
# link points at a real workbook.
set -eu
bin=$1
corpus=$2
out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/pagedump" convert "$corpus/camelot-health.pdf" "$work" > /dev/null
number=$(ls "$corpus"/*.pdf | grep -n '/camelot-health.pdf$' | cut -d: -f1)
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale "$bin/file_list_demo" --converted "$number" "$work/camelot-health.xlsx" "$corpus"/*.pdf &
  pid=$!
  sleep 3  # let the list reach the screen
  picture="$out/file-list.png"
  [ "$scale" = 2 ] && picture="$out/file-list-ratio2.png"
  "$bin/screenshot" "$picture" "$((470 * scale))x$((208 * scale))"
  kill "$pid"
  wait "$pid" || true
done
