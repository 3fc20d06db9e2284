#!/usr/bin/env bash
# The programs in every terminal Debian packages here, each on an X server
# of its own (Xvfb): per terminal, the picture format logoshow took, the
# share of the logo's edge points shown in the PC's colours, the shown
# picture's aspect (4:3 is 1.33), whether lumidir's keys, Alt keys and a
# click reached it, and whether the terminal's screen came back after each
# program. scripts/terminal_matrix.py does the work.
#   scripts/terminal_matrix.sh [--quick] [--only 'name,...'] [build-dir]
# The full run installs the terminals first (scripts/deps.sh matrix) and
# prints the table; --quick runs the rows of make test (xterm, xterm -ti
# vt340, tmux in xterm, mlterm, the window) and fails when a cell differs
# from what its row expects.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

quick=()
only=()
build=build/default
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=(--quick) ;;
    --only) only=(--only "$2"); shift ;;
    -h|--help) sed -n '2,12s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    -*) echo "terminal_matrix.sh: unknown option $1" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done

for program in logoshow lumidir; do
  [ -x "$build/bin/$program" ] ||
    { echo "terminal_matrix.sh: $build/bin/$program is not built (make build)" >&2; exit 1; }
done

if [ ${#quick[@]} -eq 0 ]; then
  bash "$here/deps.sh" matrix
fi
exec python3 "$here/terminal_matrix.py" "${quick[@]}" "${only[@]}" "$build"
