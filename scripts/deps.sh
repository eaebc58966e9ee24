#!/usr/bin/env bash
# Installs the Debian packages the build, the content generator and the tests need.
# Quick when everything is present; as root it installs, otherwise it prints the one line to run.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev libpugixml-dev
  libcairo2-dev libpng-dev libjpeg-dev
  xvfb xauth x11-apps xdotool imagemagick
  espeak-ng lame sox libsox-fmt-mp3
  fonts-liberation fonts-dejavu-core
  libsfml-dev libcjson-dev rapidjson-dev libsimdjson-dev libopencv-imgproc-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Some packages are missing. Run this once, then try again:"
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
