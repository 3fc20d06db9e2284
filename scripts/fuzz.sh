#!/usr/bin/env bash
# Runs every fuzz target of a LUMI_FUZZ build for a share of one total time,
# JOBS targets at a time, each in its own process with its own seeds: the
# reader's in fuzz/corpus, the spill chain's in fuzz/spill_corpus, every
# other target's in fuzz/NAME_corpus. New inputs go to BUILD/corpus/NAME,
# a failing input to BUILD/NAME-crash-... (or -timeout-, -leak-).
#   scripts/fuzz.sh BUILD TOTAL_SECONDS JOBS
# Prints each target's input count and result; fails when any target does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
total=$2
jobs=$3
targets=(gif_reader gif_spill term_input term_text key_script settings screen_dump dos_names
  dos_path shell)

# Rounds of JOBS targets share the time, so the whole run takes about TOTAL.
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
seconds=$((total / rounds))
[ "$seconds" -ge 1 ] || seconds=1

seeds_of() {
  case $1 in
    gif_reader) echo fuzz/corpus ;;
    gif_spill) echo fuzz/spill_corpus ;;
    *) echo "fuzz/$1_corpus" ;;
  esac
}

run_one() {
  local name=$1 seconds=$2 build=$3 seeds
  seeds=$(seeds_of "$name")
  mkdir -p "$build/corpus/$name"
  if "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/$name-" "$build/corpus/$name" "$seeds" >"$build/$name.log" 2>&1; then
    result=clean
  else
    result="FAILED (see $build/$name.log)"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log")
  printf '%-12s %10s inputs in %ss: %s\n' "$name" "${runs:-?}" "$seconds" "$result"
  [ "$result" = clean ]
}
export -f run_one seeds_of

echo "fuzz.sh: ${#targets[@]} targets, $jobs at a time, ${seconds}s each"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
