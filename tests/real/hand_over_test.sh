#!/usr/bin/env bash
# Starts on one folder settle on one window: two starts at once leave one window and a
# hand-over, again and again; a folder named with bytes that are no UTF-8 hands over too; and
# another user of the machine can neither block the hand-over nor answer for the window.
source "$(dirname "$0")/harness.sh"

real_start_display
unset XDG_RUNTIME_DIR
# The shared temporary folder that the sockets fall back to without a runtime folder.
shared=$REAL_TMP/shared-tmp
mkdir -p "$shared"
chmod 1777 "$shared"
export TMPDIR=$shared
# Twenty double starts; fewer keep a sanitized run within its time.
rounds=$((20 / REAL_SLOWDOWN))

# Starts a program in folder $1 with probe and log named $2; its pid in $!.
start_in() {
  REAL_WORK=$1 real_launch "$REAL_TMP/$2-probe.txt" "$REAL_TMP/$2.log"
}
alive() { kill -0 "$1" 2>/dev/null; }
# Waits up to $2 s for probe $1 to hold key $3 with value $4.
probe_is() { grep -qx "$2=$3" "$REAL_TMP/$1-probe.txt" 2>/dev/null; }
wait_probe() {
  local name=$1 key=$2 value=$3 timeout=$4 waited=0
  until probe_is "$name" "$key" "$value"; do
    waited=$((waited + 1))
    [ "$waited" -le $((timeout * 10)) ] || real_fail "$name: waited ${timeout}s for $key=$value"
    sleep 0.1
  done
}

# Two starts at once on a fresh folder: one window stays, the other start hands over and ends
# with status 0, and nobody shows the "already open" message.
for ((round = 1; round <= rounds; round++)); do
  folder=$REAL_TMP/race-$round
  mkdir -p "$folder/bin"
  cp "$QUORVEX_DEFAULT_BIN"/*.ini "$folder/bin/"
  printf '1\r\n' >"$folder/bin/other.ini"
  start_in "$folder" "a$round"
  a=$!
  start_in "$folder" "b$round"
  b=$!
  REAL_PIDS+=("$a" "$b")
  waited=0
  until ! alive "$a" || ! alive "$b"; do
    waited=$((waited + 1))
    [ "$waited" -le $((30 * 10 * REAL_SLOWDOWN)) ] || real_fail "round $round: two windows stay"
    sleep 0.1
  done
  if alive "$a"; then window=a; window_pid=$a; loser=$b; else window=b; window_pid=$b; loser=$a; fi
  real_wait_end "$loser" 5
  [ "$REAL_STATUS" -eq 0 ] || {
    cat "$REAL_TMP"/[ab]"$round".log >&2
    real_fail "round $round: the start that handed over ended with status $REAL_STATUS"
  }
  wait_probe "$window$round" active TForm1 $((20 * REAL_SLOWDOWN))
  sleep 0.3
  alive "$window_pid" || real_fail "round $round: no window stayed"
  kill "$window_pid"
  real_wait_end "$window_pid" 10
done
echo "$rounds double starts: one window each"

# A folder named with Latin-1 bytes: the second start hands over and ends at once.
latin=$REAL_TMP/$'caf\xe9'
mkdir -p "$latin/bin"
cp "$QUORVEX_DEFAULT_BIN"/*.ini "$latin/bin/"
printf '1\r\n' >"$latin/bin/other.ini"
start_in "$latin" latin-first
first=$!
REAL_PIDS+=("$first")
wait_probe latin-first active TForm1 $((20 * REAL_SLOWDOWN))
start_in "$latin" latin-second
second=$!
real_wait_end "$second" $((10 * REAL_SLOWDOWN))
[ "$REAL_STATUS" -eq 0 ] || real_fail "the second start on a non-UTF-8 folder ended with $REAL_STATUS"
grep -q 'already open' "$REAL_TMP/latin-second.log" && real_fail "the second start said in use"
alive "$first" || real_fail "the first window on the non-UTF-8 folder ended"
kill "$first"
real_wait_end "$first" 10

# Another user squats the fallback folder's name with a folder of their own, holding a socket
# at this folder's socket name that answers every hand-over. The starts pass it over.
# The system's Python, which the other user can run (a user's own may lie in root's home).
python=/usr/bin/python3
if [ "$(id -u)" -ne 0 ] || ! command -v useradd >/dev/null || ! command -v setpriv >/dev/null ||
  [ ! -x "$python" ]; then
  echo "skipped the second user: that needs root, useradd, setpriv and $python"
  exit 0
fi
other=qvx$$
useradd --no-create-home --system --shell /usr/sbin/nologin "$other" ||
  { echo "skipped the second user: useradd failed"; exit 0; }
listener=
# The user goes once nothing of theirs runs, whatever the test's outcome.
remove_other() {
  local status=$?
  set +e
  [ -n "$listener" ] && kill "$listener" 2>/dev/null && wait "$listener" 2>/dev/null
  userdel "$other" 2>/dev/null
  (exit "$status")
  real_cleanup
}
trap remove_other EXIT
# A shared folder as a fresh /tmp, which the other user reaches first.
chmod 755 "$REAL_TMP"
shared=$REAL_TMP/shared-tmp-2
mkdir -p "$shared"
chmod 1777 "$shared"
export TMPDIR=$shared
squat=$shared/quorvex-$(id -u)
mkdir -p "$REAL_WORK"
socket_name=quorvex-$("$python" -c 'import hashlib, os, sys
print(hashlib.sha256(os.fsencode(os.path.realpath(sys.argv[1]))).hexdigest()[:32])' "$REAL_WORK")
answered=$REAL_TMP/squatter-answered
: >"$answered"
chmod 666 "$answered"
as_other() { setpriv --reuid="$(id -u "$other")" --regid="$(id -g "$other")" --clear-groups "$@"; }
# Started straight (not through the function), so that its pid is the listener's own.
setpriv --reuid="$(id -u "$other")" --regid="$(id -g "$other")" --clear-groups \
  "$python" - "$squat" "$socket_name" "$answered" <<'PYTHON' &
import os, socket, sys
squat, name, answered = sys.argv[1:]
os.mkdir(squat, 0o755)
path = os.path.join(squat, name)
server = socket.socket(socket.AF_UNIX)
server.bind(path)
os.chmod(path, 0o777)
server.listen(16)
while True:
    connection, _ = server.accept()
    with open(answered, "a") as log:
        log.write("answered\n")
    connection.recv(512)
    connection.sendall(b"ok\n")
    connection.close()
PYTHON
listener=$!
waited=0
until [ -S "$squat/$socket_name" ]; do
  waited=$((waited + 1))
  [ "$waited" -le 50 ] || real_fail "the other user's listener did not start"
  sleep 0.1
done
# Their empty file at the next name is passed over too.
as_other touch "$squat-1"

real_start_quorvex
real_wait_ready $((20 * REAL_SLOWDOWN))
[ -S "$squat-2/$socket_name" ] || {
  ls -laR "$shared" >&2
  real_fail "the window's socket is not in a folder of its own"
}
real_start_second_quorvex
real_wait_end "$REAL_SECOND_PID" $((10 * REAL_SLOWDOWN))
[ "$REAL_STATUS" -eq 0 ] || real_fail "the second start did not hand over: status $REAL_STATUS"
real_alive
[ ! -s "$answered" ] || real_fail "the other user's socket was asked"
real_quit
