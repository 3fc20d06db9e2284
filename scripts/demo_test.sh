#!/usr/bin/env bash
# Runs the demo with no terminal, each program headless and ended by a
# scripted key, then the README's headless example as it is written, and
# fails when the demo did not run all five steps or left its copy of the
# drive behind, the example wrote no picture where it says, or either
# changed the build's drive C.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
drive=$root/build/default/drive/C

hashes() {
  (cd "$drive" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}
if [ ! -d "$drive" ]; then
  echo "demo_test: no $drive: build first" >&2
  exit 1
fi

tmp=$(mktemp -d -t demo-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/scratch"
before=$(hashes)

status=0
TMPDIR=$tmp/scratch LUMI_DISPLAY=headless LUMI_KEYS=Esc \
  bash "$root/scripts/demo.sh" </dev/null >"$tmp/log" 2>&1 || status=$?

fail() {
  echo "demo_test: $1" >&2
  sed 's/^/  | /' "$tmp/log" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "the demo ended with exit code $status"
for n in 1 2 3 4 5; do
  grep -q "^$n/5 " "$tmp/log" || fail "step $n/5 was not announced"
done
grep -q "LUMI_DISPLAY=window" "$tmp/log" || fail "the demo does not say how to run the programs in a window"
[ -z "$(ls -A "$tmp/scratch")" ] || fail "the demo left its copy of the drive behind"

# The README's example: its indented lines after "A headless example", run
# from the checkout; it says its picture lands in build/default.
example=$(awk '/^A headless example/ { found = 1; next }
  found && /^    / { sub(/^    /, ""); print; code = 1; next }
  code { exit }' "$root/README.md")
[ -n "$example" ] || fail "README.md has no headless example"
picture=$root/build/default/pic.png
rm -f "$picture"
(cd "$root" && bash -e -c "$example") </dev/null >>"$tmp/log" 2>&1 || fail "the README's example failed"
[ "$before" = "$(hashes)" ] || fail "the build's drive C changed: $(diff <(echo "$before") <(hashes))"
file "$picture" | grep -q 'PNG image data, 640 x 350' || fail "the README's example wrote no $picture"
rm -f "$picture"
[ "$before" = "$(hashes)" ] || fail "the build's drive C changed"
echo "demo_test: all five steps and the README's example ran; the build's drive C is unchanged"
