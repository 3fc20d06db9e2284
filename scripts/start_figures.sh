#!/usr/bin/env bash
# The start-up figures of a build, each as a ratio from one run: hyperfine
# runs the commands of a row in turns (-N, no shell), medians compared.
# Given a second build folder (the code before a change), its programs run
# in the same rounds, side by side.
#   scripts/start_figures.sh [build-dir] [before-build-dir]
set -euo pipefail
after=${1:-build/default}
before=${2:-}
runs=${RUNS:-200}
after=$(realpath "$after")
[ -n "$before" ] && before=$(realpath "$before")
command -v hyperfine >/dev/null || { echo "start_figures.sh: hyperfine is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The reference: an empty C++ program that links only the C and C++ libraries.
printf '#include <string>\nint main(int argc, char**) { return std::string(argc, 0).size() > 9; }\n' \
  > "$work/empty.cpp"
c++ -O2 -o "$work/empty" "$work/empty.cpp" -Wl,--no-as-needed -lstdc++

# median NAME: the median seconds hyperfine measured for the command NAME.
median() { awk -F, -v n="$1" '$1 == n { print $4 }' "$work/run.csv"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f ms", s * 1000 }'; }

builds=("$after")
[ -n "$before" ] && builds=("$before" "$after")

# Start-up, headless, ended by the first key: each build's logoshow against
# the empty program (the settings are hyperfine's own environment, so no
# command pays for an env in front of it).
commands=(-n empty "$work/empty")
for b in "${builds[@]}"; do
  commands+=(-n "$b" "$b/bin/logoshow")
done
LUMI_DISPLAY=headless LUMI_KEYS=Enter hyperfine -N --style none --warmup 20 --runs "$runs" \
  --export-csv "$work/run.csv" "${commands[@]}" >/dev/null
empty=$(median empty)
echo "start-up, headless, exit at once (empty C++ program $(ms "$empty")):"
for b in "${builds[@]}"; do
  t=$(median "$b")
  printf '  %-40s %10s  %sx the empty program\n' "$b" "$(ms "$t")" "$(ratio "$t" "$empty")"
done

# The libraries the loader maps before main, in a terminal as anywhere.
echo "libraries loaded at start (ldd):"
for b in "${builds[@]}"; do
  printf '  %-40s %4d libraries, %d of them SDL2 or X11\n' "$b" \
    "$(ldd "$b/bin/logoshow" | grep -c '=>')" "$(ldd "$b/bin/logoshow" | grep -ci 'sdl2\|x11')"
done

# Start to picture in a terminal (bench/start_to_picture on a pseudo-terminal
# of 80 x 25 cells), sixel and symbols, the bundled logo and a 1600 x 1200
# photo, each build's logoshow and chafa at the same size in turns.
timer=$after/bench/start_to_picture
logo=$after/drive/C/LUMIVENT/LUMIVENT.GIF
convert -seed 1 -size 1600x1200 plasma:fractal -colors 16 "GIF87:$work/photo.gif"
rounds=${ROUNDS:-15}
median_of() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] / 1000 }'; }
echo "start to picture in a terminal, median of $rounds turns (ms, and x chafa):"
for picture in logo photo; do
  file=$logo
  [ "$picture" = photo ] && file=$work/photo.gif
  for format in sixel symbols; do
    end=--text chafa_format=symbols
    [ "$format" = sixel ] && end=--sixel chafa_format=sixels
    : > "$work/chafa.times"
    for b in "${builds[@]}"; do : > "$work/$(echo "$b" | tr / _).times"; done
    for ((r = 0; r < rounds; ++r)); do
      for b in "${builds[@]}"; do
        env TERM=xterm-256color COLORTERM=truecolor LUMI_GRAPHICS=$format \
          "$timer" "$end" "$b/bin/logoshow" "$file" >> "$work/$(echo "$b" | tr / _).times"
      done
      env TERM=xterm-256color COLORTERM=truecolor "$timer" --exit chafa -f "$chafa_format" \
        -s 80x25 "$file" >> "$work/chafa.times"
    done
    c=$(median_of "$work/chafa.times")
    line=$(printf '  %-6s %-8s chafa %6.1f' "$picture" "$format" "$c")
    for b in "${builds[@]}"; do
      t=$(median_of "$work/$(echo "$b" | tr / _).times")
      line+=$(printf ' | %s %6.1f (%sx)' "$b" "$t" "$(ratio "$t" "$c")")
    done
    echo "$line"
  done
done

# The plane copy after drawing, against a plain copy of the memory it reads.
if [ -x "$after/bench/logoview_bench" ]; then
  "$after/bench/logoview_bench" --benchmark_filter='PlaneCopy|PlainCopy' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { t[$1] = $2 }
         END {
           plain = t["BM_PlainCopy/4_median"]
           printf "plane copy: byte loop %.1f us, block %.1f us, plain copy %.1f us: %.2fx the plain copy\n",
             t["BM_PlaneCopyByteLoop_median"], t["BM_PlaneCopy_median"], plain, t["BM_PlaneCopy_median"] / plain
         }'
fi
