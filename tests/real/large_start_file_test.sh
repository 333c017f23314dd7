#!/usr/bin/env bash
# A 64 MiB general.ini of 22 million short lines: the start reads only the seven lines it uses,
# so the start-up is done (the splash shows) within a second of the launch, with little memory.
source "$(dirname "$0")/harness.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Launches the program; TOOK_MS is the time until its start-up is done, PEAK_MB its peak memory.
time_start() {
  local start
  start=$(now_ms)
  real_start_quorvex
  real_wait_probe active TForm8 10
  TOOK_MS=$(($(now_ms) - start))
  PEAK_MB=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$QUORVEX_PID/status")
}

real_start_display
real_make_workdir
time_start
plain_ms=$TOOK_MS
plain_peak=$PEAK_MB
real_wait_ready
real_quit
rm -f "$REAL_PROBE"

# Every line "1": the options all on, Decimal with scientific notation.
head -c $((22369621 * 3)) < <(yes $'1\r') >"$REAL_WORK/bin/general.ini"
time_start
large_ms=$TOOK_MS
large_peak=$PEAK_MB
real_wait_ready
[ "$(real_probe active)" = TForm1 ] || real_fail "not ready"
echo "start: ${plain_ms} ms, peak ${plain_peak} MB; with a 64 MiB general.ini: ${large_ms} ms, peak ${large_peak} MB"
[ "$large_ms" -le $((1000 * REAL_SLOWDOWN)) ] || real_fail "the start with a 64 MiB general.ini took ${large_ms} ms"
[ "$large_peak" -lt $((plain_peak + 20)) ] ||
  real_fail "the start with a 64 MiB general.ini peaked at ${large_peak} MB (${plain_peak} MB without)"
real_quit
