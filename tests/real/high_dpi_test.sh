#!/usr/bin/env bash
# At 200 % on a 1920 x 1080 screen (960 x 540 logical) the whole main window, status bar
# included, lies on the screen.
source "$(dirname "$0")/harness.sh"

# The frame "x y width height" of the main window, in logical pixels.
main_frame() { real_probe window.TForm1 | cut -d' ' -f1-4; }

real_start_display 1920x1080
real_start_quorvex QT_SCALE_FACTOR=2
real_wait_ready 20
sleep 0.5
read -r x y width height <<<"$(main_frame)"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 960 ] && [ $((y + height)) -le 540 ] ||
  real_fail "the main window's frame $x $y ${width}x$height leaves the 960x540 screen"
# X's own view, in device pixels: the client window with the status bar at its bottom.
info=$(xwininfo -id "$(real_window_id Quorvex)")
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
bottom=$(($(field 'Absolute upper-left Y') + $(field Height)))
right=$(($(field 'Absolute upper-left X') + $(field Width)))
[ "$bottom" -le 1080 ] && [ "$right" -le 1920 ] ||
  real_fail "the client area ends at $right,$bottom on a 1920x1080 screen"
real_shot scaled
# Exit from the window's own shortcut.
real_key ctrl+q
real_wait_end "$QUORVEX_PID"
QUORVEX_PID=
[ "$REAL_STATUS" = 0 ] || real_fail "the program ended with status $REAL_STATUS"
