#!/usr/bin/env bash
# A long graph run in the real window: while it calculates, the window answers the window
# manager's ping within a second every time and paints itself again when it is shown after
# being minimised; the reminder still comes after the calculation interval and Stop ends the
# run with "Operation was canceled".
source "$(dirname "$0")/harness.sh"
[ -x "${WM_PING:-}" ] || real_fail "WM_PING does not name the ping helper"

real_start_display
real_make_workdir
# x from 1 to 200000 of a formula that counts primes up to 50000 and more: tens of seconds of
# calculation on any machine, of which the test watches the first few.
sed -i '2s/.*/200000\r/' "$REAL_WORK/bin/graph.ini"
reminder_ms=$((6000 * REAL_SLOWDOWN))
real_start_quorvex QUORVEX_TEST_REMINDER_MS=$reminder_ms
real_wait_ready
window=$(real_window_id Quorvex)
[ -n "$window" ] || real_fail "no main window"
"$WM_PING" "$window" 1000 >/dev/null || real_fail "the idle window did not answer the ping"

real_type 'primepi[x+50000]+sin[x]'
real_key Return
real_wait_probe TForm1.input ''
real_key Return
sleep 0.5

# Each ping while the run calculates is answered within a second.
for attempt in 1 2 3 4 5; do
  took=$("$WM_PING" "$window" 1000) || real_fail "ping $attempt during the run was not answered"
  echo "ping $attempt answered in $took ms"
  sleep 0.2
done
[ "$(real_probe active)" = TForm1 ] || real_fail "the run ended or asked before the pings were done"

# Minimised and shown again: a window that handles no events would come back unpainted.
xdotool windowminimize --sync "$window"
sleep 0.3
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
sleep 0.5
import -window "$window" "$REAL_TMP/shown_again.png" || real_fail "no picture of the window"
colours=$(identify -format '%k' "$REAL_TMP/shown_again.png")
real_shot shown_again_screen
[ "$colours" -ge 16 ] || real_fail "the window shown again during the run has $colours colours"
took=$("$WM_PING" "$window" 1000) || real_fail "the ping after showing the window was not answered"

# The reminder and Stop as before.
real_wait_probe active TForm11 $((30 * REAL_SLOWDOWN))
real_wait_probe focus continue2
real_key Tab
real_wait_probe focus stop
real_key space
real_wait_probe TForm1.answer 'Operation was canceled' 30
real_quit
