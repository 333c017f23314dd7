#!/usr/bin/env bash
# Enter on a focused button presses that button: Cancel leaves the data files as they were in
# every options dialog, while Enter in a field still presses OK. In the table window Enter on
# "Copy table" copies and the window stays. Escape, and F8 that entered it, leave simple mode.
source "$(dirname "$0")/harness.sh"

real_start_display
real_start_quorvex
real_wait_ready

files_sum() { (cd "$REAL_WORK/bin" && md5sum ./*.ini); }

# Tabs until the control NAME has the focus.
tab_to() {
  local tabs=0
  until [ "$(real_probe focus)" = "$1" ]; do
    tabs=$((tabs + 1))
    [ "$tabs" -le 30 ] || real_fail "Tab did not reach $1 (focus on $(real_probe focus))"
    real_key Tab
  done
}

# Opens the dialog FORM by KEYS, changes FIELD with EDIT_KEYS, then presses Enter on Cancel.
cancel_by_enter() {
  local keys=$1 form=$2 field=$3
  shift 3
  local before
  before=$(files_sum)
  real_key "$keys"
  real_wait_probe active "$form"
  tab_to "$field"
  real_key "$@"
  tab_to cancel
  real_key Return
  real_wait_probe active TForm1
  [ "$(files_sum)" = "$before" ] || real_fail "Enter on Cancel in $form changed the files"
}
cancel_by_enter ctrl+o TForm10 logcheck space
cancel_by_enter ctrl+m TForm3 prefix End q
cancel_by_enter F7 TForm5 list End Return z z
cancel_by_enter ctrl+g TForm7 start End 5

# Enter typed in a field still presses the default button, OK: the mask is saved.
before=$(md5sum <"$REAL_WORK/bin/mask.ini")
real_key ctrl+m
real_wait_probe active TForm3
real_wait_probe focus prefix
real_key End q Return
real_wait_probe active TForm1
[ "$(md5sum <"$REAL_WORK/bin/mask.ini")" != "$before" ] || real_fail "Enter in a field did not save"
grep -q '^= q' "$REAL_WORK/bin/mask.ini" || real_fail "the saved prefix lacks the typed 'q'"

# The table window: Enter on Copy table copies the table and leaves the window up.
real_type 'x*2'
real_key Return
real_key Return
real_wait_probe active TForm6 30
real_key Return
real_wait_probe active TForm13 20
tab_to copytable
real_clipboard_set 'nothing yet'
real_key Return
waited=0
until real_clipboard_get | grep -q '^x;f(x)'; do
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || real_fail "Enter on Copy table copied '$(real_clipboard_get | head -3)'"
  sleep 0.1
done
sleep 0.5
[ "$(real_probe active)" = TForm13 ] || real_fail "Enter on Copy table left the table window"
[ "$(real_probe focus)" = copytable ] || real_fail "the focus left Copy table"
real_shot table-copied
# Enter on Close closes, and Enter in the graph window then reaches its Close button too.
tab_to close
real_key Return
real_wait_probe active TForm6
tab_to close
real_key Return
real_wait_probe active TForm1

# Simple mode: left by Escape and by F8, the key that entered it.
for leave in Escape F8; do
  real_key F8
  real_wait_probe active TForm15
  real_wait_probe focus input
  real_key "$leave"
  real_wait_probe active TForm1
  [ -z "$(real_probe window.TForm15)" ] || real_fail "$leave left the simple-mode window up"
done

real_quit
