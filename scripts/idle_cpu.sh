#!/usr/bin/env bash
# Processor time of a program that waits for a key in a terminal: each
# runs in a tmux pane of its own (80 x 25) on the bundled drive of a build:
# logoshow with the text logo and with a picture as half blocks, and
# lumidir in its detailed display, where its clock runs; once the screen is
# up, its CPU time and wake-ups are read from /proc over the given seconds.
#   scripts/idle_cpu.sh [build-dir] [seconds]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/idle_common.sh"
build=${1:-build/default}
seconds=${2:-10}
bin=$(cd "$build/bin" && pwd)
drive=$(cd "$build/drive/C" && pwd)
command -v tmux >/dev/null || { echo "idle_cpu.sh: tmux is not installed" >&2; exit 1; }

socket=
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
# Ends the run's tmux server and removes the socket it leaves behind.
stop_server() {
  [ -n "$socket" ] || return 0
  local path
  path=$(tmux_ display -p '#{socket_path}' 2>/dev/null || true)
  tmux_ kill-server 2>/dev/null || true
  if [ -n "$path" ]; then rm -f "$path"; fi
  socket=
}
trap 'stop_server; rm -rf "$work"' EXIT

# measure NAME SETTINGS KEYS PROGRAM ARGUMENT...: one run, one line of
# figures; KEYS (a tmux key name, or empty) is typed once the screen is up.
measure() {
  local name=$1 settings=$2 keys=$3 program=$4
  shift 4
  local args=
  for a in "$@"; do args+=" '$a'"; done
  rm -f "$work/pid"
  cat >"$work/run.sh" <<EOF
for v in \$(env | sed -n 's/^\(LUMI_[A-Z0-9_]*\)=.*/\1/p'); do unset \$v; done
export COMSPEC='C:\\COMMAND.COM' $settings
cd '$drive'
sh -c 'echo \$\$ > "\$0"; exec "\$@"' '$work/pid' '$bin/$program'$args
exec sleep 100000
EOF
  # A server of its own for each run: a new one on an old socket may race its shutdown.
  socket=lumi_idle_$$_$((++runs))
  tmux_ new-session -d -x 80 -y 25 -s idle "sh '$work/run.sh'"
  # Until the program has the full screen (at most 30 s).
  for _ in $(seq 3000); do
    [ -s "$work/pid" ] && [ "$(tmux_ display -p -t idle '#{alternate_on}')" = 1 ] && break
    sleep 0.01
  done
  local pid
  pid=$(cat "$work/pid")
  if [ -n "$keys" ]; then tmux_ send-keys -t idle "$keys"; fi
  sleep 1  # the picture is drawn and the first presents are over
  # What reaches the terminal while the program waits.
  : >"$work/pane.out"
  tmux_ pipe-pane -o -t idle "cat >> '$work/pane.out'"
  local start_cpu start_wall start_wakes end_cpu end_wall end_wakes
  start_wakes=$(wakes "$pid")
  start_cpu=$(cpu_ns "$pid")
  start_wall=$(date +%s%N)
  sleep "$seconds"
  end_cpu=$(cpu_ns "$pid")
  end_wall=$(date +%s%N)
  end_wakes=$(wakes "$pid")
  tmux_ pipe-pane -t idle
  local sent
  sent=$(wc -c <"$work/pane.out")
  tmux_ send-keys -t idle Escape
  stop_server
  awk -v name="$name" -v cpu=$((end_cpu - start_cpu)) -v wall=$((end_wall - start_wall)) \
    -v w=$((end_wakes - start_wakes)) -v sent="$sent" \
    'BEGIN { printf "%-24s %7.2f ms CPU in %5.2f s: %.3f%% of a core, %.0f wake-ups a second, %d bytes sent\n",
             name, cpu / 1e6, wall / 1e9, 100 * cpu / wall, w / (wall / 1e9), sent }'
}

runs=0
measure "text logo (LOGO.LGO)" "" "" logoshow 'LUMIVENT\LOGO.LGO'
measure "picture as half blocks" "LUMI_GRAPHICS=blocks" "" logoshow 'LUMIVENT\LUMIVENT.GIF'
measure "lumidir, its clock" "" Tab lumidir 'C:\LUMIVENT\*.*' 1
