#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR BUILD_TYPE [extra cmake args...]
# (BUILD_TARGETS in the environment limits the build to those targets).
set -euo pipefail
dir=$1; type=$2; shift 2
src=$(cd "$(dirname "$0")/.." && pwd -P)
# A build folder copied or moved from another place keeps a cache that names that place, and CMake
# refuses to use it: configure such a folder afresh.
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ]; then
  made_in=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  made_for=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  if [ "$(realpath -m -- "$made_in")" != "$(realpath -m -- "$dir")" ] ||
     [ "$(realpath -m -- "$made_for")" != "$src" ]; then
    echo "build.sh: $dir was configured in ${made_in:-another place}; configuring it afresh" >&2
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
fi
cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
# BUILD_TARGETS="a b" builds only those targets (and what they need).
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
