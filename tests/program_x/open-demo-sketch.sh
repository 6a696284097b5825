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
root="$(cd "$(dirname "$0")/../.." && pwd)"
: "${DISPLAY:?open-demo-sketch.sh runs under tests/fixtures/run-under-xvfb.sh}"

# The first row of the journal when it shows all sketches, and the demo user.
readonly SKETCH_DOCN=1 USER_NAME=admin PASSWORD=admin
# How long a window may take to show: the first start of the program loads its scripts.
readonly WINDOW_WAIT_SECONDS=20
readonly LOOK_EVERY_SECONDS=0.1

work="$(mktemp -d)"
dedar_pid=""
cleanup() {
  if [[ -n "$dedar_pid" ]]; then
    kill "$dedar_pid" 2>/dev/null || true
    wait "$dedar_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

rm -rf "$shots"
mkdir -p "$shots"
step=0
shot() {
  step=$((step + 1))
  "$check" "$shots/$step-$1.png" 2>/dev/null || true
}
# Says what failed, on standard error (a wait's output is the window it found).
fail() {
  {
    echo "FAILED: $*"
    shot failure
    echo "screenshots: $shots"
    echo "--- the program's output:"
    cat "$work/dedar.log" || true
  } >&2
  exit 1
}

# Waits until a top-level window whose name matches the pattern shows (or, with "gone",
# until none shows); prints its id.
wait_window() {
  local pattern="$1" gone="${2:-}" id deadline=$((SECONDS + WINDOW_WAIT_SECONDS)) state="does not show"
  [[ -n "$gone" ]] && state="still shows"
  while :; do
    kill -0 "$dedar_pid" 2>/dev/null || fail "the program ended while waiting for \"$pattern\""
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)"
    if [[ -z "$gone" && -n "$id" ]]; then echo "$id"; return 0; fi
    if [[ -n "$gone" && -z "$id" ]]; then return 0; fi
    ((SECONDS < deadline)) || fail "\"$pattern\" $state after $WINDOW_WAIT_SECONDS s"
    sleep "$LOOK_EVERY_SECONDS"
  done
}

# Keys to a top-level window, after it has the keyboard focus (there is no window manager).
keys_to() {
  local window="$1"
  shift
  timeout "$WINDOW_WAIT_SECONDS" xdotool windowfocus --sync "$window" \
    || fail "window $window did not take the keyboard focus within $WINDOW_WAIT_SECONDS s"
  xdotool key --clearmodifiers --delay 50 "$@"
}

export FIREBIRD_LOCK="$work/lock" DEDAR_HOME="$work/demo"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$FIREBIRD_LOCK" "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Few hash iterations: the demo passwords are checked once, and the set is made on each run.
DEDAR_PBKDF2_ITERATIONS=1000 DEDAR_DEMO_ADMIN_PASSWORD="$PASSWORD" \
  "$root/scripts/db-create" "$DEDAR_HOME" >"$work/db-create.log" 2>&1 \
  || { cat "$work/db-create.log"; exit 1; }
# The drawing the editor must show, made before the program opens the set: the embedded engine
# lets one process at a time open a database.
"$render" --db "$DEDAR_HOME" --doc "$SKETCH_DOCN" "$work/sketch.png" >"$work/render.log" 2>&1 \
  || { cat "$work/render.log"; exit 1; }

"$root/scripts/start" "$dedar" >"$work/dedar.log" 2>&1 &
dedar_pid=$!

login="$(wait_window '^Введите пароль$')"
shot login
# The name field holds the system user's name, the cursor is in the password field.
keys_to "$login" shift+Tab ctrl+a
xdotool type --delay 30 "$USER_NAME"
xdotool key --delay 50 Tab
xdotool type --delay 30 "$PASSWORD"
xdotool key Return
wait_window '^Введите пароль$' gone
main="$(wait_window '^Dedar$')"
shot logged-in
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
