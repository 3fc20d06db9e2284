#!/usr/bin/env bash
# Prints, for each picture of the viewer's benchmark corpus, how many times
# faster decode + EGA drawing is than giflib's decode (DGifSlurp) of the same
# file: the median over repetitions of the vs_giflib rows, which time both in
# turn within every iteration. Given a second build folder (the code before
# a change), each row runs in both, one after the other, side by side.
#   scripts/logoview_ratios.sh [build-dir] [before-build-dir] [filter]
set -euo pipefail
after=${1:-build/default}
before=${2:-}
filter=${3:-vs_giflib/}
repetitions=${REPETITIONS:-5}
min_time=${MIN_TIME:-0.2}

# The median x_giflib of one row in one build.
ratio() {
  "$1/bench/logoview_bench" --benchmark_filter="^$2\$" \
    --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { for (i = 1; i <= NF; ++i) if ($i ~ /^x_giflib=/) { sub("x_giflib=", "", $i); print $i } }'
}

rows=$("$after/bench/logoview_bench" --benchmark_list_tests --benchmark_filter="$filter" | grep '^vs_giflib/')
if [ -n "$before" ]; then
  printf '%-34s %10s %10s\n' picture before after
else
  printf '%-34s %10s\n' picture x_giflib
fi
for row in $rows; do
  name=${row#vs_giflib/}
  if [ -n "$before" ]; then
    old=$(ratio "$before" "$row")
    new=$(ratio "$after" "$row")
    printf '%-34s %10s %10s\n' "$name" "$old" "$new"
  else
    printf '%-34s %10s\n' "$name" "$(ratio "$after" "$row")"
  fi
done
