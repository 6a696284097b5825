#!/usr/bin/env bash
# No click on the main menu is lost: on a desktop with a window manager (openbox), the demo
# administrator closes every window through "Окна" > "Закрыть все окна", and closes "Сложный
# поиск заказа" with Esc; each time the next click on a title of the main menu opens its menu.
# Clicks are given as a hand gives them (the pointer comes, the button is held a moment). Runs
# on an X server of its own (tests/fixtures/run-under-xvfb.sh gives DISPLAY); skipped without
# openbox; the screenshots of each step are left in SCREENSHOT_FOLDER.
#   menu-clicks.sh DEDAR SCREEN_CHECK SCREENSHOT_FOLDER
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: menu-clicks.sh DEDAR SCREEN_CHECK SCREENSHOT_FOLDER" >&2
  exit 2
fi
dedar="$1" check="$2" shots="$3"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

# Where the main menu's first title, "Файл", lies in the main window.
readonly FILE_TITLE_X=24 FILE_TITLE_Y=10
# How long a menu may take to open after its title was clicked.
readonly MENU_WAIT_SECONDS=3
# A hand holds the button this long, and the pointer rests this long before it presses.
readonly HOLD_SECONDS=0.1 REST_SECONDS=0.15

# The menus that are open: the program's windows without a name of their own, but its hints.
open_menus() {
  local id
  for id in $(xdotool search --onlyvisible --class dedar 2>/dev/null || true); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == dedar ]] || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_TOOLTIP' || echo "$id"
  done
  return 0
}

# A hand's click at a point of the screen.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep "$REST_SECONDS"
  xdotool mousedown 1
  sleep "$HOLD_SECONDS"
  xdotool mouseup 1
}

# Clicks "Файл" and says whether its menu opened (it is left open).
click_file_title() {
  xdotool mousemove --window "$main" "$FILE_TITLE_X" "$FILE_TITLE_Y"
  sleep "$REST_SECONDS"
  xdotool mousedown 1
  sleep "$HOLD_SECONDS"
  xdotool mouseup 1
  local deadline=$((SECONDS + MENU_WAIT_SECONDS))
  while [[ -z "$(open_menus)" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep "$LOOK_EVERY_SECONDS"
  done
}

close_menus() {
  xdotool key Escape
  local deadline=$((SECONDS + MENU_WAIT_SECONDS))
  while [[ -n "$(open_menus)" ]]; do
    ((SECONDS < deadline)) || fail "a menu stays open after Esc"
    xdotool key Escape
    sleep "$LOOK_EVERY_SECONDS"
  done
}

make_demo_set
start_window_manager
start_and_log_in
keys_to "$main" F5
sleep 2  # the sketch journal opens in the work area
shot journal

# "Окна": from "Файл" to the last title, "Помощь", and the one before it; then its last
# entry, "Закрыть все окна", clicked where its menu shows it.
click_file_title || fail "\"Файл\" does not open its menu"
xdotool key Left Left
sleep 0.5
menu="$(open_menus | head -n1)"
[[ -n "$menu" ]] || fail "\"Окна\" does not open its menu"
eval "$(xdotool getwindowgeometry --shell "$menu")"
shot windows-menu
click_at $((X + 40)) $((Y + HEIGHT - 12))
sleep 1
shot all-closed
click_file_title || fail "the first click on \"Файл\" after \"Закрыть все окна\" is lost"
shot file-menu-after-close-all
close_menus

# "Заказы" > "Сложный поиск заказа" by keys, then Esc on the search's conditions.
click_file_title || fail "\"Файл\" does not open its menu"
xdotool key Right Down Down Down Return
wait_window '^Сложный поиск заказа$' >/dev/null
shot order-search
xdotool key Escape
wait_window '^Сложный поиск заказа$' gone
click_file_title || fail "the first click on \"Файл\" after Esc in \"Сложный поиск заказа\" is lost"
shot file-menu-after-search
close_menus
echo "every click on the main menu opened its menu"
