#!/usr/bin/env bash
# Runs the engine's bunnymark and its peers back to back and prints the frame-time ratios at 10,000
# sprites (best of REPS runs each, default 3). Usage: bench/peers/compare.sh BUILD_DIR (a Release build).
set -euo pipefail
build=${1:-build-release}
out=$(mktemp -d)
# The machine may be shared: alternate the two programs and keep each case's best repetition.
reps=${REPS:-3}
for i in $(seq "$reps"); do
  "$build/bench/bench_render" --benchmark_filter='sprites_engine/' --benchmark_format=json >"$out/engine$i.json"
  "$build/bench/peers/bench_render_peers" --benchmark_format=json >"$out/peers$i.json"
done
python3 - "$out"/*.json <<'PY'
import json, sys
times = {}
for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        name = b["name"].replace("/real_time", "")
        if name not in times or b["real_time"] < times[name][0]:
            times[name] = (b["real_time"], b.get("draw_calls"))
for name, (t, calls) in sorted(times.items()):
    extra = f"  draw calls {calls:g}" if calls is not None else ""
    print(f"{name:28s} {t:9.2f} ms{extra}")
ours = times["sprites_engine/10000"][0]
for peer, label in [("sprites_sfml_calls/10000", "SFML one call per sprite"),
                    ("sprites_sfml_array/10000", "SFML single vertex array"),
                    ("sprites_sdl/10000", "SDL2 GLES2 renderer")]:
    if peer in times:
        print(f"10,000 sprites: {times[peer][0] / ours:5.2f} x the speed of {label}")
PY
rm -rf "$out"
