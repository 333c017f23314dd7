#!/usr/bin/env bash
# A 64 MiB log of 22 million short lines: Insert log and the log viewer take the first 100,000
# expressions and say so within 2 seconds, with the window's peak memory under 300 MB. Then a
# log that cannot be read at Insert log ends the program with status 1, as at start-up.
source "$(dirname "$0")/harness.sh"

LOG="$REAL_WORK/bin/log.ini"
EXPECTED="Quorvex read only the first 100000 expressions of 'bin/log.ini' (300000 of its 67108863 bytes): a list holds at most 100000."

now_ms() { echo $(($(date +%s%N) / 1000000)); }
peak_mb() { awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$QUORVEX_PID/status"; }

# Presses KEYS and waits for the message about the large log; TOOK_MS is the time it took.
time_until_message() {
  local start
  start=$(now_ms)
  xdotool key "$1"
  real_wait_probe modal_text "$EXPECTED" 20
  TOOK_MS=$(($(now_ms) - start))
}

real_start_display
real_make_workdir
# The largest log there may be, of the shortest lines: 22369621 times "1" CR LF.
head -c $((22369621 * 3)) < <(yes $'1\r') >"$LOG"
real_start_quorvex
real_wait_ready

time_until_message ctrl+l
insert_ms=$TOOK_MS
insert_peak=$(peak_mb)
real_shot insert-log
real_key Return
real_wait_probe active TForm1 5
echo "Insert log of a 64 MiB log: ${insert_ms} ms, peak ${insert_peak} MB"
[ "$insert_ms" -le $((2000 * REAL_SLOWDOWN)) ] || real_fail "Insert log took ${insert_ms} ms"
[ "${REAL_SANITIZED:-0}" = 1 ] || [ "$insert_peak" -lt 300 ] ||
  real_fail "Insert log peaked at ${insert_peak} MB"

time_until_message ctrl+o
viewer_ms=$TOOK_MS
viewer_peak=$(peak_mb)
real_shot log-viewer
real_key Return
real_wait_probe active TForm10 5
real_key Escape
real_wait_probe active TForm1 5
echo "Log viewer of a 64 MiB log: ${viewer_ms} ms, peak ${viewer_peak} MB"
[ "$viewer_ms" -le $((2000 * REAL_SLOWDOWN)) ] || real_fail "the log viewer took ${viewer_ms} ms"
[ "${REAL_SANITIZED:-0}" = 1 ] || [ "$viewer_peak" -lt 300 ] ||
  real_fail "the log viewer peaked at ${viewer_peak} MB"

# The list holds items now: Insert log still reads the file, and fails on a folder.
rm "$LOG"
mkdir "$LOG"
xdotool key ctrl+l
real_wait_probe modal_text "Quorvex could not find or open 'bin/log.ini'" 5
real_key Return
real_wait_probe modal_text 'Quorvex will now be closed' 5
real_key Return
real_wait_end "$QUORVEX_PID" 10
QUORVEX_PID=
[ "$REAL_STATUS" -eq 1 ] || real_fail "after an unreadable log the program ended with $REAL_STATUS"
real_no_findings "$REAL_TMP/quorvex.log"
