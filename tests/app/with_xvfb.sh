#!/bin/sh
# Runs a command on an X display of its own: a virtual X server that picks
# a free display number itself (-displayfd), so that servers started at the
# same moment by other runs never race for one number.
#
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENTS...]
set -u
screen=$1
shift

fifo_dir=$(mktemp -d) || exit 1
fifo="$fifo_dir/display"
mkfifo "$fifo" || { rm -rf "$fifo_dir"; exit 1; }

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>"$fifo_dir/log" &
server=$!
display=
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ] || ! kill -0 "$server" 2>/dev/null; then
  echo "the X server did not start:"
  cat "$fifo_dir/log"
  kill "$server" 2>/dev/null
  rm -rf "$fifo_dir"
  exit 1
fi

DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$fifo_dir"
exit $status
