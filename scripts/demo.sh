#!/usr/bin/env bash
# Runs the programs on the bundled drive C of a build: the picker rotates
# the logo, the viewer shows it, the browser lists the logo folder.
set -euo pipefail
build=${1:-build/default}
bin=$(cd "$build/bin" && pwd)
drive=$(cd "$build/drive/C" && pwd)
cd "$drive"
echo "logospin: picking another logo in C:\\LUMIVENT"
"$bin/logospin"
echo "logoshow: showing C:\\LUMIVENT\\LUMIVENT.GIF (any key or click ends it)"
"$bin/logoshow"
if [ -x "$bin/lumidir" ]; then
  echo "lumidir: browsing C:\\LUMIVENT in a blue box (arrows, PgUp/PgDn, TAB, F2 help, Esc leaves)"
  "$bin/lumidir" 'C:\LUMIVENT\*.*' 1
fi
