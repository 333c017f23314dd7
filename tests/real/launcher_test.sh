#!/usr/bin/env bash
# quorvex from an install prefix, as a user starts it. Typed in a terminal in a folder without
# bin/, it seeds its data home and opens the window, with no message box. Started again while
# that window is minimised, it brings the window back and ends at once without a window of its
# own, completing the desktop's startup notification. A launch that cannot copy a default file
# says why, in a message box when there is no terminal.
source "$(dirname "$0")/harness.sh"

prefix=$REAL_TMP/prefix
data=$REAL_TMP/data
cmake --install "$QUORVEX_BUILD_DIR" --prefix "$prefix" >"$REAL_TMP/install.log" 2>&1 || {
  cat "$REAL_TMP/install.log" >&2
  real_fail "cmake --install"
}
real_start_display
# As real_launch does for the programs it starts.
if [ -n "${ASAN_OPTIONS:-}" ] && [[ "$ASAN_OPTIONS" != *strict_string_checks=0* ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

# Visible windows titled exactly "Quorvex" (the main window, the splash and message boxes).
titled_quorvex() { xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null || true; }
wait_for() {
  local what=$1 timeout=$2 waited=0
  shift 2
  until "$@"; do
    waited=$((waited + 1))
    [ "$waited" -le $((timeout * 10)) ] || real_fail "waited ${timeout}s for $what"
    sleep 0.1
  done
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
minimised() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
welcome_up() { [ -n "$(real_window_id 'Welcome to Quorvex')" ]; }

# Typed in a terminal (a pseudo-terminal, TERM set), in a folder without bin/, with an empty
# data home: the launcher's work, not the folder's missing data files.
mkdir -p "$REAL_TMP/plain"
(cd "$REAL_TMP/plain" && exec env XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb TERM=xterm \
  script -qefc "$prefix/bin/quorvex" /dev/null >"$REAL_TMP/terminal.log" 2>&1 </dev/null) &
terminal=$!
REAL_PIDS+=("$terminal")
# A first run ends its intro in the welcome window; a failed start-up would show message boxes
# and end instead.
wait_for "the welcome window of a first run" 20 welcome_up
kill -0 "$terminal" 2>/dev/null || real_fail "the program ended"
real_shot terminal-start
[ "$(titled_quorvex | wc -l)" -eq 1 ] || real_fail "more than the main window is titled Quorvex"
for file in general.ini other.ini mask.ini graph.ini vard.ini vara.ini log.ini; do
  [ -f "$data/quorvex/bin/$file" ] || real_fail "the data home lacks $file"
done
cmp -s "$QUORVEX_DEFAULT_BIN/general.ini" "$data/quorvex/bin/general.ini" ||
  real_fail "general.ini is not the default"
[ ! -e "$REAL_TMP/plain/bin" ] || real_fail "the program made bin/ in the terminal's folder"
# Killed, it leaves its socket file behind, which the next start has to replace.
kill "$(xdotool getwindowpid "$(titled_quorvex)")"
real_wait_end "$terminal" 10

# The next start shows no welcome; wait for the splash to go and the main window to be active.
printf '1\r\n' >"$data/quorvex/bin/other.ini"
start() { (cd "$REAL_TMP/plain" && exec env XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb \
  "$prefix/bin/quorvex" >"$REAL_TMP/$1.log" 2>&1 </dev/null) & }
start quorvex
QUORVEX_PID=$!
titled_count() { real_alive; [ "$(titled_quorvex | wc -w)" -eq "$1" ]; }
main_ready() {
  main=$(titled_quorvex)
  titled_count 1 && active_is "$main"
}
wait_for "the splash beside the main window" 20 titled_count 2
wait_for "the main window alone and active" 20 main_ready
xdotool windowminimize --sync "$main"
wait_for "the main window minimised" 5 minimised "$main"

# Every top-level window the window manager takes on changes its client list.
xprop -root -spy _NET_CLIENT_LIST >"$REAL_TMP/clients.log" 2>&1 &
spy=$!
REAL_PIDS+=("$spy")
# The startup notification's messages go to the root window.
xev -root -event property >"$REAL_TMP/root-events.log" 2>&1 &
REAL_PIDS+=($!)
sleep 0.3
began=$(date +%s%N)
# As a desktop starts it from the menu: with a startup notification id, which the window it
# hands over to must complete.
(cd "$REAL_TMP/plain" && exec env XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb \
  DESKTOP_STARTUP_ID="quorvex-test-$$_TIME0" "$prefix/bin/quorvex" >"$REAL_TMP/second.log" 2>&1 \
  </dev/null) &
second=$!
real_wait_end "$second" 3
ended=$(date +%s%N)
[ "$REAL_STATUS" -eq 0 ] || {
  cat "$REAL_TMP/second.log" >&2
  real_fail "the second start ended with status $REAL_STATUS"
}
echo "second start took $(((ended - began) / 1000000)) ms"
real_no_findings "$REAL_TMP/second.log"

wait_for "the first window unminimised" 3 eval '! minimised "$main"'
startup_completed() { grep -q '_NET_STARTUP_INFO_BEGIN' "$REAL_TMP/root-events.log"; }
wait_for "the startup notification completed" 5 startup_completed
wait_for "the first window active" 3 active_is "$main"
xwininfo -id "$main" | grep -q 'Map State: IsViewable' || real_fail "the first window is not viewable"
real_shot brought-forward
sleep 0.5
kill "$spy"
most=$(sed -n 's/.*# //p' "$REAL_TMP/clients.log" | awk -F', ' '{ print NF }' | sort -n | tail -n 1)
[ "${most:-0}" -eq 1 ] || {
  cat "$REAL_TMP/clients.log" >&2
  real_fail "a second top-level window was mapped"
}
real_quit

# A default data file that cannot be copied (a dangling link in its place): started from the
# menu, with no terminal, the launcher says why in a message box and on stderr, and ends with
# status 1.
rm "$data/quorvex/bin/mask.ini"
ln -s "$REAL_TMP/nowhere/mask.ini" "$data/quorvex/bin/mask.ini"
start failed
failed=$!
REAL_PIDS+=("$failed")
box_up() { [ -n "$(titled_quorvex)" ]; }
wait_for "the launcher's message box" 20 box_up
real_shot launcher-failure
xdotool windowactivate --sync "$(titled_quorvex)" key Return 2>/dev/null || true
real_wait_end "$failed" 10
[ "$REAL_STATUS" -eq 1 ] || real_fail "the failed launch ended with status $REAL_STATUS"
# The reason is cp's own ("not writing through dangling symlink ..." in coreutils 9).
grep -qF "mask.ini' to '$data/quorvex/bin/mask.ini': " "$REAL_TMP/failed.log" || {
  cat "$REAL_TMP/failed.log" >&2
  real_fail "the failed launch did not say why on stderr"
}
grep -q "^Quorvex could not copy its default data file '" "$REAL_TMP/failed.log" ||
  real_fail "stderr lacks the message"
