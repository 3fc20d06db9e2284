#!/usr/bin/env bash
# Shows the three programs, each after a line that says what comes and which
# key ends it: the bundled logo, the text logo, logospin and the logo it
# picked, lumidir. They run on a fresh copy of the build's drive C, removed
# at the end (also after Ctrl-C), so the build's own logo stays as built.
# Builds only the programs and the drive. In a terminal each step waits for
# a key; with no terminal on standard input it goes straight on.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-$(nproc)}" \
  --target logoshow logospin lumidir lumi_command lumi_sample_logos
bin=$root/build/default/bin

work=$(mktemp -d -t lumivent-demo.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
cp -R "$root/build/default/drive/C" "$work/C"
export LUMI_DRIVE_C=$work/C
# The picker's listing goes into the copy as well, not beside the program.
export LTMP="C:\\"
cd "$work/C"

# One line on what comes next; in a terminal, a key to go on.
step() {
  printf '%s\n' "$1"
  if [ -t 0 ]; then
    read -r -s -n 1 -p '  (press a key to start it)' || true
    printf '\n'
  fi
}

step "1/5 logoshow: the bundled logo, C:\\LUMIVENT\\LUMIVENT.GIF (any key or a click ends it)"
"$bin/logoshow"
step "2/5 logoshow: the text logo, C:\\LUMIVENT\\LOGO.LGO (any key or a click ends it)"
"$bin/logoshow" 'C:\LUMIVENT\LOGO.LGO'
step "3/5 logospin: picks another picture of C:\\LUMIVENT as the logo (ends by itself)"
"$bin/logospin"
step "4/5 logoshow: the logo logospin picked (any key or a click ends it)"
"$bin/logoshow"
step "5/5 lumidir: C:\\LUMIVENT in a blue box (arrows, PgUp/PgDn, Tab, F2 help; Esc ends it)"
"$bin/lumidir" 'C:\LUMIVENT\*.*' 1

printf '%s\n' "The same programs run in a window of their own (a PC's screen, with its" \
  "tones) with LUMI_DISPLAY=window, e.g.:" \
  "  cd build/default/drive/C && LUMI_DISPLAY=window ../../bin/lumidir 'C:\\LUMIVENT\\*.*' 1"
