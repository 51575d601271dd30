#!/usr/bin/env bash
# Starts and quits the program many times while a sound server runs, each time
# after its start sound has begun or ended, and counts the runs that did not
# end by themselves with 0 (an abort at exit, a hang). The server is a private
# PulseAudio with a null sink; what it was played is recorded, so that the
# summary shows the sounds arrived.
#
#   scripts/quit-after-sounds.sh [runs=300] [parallel=4] [executable=build/app/quordvd]
#
# Each run is a portable install offscreen that quits on its own a while
# after its first paint (QUORDVD_EXIT_AFTER_FIRST_PAINT, 0 to 1.5 s), so the
# quit falls before, during and after the sound. Several run at once: a busy
# machine is where the exit's timing varies most.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
parallel=${2:-4}
exe=$(realpath "${3:-build/app/quordvd}")
for tool in pulseaudio parec python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=
recorder_pid=
cleanup() {
  [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/pulse"
HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" XDG_CONFIG_HOME="$work/pulse" XDG_STATE_HOME="$work/pulse" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=test" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
[ -S "$work/pulse/native" ] || { echo "the sound server did not start" >&2; exit 2; }
export PULSE_SERVER="unix:$work/pulse/native"
parec -d test.monitor --raw --format=s16le --channels=1 --rate=8000 >"$work/heard.raw" &
recorder_pid=$!

# One folder per slot, filled by the program's own first start.
for slot in $(seq 0 $((parallel - 1))); do
  mkdir "$work/slot$slot"
  cp "$exe" "$work/slot$slot/quordvd"
  cp resources/settings.aef "$work/slot$slot/"
done

export work
export QT_QPA_PLATFORM=offscreen
one() {
  local run=$1 slot=$2
  local delay=$(( (run * 97) % 1500 ))
  local status=0
  (cd "$work/slot$slot" && QUORDVD_EXIT_AFTER_FIRST_PAINT=$delay timeout 60 ./quordvd >/dev/null 2>"$work/err.$run") \
    || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run $run (quit $delay ms after the first paint): exit status $status $(grep -m1 -i 'assert' "$work/err.$run" || true)"
  fi
}
export -f one

# Slots are taken in turn, so no two runs share a folder at once.
failed=$(seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'run={}; sem=$((run % '"$parallel"')); exec 9>"$work/slot$sem.lock"; flock 9; one "$run" "$sem"' \
  | tee /dev/stderr | wc -l)

kill "$recorder_pid" 2>/dev/null || true
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=
peak=$(python3 -c '
import array, sys
a = array.array("h"); data = open(sys.argv[1], "rb").read(); a.frombytes(data[: len(data) // 2 * 2])
print(max((abs(v) for v in a), default=0))' "$work/heard.raw")

echo "$runs quits after sounds, $parallel at a time: $failed did not end by themselves with 0 (loudest sample heard: $peak of 32768)"
[ "$failed" -eq 0 ] && [ "$peak" -ge 100 ]
