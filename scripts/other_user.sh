#!/usr/bin/env bash
# Sourced by install_check.sh and package_check.sh: running an installed
# program as a user who may not write to the installed files, and a listing
# of a tree (paths, kinds, sizes, modes and hashes) to compare before/after.

# other_user_setup WORK: the user's HOME is WORK/home. As root that user is
# nobody (root writes anywhere, so it must not be root); otherwise it is the
# caller, and the installed tree is made read-only (other_user_protect).
other_user_setup() {
  other_home=$1/home
  mkdir -p "$other_home"
  chmod 755 "$1"
  if [ "$(id -u)" -eq 0 ]; then
    other_ids=(--reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chown nobody:"$(id -gn nobody)" "$other_home"
  else
    other_ids=()
  fi
}

# other_user_protect TREE: nobody may write there when we are not root.
other_user_protect() {
  if [ "$(id -u)" -ne 0 ]; then chmod -R a-w "$1"; fi
}

# other_user_release TREE: writable again, so the tree can be removed.
other_user_release() {
  chmod -R u+w "$1"
}

# as_other_user NAME=VALUE... COMMAND...: a clean environment, headless,
# HOME the user's own (run_home=FOLDER gives another; run_home= none).
as_other_user() {
  local run=(env -i PATH=/usr/bin:/bin LUMI_DISPLAY=headless)
  if [ -n "${run_home-$other_home}" ]; then run+=(HOME="${run_home-$other_home}"); fi
  run+=("$@")
  if [ ${#other_ids[@]} -gt 0 ]; then
    setpriv "${other_ids[@]}" -- "${run[@]}"
  else
    "${run[@]}"
  fi
}

# tree_listing TREE: one line per entry, the same for the same tree.
tree_listing() {
  (cd "$1" && find . -printf '%p %y %s %m %l\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# window_finds_sdl PROGRAM: the program, asked for a window on a display
# nobody serves, opened SDL2 (loaded only for a window) and tried the
# display: its start-up line names the display, not a missing library.
window_finds_sdl() {
  local line
  line=$(as_other_user LUMI_DISPLAY=window DISPLAY=:7391 "$1" 2>&1) && return 1
  case "$line" in *"no window can open (DISPLAY=:7391: "*) return 0 ;; esac
  echo "$line" >&2
  return 1
}
