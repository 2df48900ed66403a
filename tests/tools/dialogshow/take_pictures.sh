#!/bin/sh
# Takes a picture of each dialog under Xvfb with dialogshow and screenshot,
# into FOLDER as NAME.png; with a scale factor (2) the pictures are taken at
# that scale as NAME@2x.png.
#
#   take_pictures.sh BINARY-FOLDER FOLDER [SCALE [NAME...]]
set -u
bin=$1
out=$2
scale=${3:-1}
shift 2
[ $# -gt 0 ] && shift
names=${*:-"excel csv text image ocr font encrypted-notice password modify-tips grid-tips faq about"}
suffix=""
[ "$scale" != 1 ] && suffix="@${scale}x"
mkdir -p "$out"
for name in $names; do
  xvfb-run -a -s '-screen 0 1600x1400x24' sh -c '
    QT_SCALE_FACTOR='"$scale"' "$1" "$2" > "$4.size" &
    pid=$!
    tries=0
    while [ $tries -lt 100 ] && ! grep -q shown "$4.size"; do sleep 0.1; tries=$((tries + 1)); done
    size=$(sed -n "s/^shown //p" "$4.size")
    "$3" "$4" "$size"
    kill $pid
    rm -f "$4.size"
  ' sh "$bin/dialogshow" "$name" "$bin/screenshot" "$out/$name$suffix.png"
  echo "$out/$name$suffix.png"
done
