#!/usr/bin/env bash
# Graph runs against memory: a run of 2^31 - 1 x values, more than this machine lets a window
# keep, is refused at once, before it grows, and the window goes on solving. Then, under an
# address-space limit the budget knows nothing of, a run that outgrows it ends with the
# catalogue's message instead of the allocator's text, keeping the window usable.
source "$(dirname "$0")/harness.sh"

REFUSAL='^The x range holds 2147483647 x values, more than this computer has memory to keep: at most [0-9]+\. See \(Tools/Graph options/Calculations\)$'
rss_mb() { awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$QUORVEX_PID/status"; }

# Solves TEXT as a user does: type, insert, solve.
solve() {
  real_wait_probe focus input
  real_type "$1"
  real_key Return
  real_wait_probe TForm1.input ''
  real_key Return
}

real_start_display
real_make_workdir
sed -i '2s/.*/2147483647\r/' "$REAL_WORK/bin/graph.ini"
real_start_quorvex
real_wait_ready

solve 'x'
real_wait_probe_match TForm1.answer "$REFUSAL" 10
real_shot refused
[ "$(real_probe active)" = TForm1 ] || real_fail "a window other than the main window is active"
rss=$(rss_mb)
echo "after the refused run: ${rss} MB resident"
[ "${REAL_SANITIZED:-0}" = 1 ] || [ "$rss" -lt 300 ] || real_fail "the refused run grew to ${rss} MB"
solve '2+3'
real_wait_probe TForm1.answer '= 5'
base_kb=$(awk '/^VmSize:/ { print $2 }' "/proc/$QUORVEX_PID/status")
real_quit

# An address-space limit cuts a sanitized program short before its first window; the plain
# build alone shows the limit's end.
[ "${REAL_SANITIZED:-0}" = 1 ] && exit 0
rm -f "$REAL_PROBE"
real_make_workdir
sed -i '2s/.*/30000000\r/' "$REAL_WORK/bin/graph.ini"
# 3*10^7 points with their table rows (1.2 GB) fit the budget of any machine with 3 GB, not 600
# MB more address space than the idle window took; the reminder stays away while the run grows.
real_start_quorvex QUORVEX_TEST_REMINDER_MS=600000 prlimit --as=$(((base_kb + 600 * 1024) * 1024))
real_wait_ready 30
solve 'x'
real_wait_probe_match TForm1.answer \
  '^Quorvex ran out of memory after [0-9]+ calculation\(s\): the run ended and keeps them$' 60
real_shot out-of-memory
[ "$(real_probe active)" = TForm1 ] || real_fail "a window other than the main window is active"
grep -q bad_alloc "$REAL_TMP/quorvex.log" && real_fail "the allocator's text reached the output"
solve '2+3'
real_wait_probe TForm1.answer '= 5'
real_quit
