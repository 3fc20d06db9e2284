#!/usr/bin/env bash
# Puts the single-line mutants of tests/mutants.txt one at a time into a copy
# of the tree's files (build/mutants/src), builds the copy incrementally with
# the default preset's settings but no benchmarks (build/mutants/build), runs
# the suite on it and says which mutants a test caught and which survived.
# The working tree itself is never written.
#
#   scripts/mutants.sh                 every mutant of the list
#   scripts/mutants.sh LABEL...        those only (shell patterns: 'del-*')
#   scripts/mutants.sh --list          the labels, one a line
#
# JOBS sets the build's and ctest's parallel jobs (default: all processors),
# MUTANT_TEST_TIMEOUT the seconds a test may take (default 120): a test that
# hangs on a mutant fails, and the mutant counts as caught. Each mutant's
# build and test output is kept in build/mutants/logs/LABEL.log.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=${MUTANTS_LIST:-$root/tests/mutants.txt}
work=$root/build/mutants
src=$work/src
bin=$work/build
logs=$work/logs
jobs=${JOBS:-$(nproc)}
test_timeout=${MUTANT_TEST_TIMEOUT:-120}

die() {
  echo "mutants: $1" >&2
  exit 2
}

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  s=${s%"${s##*[![:space:]]}"}
  printf '%s' "$s"
}

# The list: "mutant LABEL FILE", then "- ORIGINAL LINE", then "+ REPLACEMENT";
# lines starting with # and blank lines between entries are comments.
labels=() files=() originals=() replacements=()
read_list() {
  local line number=0 expect=mutant
  [ -f "$list" ] || die "no list $list"
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    case $expect in
      mutant)
        case $line in
          '' | '#'*) continue ;;
          'mutant '*) ;;
          *) die "$list:$number: expected 'mutant LABEL FILE'" ;;
        esac
        read -r _ label file extra <<<"$line"
        if [ -z "${file-}" ] || [ -n "${extra-}" ]; then
          die "$list:$number: expected 'mutant LABEL FILE'"
        fi
        local known
        for known in "${labels[@]}"; do
          [ "$known" != "$label" ] || die "$list:$number: label $label given twice"
        done
        labels+=("$label")
        files+=("$file")
        expect=original
        ;;
      original)
        [ "${line:0:1}" = "-" ] || die "$list:$number: expected '- ORIGINAL LINE'"
        originals+=("$(trim "${line:1}")")
        expect=replacement
        ;;
      replacement)
        [ "${line:0:1}" = "+" ] || die "$list:$number: expected '+ REPLACEMENT'"
        replacements+=("$(trim "${line:1}")")
        expect=mutant
        ;;
    esac
  done <"$list"
  [ "$expect" = mutant ] || die "$list: the last entry is not complete"
}

# How many lines of FILE read ORIGINAL, leading and trailing blanks aside.
count_lines() {
  ORIGINAL=$2 awk '
    { t = $0; sub(/^[ \t]+/, "", t); sub(/[ \t]+$/, "", t) }
    t == ENVIRON["ORIGINAL"] { n++ }
    END { print n + 0 }' "$1"
}

# FILE with its ORIGINAL line replaced, indented as that line was, on stdout.
mutated() {
  ORIGINAL=$2 REPLACEMENT=$3 awk '
    { t = $0; sub(/^[ \t]+/, "", t); sub(/[ \t]+$/, "", t) }
    t == ENVIRON["ORIGINAL"] { match($0, /^[ \t]*/); print substr($0, 1, RLENGTH) ENVIRON["REPLACEMENT"]; next }
    { print }' "$1"
}

# The copy made like the tree: tracked files and new ones git does not
# ignore. Only files that differ are copied, with a new time, so the
# build after it redoes only what they touch.
sync_copy() {
  mkdir -p "$src"
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    LC_ALL=C sort -z -u >"$work/files"
  local f
  while IFS= read -r -d '' f; do
    [ -f "$root/$f" ] || continue
    if ! cmp -s "$root/$f" "$src/$f"; then
      mkdir -p "$(dirname "$src/$f")"
      rm -f "$src/$f"
      cp "$root/$f" "$src/$f"
    fi
  done <"$work/files"
  # What the tree no longer has goes from the copy too: a folder's glob
  # would still build it.
  (cd "$src" && find . -type f -printf '%P\0' | LC_ALL=C sort -z) |
    LC_ALL=C comm -z -23 - "$work/files" |
    (cd "$src" && xargs -0 -r rm -f)
}

