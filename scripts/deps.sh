#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need that this
# machine does not have yet. Safe to run again: it installs only what is
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# The package lists are needed to name the clang version when no clang is
# installed yet.
if ! command -v clang >/dev/null 2>&1 && [ -z "${HTX_CLANG_VERSION:-}" ] &&
   ! apt-cache depends clang >/dev/null 2>&1; then
  apt_prefix=()
  if [ "$(id -u)" -ne 0 ]; then apt_prefix=(sudo); fi
  "${apt_prefix[@]}" apt-get update -q
fi
source "$here/scripts/clang.sh"

# tmux: the end-to-end tests drive the real program through a terminal.
# strace: a test counts the reader's writes to its terminal.
# SDL2 and Xlib: the window; Xvfb and xdotool: its tests on a virtual display
# (imagemagick's import captures the window there).
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev zlib1g-dev
  libvterm-dev
  libgif-dev libpng-dev console-data imagemagick
  libsdl2-dev libx11-dev xvfb xdotool
  libchafa-dev libglib2.0-dev
  "${clang_packages[@]}"
  tmux
  # chromium: the exported web site is loaded in a real, headless browser.
  chromium
  strace
  dpkg-dev file lintian desktop-file-utils libxml2-utils groff shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
