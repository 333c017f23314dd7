#!/usr/bin/env bash
# At 200 % on a 1920 x 1080 screen with a 48-pixel taskbar, the main window, the options dialogs
# and the graph and table windows lie whole, title bar and frame included, in the free part of
# the screen: none reaches under the panel, whichever edge it takes.
if [ -z "${PANEL_EDGE:-}" ]; then
  # Each edge on a display of its own, in a run of its own.
  for edge in bottom top; do
    PANEL_EDGE=$edge REAL_NAME="panel_placement_test_$edge" bash "$0" || exit 1
  done
  exit 0
fi
source "$(dirname "$0")/harness.sh"

# The frame of the visible window titled TITLE as X shows it, in device pixels: "x y w h".
x_frame() {
  local window info extents left right top bottom
  window=$(real_window_id "$1")
  [ -n "$window" ] || real_fail "no window '$1' on the display"
  info=$(xwininfo -id "$window")
  field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$(($(field 'Absolute upper-left X') - left)) $(($(field 'Absolute upper-left Y') - top))" \
    "$(($(field Width) + left + right)) $(($(field Height) + top + bottom))"
}

# Fails unless the frame of TITLE lies inside the work area "x,y,w,h".
expect_in_free_area() {
  local title=$1 x y w h ax ay aw ah
  read -r x y w h <<<"$(x_frame "$title")"
  IFS=, read -r ax ay aw ah <<<"$REAL_WORKAREA"
  [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] &&
    [ $((y + h)) -le $((ay + ah)) ] ||
    real_fail "'$title' has its frame at $x,$y ${w}x$h, outside the free area $REAL_WORKAREA"
}

edge=$PANEL_EDGE
real_start_display 1920x1080
real_start_panel "$edge" 48
# The panel's 48 rows are gone from the 1080.
[ "$(echo "$REAL_WORKAREA" | cut -d, -f4)" = 1032 ] || real_fail "work area $REAL_WORKAREA"
real_start_quorvex QT_SCALE_FACTOR=2
real_wait_ready 20
# The window manager may move a window once more after it is framed.
sleep 1
real_shot "panel-$edge"
expect_in_free_area Quorvex
# Each dialog where it opens.
for dialog in "ctrl+o:TForm10:General options" "ctrl+g:TForm7:Graph options" \
  "ctrl+m:TForm3:Mask options" "F7:TForm5:Variables"; do
  IFS=: read -r keys form title <<<"$dialog"
  real_key "$keys"
  real_wait_probe active "$form"
  sleep 0.5
  expect_in_free_area "$title"
  real_key Escape
  real_wait_probe active TForm1
done
# The graph window and its table window.
real_type 'x*2'
real_key Return
real_key Return
real_wait_probe active TForm6 30
sleep 0.5
expect_in_free_area Graph
real_key Return
real_wait_probe active TForm13 20
sleep 0.5
expect_in_free_area 'Table and stats'
real_key Escape
real_wait_probe active TForm6
real_key Escape
real_wait_probe active TForm1
real_quit
