#!/usr/bin/env bash
# Installs, with apt, every Debian package the build and the tests need.
# Does nothing when all of them are present; works as root and through sudo.
#   scripts/deps.sh          the build's and the tests' packages
#   scripts/deps.sh matrix   those and the terminals of the full terminal
#                            matrix (scripts/terminal_matrix.sh), too big for
#                            every run: konsole alone brings much of KDE
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libncurses-dev
  libpng-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  libgif-dev
  libvterm-dev
  tmux
  xvfb xterm xdotool x11-xkb-utils mlterm ncurses-term
  clang libclang-rt-dev
  clang-format clang-tidy shellcheck
  mandoc man-db
  dpkg-dev fakeroot file lintian
  libchafa-dev libsixel-dev imagemagick
  hyperfine chafa
  libsdl2-dev zlib1g-dev console-data console-setup-linux libx11-dev
  emscripten nodejs chromium chromium-driver python3-selenium
  python3
)

matrix_packages=(
  kitty rxvt-unicode stterm lxterminal sakura konsole alacritty
)

case "${1:-}" in
  '') ;;
  matrix) packages+=("${matrix_packages[@]}") ;;
  *) echo "deps.sh: unknown mode '$1' (none, or matrix)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps.sh: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
