#!/bin/sh
# Runs the program on the X display of this session as a user would start
# it, waits for its window, optionally saves a picture of the screen, then
# asks the program to end (SIGTERM) and exits with the program's own status.
#
#   start_and_close.sh PROGRAM [SCREENSHOT-TOOL PICTURE.png [WIDTHxHEIGHT]]
#
# The program is given arguments it must ignore: a Qt option among them
# would keep its window off this display.
set -u
program=$1
shot_tool=${2:-}
picture=${3:-}
area=${4:-}

"$program" -platform offscreen --unused-argument &
pid=$!

# A sanitizer build paints its start-up artwork several times slower, and
# on a machine busy with other tests it may wait long for a processor: the
# wait is bounded by time, generously, not by a count of quick tries.
limit_seconds=180
started=$(date +%s)
shown=no
while :; do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Sheetmill"'; then
    shown=yes
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the program ended with status $? before its window appeared"
    exit 1
  fi
  if [ $(($(date +%s) - started)) -ge $limit_seconds ]; then break; fi
  sleep 0.1
done
if [ "$shown" != yes ]; then
  echo "the window did not appear within $limit_seconds seconds; the screen's windows:"
  xwininfo -root -tree 2>&1 | head -40
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  exit 1
fi
echo "window shown after $(($(date +%s) - started)) seconds"

if [ -n "$shot_tool" ]; then
  sleep 1  # let the first paint reach the screen
  "$shot_tool" "$picture" $area || echo "no screenshot"
fi

kill -TERM "$pid"
wait "$pid"
status=$?
echo "program ended with status $status"
exit $status
