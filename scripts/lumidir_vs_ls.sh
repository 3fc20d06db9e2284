#!/usr/bin/env bash
# lumidir next to ls -l and find on two folders of 32767 files, timed by
# hyperfine in rounds that take turns: file00001.txt .. file32767.txt, and long mixed
# names (accented ones composed and decomposed, five extensions, plain names
# of an alias's form among them). lumidir runs headless: the scan, Alt-N
# (sort by name), Ctrl-End, Esc. Prints the ratios lumidir/ls and
# lumidir/find of the medians; with a second build, its lumidir runs in the
# same hyperfine runs and its ratios are printed too.
#   scripts/lumidir_vs_ls.sh [build-dir] [other-build-dir] [runs]
set -euo pipefail
build=${1:-build/default}
other=${2:-}
runs=${3:-30}
command -v hyperfine >/dev/null || { echo "lumidir_vs_ls.sh: hyperfine is not installed" >&2; exit 1; }
lumidir=$(cd "$build/bin" && pwd)/lumidir
[ -x "$lumidir" ] || { echo "lumidir_vs_ls.sh: no $lumidir" >&2; exit 1; }
other_lumidir=
if [ -n "$other" ]; then
  other_lumidir=$(cd "$other/bin" && pwd)/lumidir
  [ -x "$other_lumidir" ] || { echo "lumidir_vs_ls.sh: no $other_lumidir" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Empty files of the given names (one a line) in a new folder.
make_folder() {
  mkdir "$1"
  (cd "$1" && tr '\n' '\0' | xargs -0 touch --)
}

numbered_names() {
  local i
  for ((i = 1; i <= 32767; i++)); do printf 'file%05d.txt\n' "$i"; done
}

# The names of MixedFiles in tests/support/big_folder_names.h.
mixed_names() {
  local words=("my-company-logo" "Report final" "datafile"
    $'\xC3\x9Cn\xC3\xAFc\xC3\xB6d\xC3\xA9' $'r\xC3\xA9sum\xC3\xA9' "photo"
    $'U\xCC\x88bersicht der Logos' "a b")
  local extensions=(".gif" ".jpeg" ".txt" "" ".tar.gz")
  local i sep
  for ((i = 1; i <= 32767; i++)); do
    if ((i % 101 == 0)); then
      printf 'PHOT~%d.JPE\n' $((i / 101))
    else
      if ((i % 3 == 0)); then sep=" "; else sep="_"; fi
      printf '%s%s%d%s\n' "${words[i % 8]}" "$sep" "$i" "${extensions[i % 5]}"
    fi
  done
}

numbered_names | make_folder "$work/numbered"
mixed_names | make_folder "$work/mixed"
for f in numbered mixed; do
  count=$(find "$work/$f" -mindepth 1 | wc -l)
  [ "$count" -eq 32767 ] || { echo "lumidir_vs_ls.sh: $f has $count files" >&2; exit 1; }
done

# The program sees only the settings of this run.
for v in $(env | sed -n 's/^\(LUMI_[A-Z0-9_]*\)=.*/\1/p'); do unset "$v"; done
export LUMI_DISPLAY=headless LUMI_KEYS='Alt-N Ctrl-End Esc'

# The commands take turns: the runs are split into rounds of a few runs of
# each command, so a change of the machine's load falls on all of them.
rounds=${ROUNDS:-6}
per_round=$(( (runs + rounds - 1) / rounds ))
[ "$per_round" -ge 2 ] || per_round=2

# median COMMAND-NAME CSV...: the median over the rounds of one command's
# median seconds.
median() {
  local name=$1
  shift
  awk -F, -v name="$name" 'FNR > 1 && $1 == name { print $4 }' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

for f in numbered mixed; do
  folder=$work/$f
  export LUMI_DRIVE_C=$folder
  # Once, so a lumidir that fails is not timed.
  "$lumidir" 'C:\*.*' 1 >/dev/null || { echo "lumidir_vs_ls.sh: lumidir failed on $f" >&2; exit 1; }
  # Without a shell (-N), the commands split at blanks as a shell would.
  commands=(-n lumidir "$lumidir 'C:\\*.*' 1")
  if [ -n "$other_lumidir" ]; then commands+=(-n other "$other_lumidir 'C:\\*.*' 1"); fi
  commands+=(-n ls "ls -l $folder" -n find "find $folder -printf '%s %T@\\n'")
  echo "== $f: 32767 files, $rounds rounds of $per_round runs of each command"
  csvs=()
  for ((r = 1; r <= rounds; r++)); do
    hyperfine -N --style none --warmup 1 --runs "$per_round" --export-csv "$work/$f.$r.csv" \
      "${commands[@]}" >/dev/null
    csvs+=("$work/$f.$r.csv")
  done
  awk -v l="$(median lumidir "${csvs[@]}")" -v o="$(median other "${csvs[@]}")" \
    -v ls="$(median ls "${csvs[@]}")" -v find="$(median find "${csvs[@]}")" -v f="$f" 'BEGIN {
      printf "%s: lumidir %.1f ms, ls -l %.1f ms, find %.1f ms\n", f, l * 1000, ls * 1000, find * 1000
      printf "%s: lumidir/ls %.2fx, lumidir/find %.2fx\n", f, l / ls, l / find
      if (o != "") printf "%s: other lumidir %.1f ms: other/ls %.2fx, other/find %.2fx, lumidir/other %.2fx\n", f, o * 1000, o / ls, o / find, l / o
    }'
done
