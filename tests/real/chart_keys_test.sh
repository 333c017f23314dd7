#!/usr/bin/env bash
# The chart by keyboard alone: Tab reaches it, Left and Right move the readout from point to
# point, + and - zoom about it, Home shows all, and the Menu key and Shift+F10 open its menu.
source "$(dirname "$0")/harness.sh"

real_start_display
real_make_workdir
real_start_quorvex
real_wait_ready

real_type 'sin[x]'
real_key Return
real_key Return
real_wait_probe active TForm6 30
echo "first focus in the graph window: $(real_probe focus)"
# The pointer away from the chart, so only keys move the readout.
xdotool mousemove 0 0
for _ in 1 2 3 4 5; do
  [ "$(real_probe focus)" = graph ] && break
  real_key Tab
done
real_wait_probe focus graph
[ "$(real_probe TForm6.readout)" = '' ] || real_fail "a readout before any key"

real_key Right
real_wait_probe_match TForm6.readout '^x: .+ <=> f\(x\): '
first=$(real_probe TForm6.readout)
real_key Right
real_wait_probe_match TForm6.readout '^x: '
second=$(real_probe TForm6.readout)
[ "$second" != "$first" ] || real_fail "Right left the readout at '$first'"
real_key Left
real_wait_probe TForm6.readout "$first"
real_shot readout-by-keys

# Zooming about the point keeps it read out; Home returns to the whole view.
real_key plus plus
real_wait_probe TForm6.readout "$first"
real_shot zoomed-in
real_key minus Home
real_wait_probe TForm6.readout "$first"
real_wait_probe focus graph

# The menu by either key, closed again by Escape without closing the window.
for keys in Menu shift+F10; do
  real_key "$keys"
  real_wait_probe popup QMenu
  real_shot "menu-$keys"
  real_key Escape
  real_wait_probe popup -
  # One menu per key: a second one would show up now.
  sleep 0.5
  [ "$(real_probe popup)" = - ] || real_fail "$keys opened the menu twice"
  real_wait_probe active TForm6
done

real_key Escape
real_wait_probe active TForm1 15
real_quit
