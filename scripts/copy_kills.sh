#!/usr/bin/env bash
# Kills logospin (with the COMMAND.COM it runs) at random moments while it
# copies a picture of 5 to 20 MB over the logo, and counts what each kill
# left: temporary files in the logo folder, and a logo that is none of the
# pictures whole.
#   scripts/copy_kills.sh [build-dir] [kills]
set -euo pipefail
build=${1:-build/default}
kills=${2:-200}
bin=$(cd "$build/bin" && pwd)
command_com=$(cd "$build/drive/C" && pwd)/COMMAND.COM

work=$(mktemp -d)
pgid=
cleanup() {
  if [ -n "$pgid" ]; then kill -KILL -- "-$pgid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

drive=$work/C
logos=$drive/LUMIVENT
mkdir -p "$logos" "$drive/BIN"
cp "$command_com" "$drive/COMMAND.COM"
cp "$bin/logospin" "$drive/BIN/logospin"
sizes=(5 9 14 20)
for i in "${!sizes[@]}"; do
  head -c "$((sizes[i] * 1024 * 1024))" /dev/urandom >"$logos/PIC$i.GIF"
done
cp "$logos/PIC0.GIF" "$logos/LUMIVENT.GIF"
declare -A whole
for f in "$logos"/PIC*.GIF; do whole[$(sha1sum <"$f" | cut -d' ' -f1)]=1; done
expected=$(find "$logos" -mindepth 1 -printf '%f\n' | sort)

# One picker run in a session of its own, so one signal reaches the
# picker and the COMMAND.COM it started.
start_picker() {
  (cd "$drive/BIN" && exec env -i PATH=/usr/bin:/bin LUMI_DISPLAY=headless \
    LUMI_DRIVE_C="$drive" setsid ./logospin >/dev/null 2>&1) &
  pgid=$!
}

# The longest of a few whole runs: the moments to kill at lie within it.
now_ns() { date +%s%N; }
whole_run_ms=1
for _ in 1 2 3; do
  begin=$(now_ns)
  start_picker
  wait "$pgid" || true
  pgid=
  took=$((($(now_ns) - begin) / 1000000))
  [ "$took" -le "$whole_run_ms" ] || whole_run_ms=$took
done

left_temp=0 damaged=0 replaced=0 kept=0
for ((k = 1; k <= kills; k++)); do
  before=$(sha1sum <"$logos/LUMIVENT.GIF" | cut -d' ' -f1)
  # A moment anywhere in a whole run, and a little after its end.
  delay_ms=$((RANDOM * RANDOM % (whole_run_ms * 12 / 10 + 1)))
  start_picker
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL -- "-$pgid" 2>/dev/null || true
  wait "$pgid" 2>/dev/null || true
  # The session's other members end with it; wait until none is left.
  while pgrep -g "$pgid" >/dev/null 2>&1; do sleep 0.01; done
  pgid=
  now=$(find "$logos" -mindepth 1 -printf '%f\n' | sort)
  if [ "$now" != "$expected" ]; then
    left_temp=$((left_temp + 1))
    for f in "$logos"/*; do
      if ! grep -qx "$(basename "$f")" <<<"$expected"; then
        echo "kill $k (at $delay_ms ms) left $(basename "$f"), $(stat -c %s "$f") bytes"
        rm -f "$f"
      fi
    done
  fi
  sum=$(sha1sum <"$logos/LUMIVENT.GIF" | cut -d' ' -f1)
  if [ -z "${whole[$sum]:-}" ]; then
    damaged=$((damaged + 1))
    cp "$logos/PIC0.GIF" "$logos/LUMIVENT.GIF"
  elif [ "$sum" = "$before" ]; then
    kept=$((kept + 1))
  else
    replaced=$((replaced + 1))
  fi
done

echo "kills: $kills (a whole run takes ${whole_run_ms} ms)"
echo "kills that left a temporary file: $left_temp"
echo "kills that left a damaged logo: $damaged"
echo "logo kept: $kept, logo replaced whole: $replaced"
[ "$left_temp" -eq 0 ] && [ "$damaged" -eq 0 ]
