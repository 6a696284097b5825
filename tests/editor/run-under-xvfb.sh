#!/bin/sh
# Runs a test program on an X server of its own, so that its mouse events are real pointer
# events: Xvfb on a free display, stopped by its process id when the program ends. Exits 77
# (skipped) when Xvfb or xdotool is not installed.
#   run-under-xvfb.sh PROGRAM [ARGUMENTS...]
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
dir=$(mktemp -d) || exit 1
# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
cleanup() { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT INT TERM
tries=0
while [ ! -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:"; cat "$dir/log"; exit 1
  fi
  sleep 0.1
done
DISPLAY=":$(head -n1 "$dir/display")" QT_QPA_PLATFORM=xcb DEDAR_REAL_SCREEN=1 "$@"
