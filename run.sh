#!/usr/bin/env bash
# Plays Frostella: installs what is missing, builds, generates the content and starts the game.
# With a display it opens a window; without one it plays the demo script headless and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build-release Release -DFROSTELLA_TESTS=OFF -DFROSTELLA_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build-release/host/frostella --resources build-release/resources "$@"
fi
out=${FROSTELLA_DEMO_OUT:-demo-screenshots}
rm -rf "$out/.data" "$out"/*.png   # every demo starts like a first run
mkdir -p "$out"
# Each demo script plays from a fresh start: the opening of the game first, then decorating, make-up,
# dressing, the boyfriend's wardrobe, the fashion show, the spa and the mini-games.
for script in host/demo/demo.txt host/demo/decorating.txt host/demo/makeup.txt host/demo/dressing.txt \
  host/demo/boyfriend.txt host/demo/show.txt host/demo/spa.txt \
  host/demo/game001.txt host/demo/game002.txt host/demo/game003.txt; do
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build-release/host/frostella --headless \
    --resources build-release/resources --data "$out/.data" --album "$out/album" \
    --script "$script" --shots "$out" "$@" > "$out/$(basename "$script" .txt).jsonl"
done
# The kit gallery of the built-in demo: the bucket-filled colouring page, the shader sprites, the pond.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build-release/host/frostella --demo --headless \
  --resources build-release/resources --data "$out/.data" --album "$out/album" \
  --script host/demo/gallery.txt --shots "$out" "$@" > "$out/gallery.jsonl"
echo "No display found: played the demo headless. Screenshots are in $(cd "$out" && pwd)/"
