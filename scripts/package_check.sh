#!/usr/bin/env bash
# The Debian package of BUILD (make package): lintian finds no error and no
# warning in it; unpacked with dpkg -x into a temporary root, its changelog
# names its version, and its logoshow runs headless, as a user who may not
# write to that root, on the installed drive (the user's copy of it is laid
# out at the first run); nothing under the root may change.
#   scripts/package_check.sh BUILD
set -euo pipefail
build=${1:?usage: package_check.sh BUILD}
cd "$(dirname "$0")/.."
source scripts/other_user.sh

fail() { echo "package_check.sh: $*" >&2; exit 1; }
shopt -s nullglob
debs=("$build"/lumivent_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one lumivent_*.deb in $build, found ${#debs[@]}"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
# SDL2, which the window opens by name, libtinfo, which the terminal does,
# libchafa, which the symbols do, and libpng, which the PNG writers do.
case "$depends" in *libsdl2-2.0-0*) ;; *) fail "Depends lacks SDL2: $depends" ;; esac
case "$depends" in *"libtinfo6 (>= "*) ;; *) fail "Depends lacks libtinfo: $depends" ;; esac
case "$depends" in *"libchafa0 (>= "*) ;; *) fail "Depends lacks libchafa: $depends" ;; esac
case "$depends" in *"libpng16-16 (>= "*) ;; *) fail "Depends lacks libpng: $depends" ;; esac

# lintian's lines are shown whatever it finds; an error or a warning fails.
lintian --fail-on error,warning "$deb" || fail "lintian: errors or warnings in $(basename "$deb")"

work=$(mktemp -d)
trap 'other_user_release "$work"; rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"
# A version raised without a changelog entry for it fails here.
zcat "$root/usr/share/doc/lumivent/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
version=$(dpkg-deb -f "$deb" Version)
[ "$logged" = "$version" ] || fail "the changelog's last entry is $logged, the package $version"
other_user_setup "$work"
other_user_protect "$root"
before=$(tree_listing "$root")

drive=$root/usr/share/lumivent/drive/C
[ -f "$drive/LUMIVENT/LUMIVENT.GIF" ] || fail "no drive C in the package"
[ -x "$root/usr/libexec/lumivent/COMMAND.COM" ] || fail "no COMMAND.COM in the package"
as_other_user LUMI_KEYS="Snap:logo Enter" LUMI_SNAP_DIR="$other_home" "$root/usr/bin/logoshow" ||
  fail "logoshow ended with $?"
file "$other_home/logo.png" | grep -q 'PNG image data, 640 x 350' || fail "logo.png is no picture"
cmp -s "$other_home/.local/share/lumivent/C/LUMIVENT/LUMIVENT.GIF" "$drive/LUMIVENT/LUMIVENT.GIF" ||
  fail "the user's drive C is no copy of the installed one"
# The text logo goes through the installed COMMAND.COM.
as_other_user LUMI_KEYS="Snap:text Enter" LUMI_SNAP_DIR="$other_home" \
  "$root/usr/bin/logoshow" 'C:\LUMIVENT\LOGO.LGO' || fail "logoshow LOGO.LGO ended with $?"
grep -q 'the logo of the day' "$other_home/text.txt" ||
  fail "TYPE did not show the text logo: $(head -3 "$other_home/text.txt")"

# The window opens SDL2 by name when it is asked for.
window_finds_sdl "$root/usr/bin/logoshow" || fail "the installed logoshow finds no SDL2 for a window"

after=$(tree_listing "$root")
[ "$before" = "$after" ] || fail "the root changed: $(diff <(echo "$before") <(echo "$after"))"
echo "package_check.sh: $(basename "$deb") installs and runs; the root is unchanged"
