#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy) over our own sources as the default
# preset compiles them, in parallel; any finding fails.
#   scripts/tidy.sh [FILE...]   (no file: every source of the programs and
#   the platform; a header is linted through the source of its name)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
jobs=${JOBS:-$(nproc)}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no $build/compile_commands.json (cmake --preset default)" >&2
  exit 1
fi

# The sources the build compiles, relative to the checkout.
mapfile -t built < <(sed -n "s|^ *\"file\": \"$PWD/\(.*\)\",\{0,1\}\$|\1|p" "$build/compile_commands.json")
own='^(pc|dos|host|display|textscreen|browser|logoview|logopick|shell|tools)/.*\.cpp$'
is_own_built() {
  [[ $1 =~ $own ]] || return 1
  local b
  for b in "${built[@]}"; do [ "$b" = "$1" ] && return 0; done
  return 1
}
files=()
if [ $# -eq 0 ]; then
  for f in "${built[@]}"; do
    if [[ $f =~ $own ]]; then files+=("$f"); fi
  done
else
  for f in "$@"; do
    case $f in *.cpp | *.h) ;; *) continue ;; esac
    source=${f%.h}
    source=${source%.cpp}.cpp
    if is_own_built "$source"; then
      files+=("$source")
    else
      echo "tidy.sh: $f skipped: $source is not a source of the programs or the platform that the build compiles" >&2
    fi
  done
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy.sh: nothing to lint"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)

# One clang-tidy per source: each prints its findings as it ends, so theirs
# do not interleave. The count of warnings clang itself suppressed is noise.
if printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v '^[0-9]* warnings\{0,1\} generated\.$' || true; }; then
  echo "tidy.sh: clean (sources linted: ${#files[@]})"
else
  echo "tidy.sh: findings above (sources linted: ${#files[@]})" >&2
  exit 1
fi
