#!/usr/bin/env bash
# A screen reader user over AT-SPI: every solve makes an event that carries the answer text,
# also when the answer is the same as before; the answer box is named and can be focused; the
# welcome window's links are links and the simple-mode window is a window.
if [ -z "${REAL_IN_SESSION:-}" ]; then
  # A session bus of its own, on which the accessibility bus starts.
  exec env REAL_IN_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
real_need dbus-run-session /usr/bin/python3

real_start_display
FIRST_RUN=1 real_make_workdir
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

# What the program's objects say (role, name, states) at this moment.
real_tree() {
  : >"$HEARD.mark"
  local before
  before=$(grep -c 'dump done' "$HEARD" || true)
  kill -USR1 "$LISTENER"
  local tries=0
  until [ "$(grep -c 'dump done' "$HEARD" || true)" -gt "$before" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || real_fail "the AT-SPI listener did not answer"
    sleep 0.1
  done
}

# The welcome window's links are links.
real_wait_probe active TForm14 20
real_tree
grep -Eq $'^node link\tRead tutorial' "$HEARD" || real_fail "the welcome links are not links: $(grep '^node' "$HEARD" | head -20)"
real_key Escape
real_wait_ready

heard_answer() { grep -c "^event object:text-changed:insert text Answer	$1\$" "$HEARD" || true; }
for round in 1 2; do
  real_type '7*6'
  real_key Return
  real_key Return
  real_wait_probe TForm1.answer '= 42'
  waited=0
  until [ "$(heard_answer '= 42')" -ge "$round" ]; do
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || real_fail "solve $round: no event carried the answer: $(grep '^event' "$HEARD" | tail -5)"
    sleep 0.1
  done
done
real_tree
grep -Eq $'^node text\tAnswer\t.*focusable' "$HEARD" || real_fail "the answer box is not a named, focusable text"

# Simple mode: a window whose answer box is named.
real_key F8
real_wait_probe active TForm15
real_tree
grep -Eq $'^node (frame|window)\tQuorvex \\[Simple\\]' "$HEARD" || real_fail "the simple-mode window is no window: $(grep '^node' "$HEARD" | grep -i simple)"
real_type '6*7'
real_key Return
real_wait_probe TForm15.answer '= 42'
waited=0
until [ "$(heard_answer '= 42')" -ge 3 ]; do
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || real_fail "simple mode: no event carried the answer"
  sleep 0.1
done
real_key Escape
real_shot spoken
kill "$QUORVEX_PID"
wait "$QUORVEX_PID" 2>/dev/null || true
QUORVEX_PID=
