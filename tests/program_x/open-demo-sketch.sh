#!/usr/bin/env bash
# The program, started as a user starts it (scripts/start) on a fresh demo set, opens a demo
# sketch from its menu: the demo administrator logs in, opens the sketch journal with its menu
# key F5 ("Заказы" / "Просмотр эскизов"), shows all sketches ("Все") and opens the selected one,
# the first, with Ctrl+Return. The screen must then show the drawing that dedar-render makes of
# that sketch, pixel for pixel where the editor's surface starts. Runs on an X server of its
# own (tests/fixtures/run-under-xvfb.sh gives DISPLAY); the screenshots of each step are left in
# SCREENSHOT_FOLDER.
#   open-demo-sketch.sh DEDAR DEDAR_RENDER SCREEN_CHECK SCREENSHOT_FOLDER
set -euo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: open-demo-sketch.sh DEDAR DEDAR_RENDER SCREEN_CHECK SCREENSHOT_FOLDER" >&2
  exit 2
fi
dedar="$1" render="$2" check="$3" shots="$4"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

# The first row of the journal when it shows all sketches.
readonly SKETCH_DOCN=1

make_demo_set
# The drawing the editor must show, made before the program opens the set: the embedded engine
# lets one process at a time open a database.
"$render" --db "$DEDAR_HOME" --doc "$SKETCH_DOCN" "$work/sketch.png" >"$work/render.log" 2>&1 \
  || { cat "$work/render.log"; exit 1; }

# There is no window manager: keys go to the window that has the keyboard focus.
start_and_log_in
# The tip of the day that opens beside the news is left open: it takes no keys of its own, and
# where its focus starts varies, so Tab and space could as well untick its start-up switch.
keys_to "$main" F5
shot journal
# The journal opens with the focus in its grid: back from it past "Расход" and "Год" to "Все",
# which shows every sketch.
keys_to "$main" shift+Tab shift+Tab shift+Tab space
shot all-sketches
keys_to "$main" ctrl+Return
cp "$work/sketch.png" "$shots/expected-drawing.png"
step=$((step + 1))
"$check" "$shots/$step-editor.png" --find "$work/sketch.png" --wait "$WINDOW_WAIT_SECONDS" \
  || fail "the editor does not show the drawing of sketch $SKETCH_DOCN"
echo "the editor shows the drawing of sketch $SKETCH_DOCN"
