#!/usr/bin/env bash
# A keyboard user who does not wait: keys typed while the start-up picture is up reach the input
# and solve. Every dialog opens with the focus on its first field, also after Tab moved it away
# the last time. The table window's lists do not trap Tab: the buttons below them are reached.
# A 300-character answer can be read whole by moving through the answer box with the keyboard.
source "$(dirname "$0")/harness.sh"

real_start_display
real_start_quorvex

# Typing at once, while the start-up picture is up and has the keyboard.
real_wait_probe_match window.TForm1 '.' 20
real_wait_probe active TForm8 5
xdotool type --delay 20 -- '7*6'
xdotool key Return Return
real_wait_probe TForm1.answer '= 42' 20
real_wait_ready
# The window's size is its outer size, frame included.
real_wait_probe_match window.TForm1 '^[0-9-]+ [0-9-]+ 534 540 ' 5

# Each dialog: first field at the first opening, Tab away, close, the first field again.
dialog_first_field() {
  local keys=$1 form=$2 field=$3
  real_key "$keys"
  real_wait_probe active "$form"
  real_wait_probe focus "$field"
  real_key Tab
  real_key Tab
  [ "$(real_probe focus)" != "$field" ] || real_fail "Tab did not leave $field in $form"
  real_key Escape
  real_wait_probe active TForm1
  real_key "$keys"
  real_wait_probe active "$form"
  real_wait_probe focus "$field"
  real_key Escape
  real_wait_probe active TForm1
}
dialog_first_field F7 TForm5 list
dialog_first_field ctrl+g TForm7 start
dialog_first_field ctrl+o TForm10 log
dialog_first_field ctrl+m TForm3 prefix

# A long message (over 300 characters): the box takes the focus and gives the whole text.
name=$(printf 'q%.0s' $(seq 1 220))
real_type "$name[1]"
real_key Return
real_key Return
real_wait_probe_match TForm1.answer '^.{300,}$' 20
answer=$(real_probe TForm1.answer)
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
  [ "$(real_probe focus)" = answer ] && break
  real_key Tab
done
real_wait_probe focus answer
[ "$(real_probe focus_text)" = "$answer" ] || real_fail "the focused answer box holds a cut text"
real_key shift+End
real_key ctrl+c
[ "$(real_clipboard_get)" = "$answer" ] || real_fail "the answer read by keyboard is '$(real_clipboard_get)'"
real_shot long-answer

# The table window of a graph run: Tab from a list reaches "Copy table".
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
  [ "$(real_probe focus)" = input ] && break
  real_key Tab
done
real_wait_probe focus input
real_type 'sin[x]'
real_key Return
real_key Return
real_wait_probe active TForm6 30
real_key Return
real_wait_probe active TForm13 20
for _ in 1 2 3 4 5 6; do
  [ "$(real_probe focus)" = table ] && break
  real_key Tab
done
real_wait_probe focus table
real_key Down
real_key Tab
tabs=0
until [ "$(real_probe focus)" = copytable ]; do
  [ "$(real_probe focus)" != table ] || real_fail "Tab stayed in the list"
  tabs=$((tabs + 1))
  [ "$tabs" -le 3 ] || real_fail "Tab from the list did not reach Copy table"
  real_key Tab
done
real_key shift+Tab
[ "$(real_probe focus)" != copytable ] || real_fail "Shift+Tab did not leave Copy table"
real_key Escape
real_wait_probe active TForm6
real_key Escape
real_wait_probe active TForm1
real_quit
