#!/usr/bin/env bash
# A user pastes an expression copied from a web page, with the multiplication sign and the
# minus sign of typesetting: the item, the solve and the log see the ASCII operators.
source "$(dirname "$0")/harness.sh"

real_start_display
real_start_quorvex
real_wait_ready

real_clipboard_set '2×3−1'
real_key ctrl+v
real_wait_probe TForm1.input '2×3−1'
real_shot pasted
real_key Return
real_wait_probe TForm1.input ''
real_key Return
real_wait_probe TForm1.answer '= 5'
real_shot solved
[ "$(cat "$REAL_WORK/bin/log.ini")" = $'2*3-1\r' ] ||
  real_fail "log.ini should hold 2*3-1, it holds: $(od -An -c "$REAL_WORK/bin/log.ini" | tr -s ' ')"

real_quit
