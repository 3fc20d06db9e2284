#!/usr/bin/env bash
# The installed programs for an ordinary user: BUILD installed with cmake
# --install into a temporary prefix; as a user who may not write there, with
# a HOME of its own, logospin changes that user's logo, logoshow shows the
# new one, and nothing under the prefix has changed.
#   scripts/install_check.sh BUILD
set -euo pipefail
build=${1:?usage: install_check.sh BUILD}
cd "$(dirname "$0")/.."
source scripts/other_user.sh

work=$(mktemp -d)
trap 'other_user_release "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
other_user_setup "$work"
other_user_protect "$prefix"
before=$(tree_listing "$prefix")

fail() { echo "install_check.sh: $*" >&2; exit 1; }

snap() {  # snap NAME: logoshow's picture of the user's logo, as NAME.png
  as_other_user LUMI_KEYS="Snap:$1 Enter" LUMI_SNAP_DIR="$other_home" "$prefix/bin/logoshow" ||
    fail "logoshow ended with $?"
  [ -s "$other_home/$1.png" ] || fail "logoshow wrote no $1.png"
}

snap first
user_logo=$other_home/.local/share/lumivent/C/LUMIVENT/LUMIVENT.GIF
installed_logo=$prefix/share/lumivent/drive/C/LUMIVENT/LUMIVENT.GIF
[ -f "$user_logo" ] || fail "no user drive C with the logo in $other_home/.local/share/lumivent/C"
cmp -s "$user_logo" "$installed_logo" || fail "the user's first logo is not the installed one"

as_other_user "$prefix/bin/logospin" > "$work/logospin.out" 2>&1 ||
  fail "logospin ended with $?: $(cat "$work/logospin.out")"
cmp -s "$user_logo" "$installed_logo" && fail "logospin left the user's logo as it was"
[ -e "$other_home/.local/share/lumivent/C/GIFDIR.LST" ] && fail "logospin left its listing"

snap second
cmp -s "$other_home/first.png" "$other_home/second.png" && fail "logoshow shows the old logo"

# Where the user's drive cannot be made (without HOME, and with a HOME the
# user may not write to), the program says why at start-up and shows the
# installed logo from the installed drive, read-only.
mkdir "$work/read-only-home"
other_user_protect "$work/read-only-home"
for home in "" "$work/read-only-home"; do
  status=0
  run_home=$home as_other_user LUMI_KEYS="Enter" "$prefix/bin/logoshow" > "$work/start.out" 2>&1 ||
    status=$?
  [ "$status" -eq 0 ] || fail "HOME=$home: logoshow ended with $status, not 0"
  grep -q "^logoshow: .*user's drive C.*drive C is the installed one, read-only$" "$work/start.out" ||
    fail "HOME=$home: no start-up line about the user's drive: $(cat "$work/start.out")"
done
[ -z "$(ls -A "$work/read-only-home")" ] || fail "something was written into the read-only HOME"

# The manual pages are installed and man shows them.
for page in logoshow logospin lumidir; do
  file=$prefix/share/man/man1/$page.1
  [ -f "$file" ] || fail "no manual page $file"
  MANPAGER=cat MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" ||
    fail "man -l shows no page for $file"
done

# The window opens SDL2 by name when it is asked for.
window_finds_sdl "$prefix/bin/logoshow" || fail "the installed logoshow finds no SDL2 for a window"

after=$(tree_listing "$prefix")
[ "$before" = "$after" ] || fail "the prefix changed: $(diff <(echo "$before") <(echo "$after"))"
echo "install_check.sh: the installed programs ran for another user; the prefix is unchanged"
