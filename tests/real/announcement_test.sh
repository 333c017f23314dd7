#!/usr/bin/env bash
# What a screen reader hears is true to the focus: Insert, which leaves the keys in the input,
# sends no focus event for the new list item; a repeated answer is told once per solve; the
# chart's readout moved by keys is heard; a simple-mode solve is told by the simple-mode window
# alone, nothing by the hidden main window.
if [ -z "${REAL_IN_SESSION:-}" ]; then
  # A session bus of its own, on which the accessibility bus starts.
  exec env REAL_IN_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
real_need dbus-run-session /usr/bin/python3

real_start_display
real_make_workdir
HEARD=$REAL_TMP/heard.log
/usr/bin/python3 "$(dirname "$0")/atspi_listen.py" "$HEARD" 2>"$REAL_TMP/listener.log" &
LISTENER=$!
REAL_PIDS+=("$LISTENER")
waited=0
until grep -q listening "$HEARD" 2>/dev/null; do
  waited=$((waited + 1))
  [ "$waited" -lt 100 ] || real_fail "the AT-SPI listener did not start: $(cat "$REAL_TMP/listener.log")"
  sleep 0.1
done
real_start_quorvex QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
real_wait_ready

# The lines heard after line FROM of the log.
heard_since() { tail -n +"$(($1 + 1))" "$HEARD"; }
heard_lines() { wc -l <"$HEARD"; }
# How many events after line FROM carried the answer TEXT into an answer box.
answers_since() { heard_since "$1" | grep -c "^event object:text-changed:insert text Answer	$2\$" || true; }
# Waits until the log holds, after line FROM, an event whose line matches PATTERN; what a solve
# sends before it has arrived by then, as events keep their order.
wait_heard() {
  local from=$1 pattern=$2 waited=0
  until heard_since "$from" | grep -Eq -- "$pattern"; do
    waited=$((waited + 1))
    [ "$waited" -lt $((100 * REAL_SLOWDOWN)) ] || real_fail "not heard: $pattern; last: $(heard_since "$from" | grep '^event' | tail -5)"
    sleep 0.1
  done
}

# Insert by Enter in the input: the keys stay there, and so does what the reader is told.
mark=$(heard_lines)
real_type '7*6'
real_key Return
real_wait_probe focus input
# Insert empties the input after the item is added: by then any focus event has come.
wait_heard "$mark" '^event object:text-changed:delete text [^	]*	7\*6$'
sleep 0.5
if heard_since "$mark" | grep -Eq '^event (focus:|object:state-changed:focused) list item'; then
  real_fail "a focus event for the list item the focus did not go to: $(heard_since "$mark" | grep '^event' | head)"
fi

# The same answer twice: each solve is told once, in the one answer box.
for round in 1 2; do
  mark=$(heard_lines)
  [ "$round" = 1 ] || { real_type '6*7'; real_key Return; }
  real_key Return
  real_wait_probe TForm1.answer '= 42'
  # The steps are shown after the answer.
  wait_heard "$mark" '^event object:text-changed:insert text Solution	Step 1'
  told=$(answers_since "$mark" '= 42')
  [ "$told" = 1 ] || real_fail "solve $round told the answer $told times"
done

# The chart's readout moved by keys is heard: the chart's name carries the point.
real_type 'sin[x]'
real_key Return
real_key Return
real_wait_probe active TForm6 30
# The pointer away from the chart, so only the key moves the readout.
xdotool mousemove 0 0
for _ in 1 2 3 4 5; do
  [ "$(real_probe focus)" = graph ] && break
  real_key Tab
done
real_wait_probe focus graph
mark=$(heard_lines)
real_key Right
wait_heard "$mark" '^event object:property-change:accessible-name [a-z ]+ Graph, x: 1 <=> f\(x\): 0,84'
real_key Escape
real_wait_ready

# Simple mode: the answer from the simple-mode window, once, and nothing from the hidden main
# window.
real_key F8
real_wait_probe active TForm15
sleep 1
mark=$(heard_lines)
real_type '2*21'
real_key Return
real_wait_probe TForm15.answer '= 42'
# The simple-mode window's answer comes last; a moment more for anything after it.
waited=0
until heard_since "$mark" | grep -A1 $'^event object:text-changed:insert text Answer\t= 42$' |
  grep -q '^from .* Quorvex \[Simple\]$'; do
  waited=$((waited + 1))
  [ "$waited" -lt $((100 * REAL_SLOWDOWN)) ] || real_fail "the simple-mode window did not tell the answer"
  sleep 0.1
done
sleep 1
told=$(answers_since "$mark" '= 42')
[ "$told" = 1 ] || real_fail "the simple-mode solve told the answer $told times"
hidden=$(heard_since "$mark" | grep -E '^from (focus:|object:text-changed|object:state-changed:focused).* Quorvex$' || true)
[ -z "$hidden" ] || real_fail "the hidden main window spoke: $hidden"
real_shot simple-mode
real_key Escape
kill "$QUORVEX_PID"
wait "$QUORVEX_PID" 2>/dev/null || true
QUORVEX_PID=
