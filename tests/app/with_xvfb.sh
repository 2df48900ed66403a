#!/bin/sh
# Runs a command on an X display of its own: a virtual X server that picks
# a free display number itself (-displayfd), so that servers started at the
# same moment by other runs never race for one number. A server that fails
# to start is tried again twice before the run gives up, with its log.
#
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENTS...]
set -u
screen=$1
shift

work_dir=$(mktemp -d) || exit 1
fifo="$work_dir/display"
log="$work_dir/log"

# Starts the server; on success sets `server` and `display`.
start_server() {
  rm -f "$fifo"
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>"$log" &
  server=$!
  display=
  read -r display <"$fifo"
  rm -f "$fifo"
  if [ -n "$display" ] && kill -0 "$server" 2>/dev/null; then return 0; fi
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  return 1
}

attempt=1
until start_server; do
  if [ $attempt -ge 3 ]; then
    echo "the X server did not start ($attempt attempts); its last log:"
    cat "$log"
    rm -rf "$work_dir"
    exit 1
  fi
  attempt=$((attempt + 1))
  sleep 1
done

DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work_dir"
exit $status
