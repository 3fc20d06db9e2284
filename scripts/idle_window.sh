#!/usr/bin/env bash
# Processor time of a program that waits for a key in a window: logoshow
# runs with LUMI_DISPLAY=window on an X server of its own (Xvfb) on the
# bundled drive of a build, once with the text logo and once with a
# picture; once the window is up, its CPU time (and the server's, which
# draws what it is sent) is read from /proc over the given seconds.
# The same figures for the terminal: scripts/idle_cpu.sh.
#   scripts/idle_window.sh [build-dir] [seconds]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/idle_common.sh"
build=${1:-build/default}
seconds=${2:-10}
bin=$(cd "$build/bin" && pwd)
drive=$(cd "$build/drive/C" && pwd)
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idle_window.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
server=
program=
stop() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap stop EXIT

# The server writes the display it took once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 3000); do [ -s "$work/display" ] && break; sleep 0.01; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# measure NAME FILE: one run, one line of figures.
measure() {
  local name=$1 file=$2
  (
    for v in $(env | sed -n 's/^\(LUMI_[A-Z0-9_]*\)=.*/\1/p'); do unset "$v"; done
    cd "$drive"
    COMSPEC='C:\COMMAND.COM' LUMI_DISPLAY=window SDL_AUDIODRIVER=dummy \
      exec setsid "$bin/logoshow" "$file" </dev/null >/dev/null 2>&1
  ) &
  program=$!
  xdotool search --sync --name '^LOGOSHOW$' >/dev/null
  sleep 1  # the screen is drawn and the first presents are over
  local p0 s0 w0 t0 p1 s1 w1 t1
  w0=$(wakes "$program"); p0=$(cpu_ns "$program"); s0=$(cpu_ns "$server"); t0=$(date +%s%N)
  sleep "$seconds"
  p1=$(cpu_ns "$program"); s1=$(cpu_ns "$server"); t1=$(date +%s%N); w1=$(wakes "$program")
  kill "$program"; wait "$program" 2>/dev/null || true; program=
  awk -v name="$name" -v cpu=$((p1 - p0)) -v xcpu=$((s1 - s0)) -v wall=$((t1 - t0)) \
    -v w=$((w1 - w0)) \
    'BEGIN { printf "%-24s %7.2f ms CPU in %5.2f s: %.3f%% of a core, %.0f wake-ups a second; X server %.3f%%\n",
             name, cpu / 1e6, wall / 1e9, 100 * cpu / wall, w / (wall / 1e9), 100 * xcpu / wall }'
}

measure "text logo (LOGO.LGO)" 'LUMIVENT\LOGO.LGO'
measure "picture in the window" 'LUMIVENT\LUMIVENT.GIF'
