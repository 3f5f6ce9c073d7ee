#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need, skipping those already present.
# Extra package names given as arguments are installed the same way (the sanitizer and fuzz
# scripts add clang with them).
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev gettext
  libgl-dev libgl1-mesa-dri libpng-dev
  libopenal-dev libsndfile1-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
  xvfb xauth xdotool openbox x11-utils wmctrl
  desktop-file-utils man-db dpkg-dev lintian appstream
  "$@"
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