# The copied file a mutant changed is put back as the tree has it.
changed=""
restore() {
  if [ -n "$changed" ]; then
    rm -f "$src/$changed"
    cp "$root/$changed" "$src/$changed"
    changed=""
  fi
}
# The suite runs in a session of its own: what a test left running when it
# failed or took too long (a program it started) is ended with it.
suite_pid=""
end_suite() {
  if [ -n "$suite_pid" ]; then
    kill -KILL -- "-$suite_pid" 2>/dev/null || true
    suite_pid=""
  fi
}
trap 'end_suite; restore' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

build() {
  nice cmake --build "$bin" -j "$jobs" >>"$1" 2>&1
}

# The whole suite; a test that fails or takes too long fails it. The first
# failing test's name and how it failed go to the file failed_test.
suite() {
  local status=0
  (cd "$bin" && exec setsid nice ctest -j "$jobs" --timeout "$test_timeout" --no-tests=error \
    --stop-on-failure) >>"$1" 2>&1 &
  suite_pid=$!
  wait "$suite_pid" || status=$?
  end_suite
  sed -n '/The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \([^ ]*\).* (\(.*\))$/\1 (\2)/p' "$1" |
    head -n 1 >"$work/failed_test"
  return "$status"
}

read_list
if [ "${1-}" = "--list" ]; then
  printf '%s\n' "${labels[@]}"
  exit 0
fi

# The mutants asked for, in the list's order.
chosen=()
if [ $# -eq 0 ]; then
  chosen=("${!labels[@]}")
else
  for pattern in "$@"; do
    found=0
    for i in "${!labels[@]}"; do
      # shellcheck disable=SC2254 # the pattern is meant to match as one
      case ${labels[$i]} in $pattern) found=1 ;; esac
    done
    [ $found -eq 1 ] || die "no mutant labelled $pattern (scripts/mutants.sh --list)"
  done
  for i in "${!labels[@]}"; do
    for pattern in "$@"; do
      # shellcheck disable=SC2254
      case ${labels[$i]} in $pattern)
        chosen+=("$i")
        break
        ;;
      esac
    done
  done
fi

mkdir -p "$logs"
sync_copy
echo "mutants: building the copy in $bin"
cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMI_WERROR=ON \
  -DLUMI_TESTS=ON -DLUMI_BENCH=OFF -DLUMI_TEST_TIMEOUT="$test_timeout" >"$logs/baseline.log" 2>&1 ||
  die "the copy does not configure: $logs/baseline.log"
build "$logs/baseline.log" || die "the copy does not build: $logs/baseline.log"
echo "mutants: the suite without a mutant"
suite "$logs/baseline.log" || die "the suite fails without a mutant: $logs/baseline.log"

caught=0 survived=0 stale=0 unbuilt=0
results=()
report() {
  results+=("$(printf '%-9s %-38s %s' "$1" "$2" "$3")")
  printf '%-9s %-38s %s\n' "$1" "$2" "$3"
}
for i in "${chosen[@]}"; do
  label=${labels[$i]} file=${files[$i]}
  log=$logs/$label.log
  : >"$log"
  if [ ! -f "$src/$file" ]; then
    stale=$((stale + 1))
    report stale "$label" "no file $file"
    continue
  fi
  matches=$(count_lines "$src/$file" "${originals[$i]}")
  if [ "$matches" -ne 1 ]; then
    stale=$((stale + 1))
    report stale "$label" "$matches lines of $file read: ${originals[$i]}"
    continue
  fi
  if [ "${originals[$i]}" = "${replacements[$i]}" ]; then
    stale=$((stale + 1))
    report stale "$label" "the replacement is the line itself"
    continue
  fi
  start=$SECONDS
  mutated "$src/$file" "${originals[$i]}" "${replacements[$i]}" >"$work/mutant"
  changed=$file
  rm -f "$src/$file"
  cp "$work/mutant" "$src/$file"
  if ! build "$log"; then
    unbuilt=$((unbuilt + 1))
    report unbuilt "$label" "does not build: $log"
  elif suite "$log"; then
    survived=$((survived + 1))
    report SURVIVED "$label" "$file, $((SECONDS - start)) s"
  else
    caught=$((caught + 1))
    report caught "$label" "$(cat "$work/failed_test"), $((SECONDS - start)) s"
  fi
  restore
done

echo
echo "mutants of ${list#"$root"/}:"
printf '%s\n' "${results[@]}"
echo "mutants: ${#chosen[@]} run: $caught caught, $survived survived, $stale stale, $unbuilt did not build"
[ $((survived + stale + unbuilt)) -eq 0 ]
