#!/bin/sh
# Takes the pictures of the preview in docs/ on the X display of this
# session (run it under xvfb-run with a screen of at least 1120 x 1200):
# the welcome page at device pixel ratio 1 and 2, and a ruled table page of
# the corpus fitted to the width (at ratio 1 and 2), at 150 pixels per 72
# points, and turned a quarter to the right.
#
#   take_pictures.sh BIN-FOLDER CORPUS-FOLDER OUT-FOLDER
set -eu
bin=$1
corpus=$2
out=$3
shoot() {  # picture scale arguments...
  picture=$1
  scale=$2
  shift 2
  QT_SCALE_FACTOR=$scale "$bin/preview_demo" "$@" &
  pid=$!
  sleep 4  # let the pane and its pages reach the screen
  "$bin/screenshot" "$out/$picture" "$((560 * scale))x$((600 * scale))"
  kill "$pid"
  wait "$pid" || true
}
table="$corpus/camelot-row_span_1.pdf"
shoot preview-welcome.png 1
shoot preview-welcome-ratio2.png 2
shoot preview-table-fitted.png 1 "$table"
shoot preview-table-fitted-ratio2.png 2 "$table"
shoot preview-table-zoom150.png 1 --zoom 150 "$table"
shoot preview-table-turned.png 1 --turn right "$table"
