# The program as a user starts it (scripts/start) on a fresh demo set, on the X server that
# tests/fixtures/run-under-xvfb.sh gives: what the scripts of this folder share. Sourced by them
# after they set `dedar`, `check` (dedar-screen-check) and `shots` (the screenshot folder).

# The demo user.
readonly USER_NAME=admin PASSWORD=admin
# How long a window may take to show: the first start of the program loads its scripts.
readonly WINDOW_WAIT_SECONDS=20
readonly LOOK_EVERY_SECONDS=0.1

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
: "${DISPLAY:?the tests of tests/program_x run under tests/fixtures/run-under-xvfb.sh}"

work="$(mktemp -d)"
dedar_pid=""
wm_pid=""
cleanup() {
  for pid in "$dedar_pid" "$wm_pid"; do
    if [[ -n "$pid" ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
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

# Keys to a top-level window, after it has the keyboard focus.
keys_to() {
  local window="$1"
  shift
  timeout "$WINDOW_WAIT_SECONDS" xdotool windowfocus --sync "$window" \
    || fail "window $window did not take the keyboard focus within $WINDOW_WAIT_SECONDS s"
  xdotool key --clearmodifiers --delay 50 "$@"
}

# A window manager, as on a desktop (openbox); exits 77 (skipped) when it is not installed.
start_window_manager() {
  for tool in openbox xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
  done
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  local deadline=$((SECONDS + WINDOW_WAIT_SECONDS))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((SECONDS < deadline)) || fail "openbox did not start"
    sleep "$LOOK_EVERY_SECONDS"
  done
}

export FIREBIRD_LOCK="$work/lock" DEDAR_HOME="$work/demo"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$FIREBIRD_LOCK" "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A fresh demo set. Few hash iterations: the demo passwords are checked once, and the set is
# made on each run.
make_demo_set() {
  DEDAR_PBKDF2_ITERATIONS=1000 DEDAR_DEMO_ADMIN_PASSWORD="$PASSWORD" \
    "$root/scripts/db-create" "$DEDAR_HOME" >"$work/db-create.log" 2>&1 \
    || { cat "$work/db-create.log"; exit 1; }
}

# Starts the program and logs the demo administrator in; `main` is then the main window's id.
main=""
start_and_log_in() {
  "$root/scripts/start" "$dedar" >"$work/dedar.log" 2>&1 &
  dedar_pid=$!
  local login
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
}
