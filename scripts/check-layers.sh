#!/usr/bin/env bash
# Fails when an include crosses a layer the wrong way, or when GL/EGL is called outside the GL backend:
#   engine/  includes only engine;
#   spine/   includes only engine and spine;
#   game/    never includes the host or SDL;
#   content/ never includes the game or the host;
#   gl*/egl* calls and the GLES2/EGL headers only in engine/render/gl (the peer benchmarks excepted).
# Includes of the same folder ("Node.h") and system headers other than SDL are always fine.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

sources() {
  find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) | sort
}

# Project includes are spelled from a library's root: "engine/...", "spine/...", "content/...", "host/..."
# and the game's own "app/", "kx/", "qz/", "scenes/". A "../" climbs out of a layer and is refused too.
project_roots='engine|spine|content|host|game|app|kx|qz|scenes|tests|support|bench'

# layer_check FOLDER ALLOWED_ROOTS WHAT
layer_check() {
  local folder=$1 allowed=$2 what=$3
  local hits
  hits=$(sources "$folder" | xargs grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]((${project_roots})/|\.\./)" |
    grep -vE "#[[:space:]]*include[[:space:]]*[\"<](${allowed})/" || true)
  if [ -n "$hits" ]; then
    echo "check-layers: $what:" >&2
    echo "$hits" >&2
    status=1
  fi
}

layer_check engine 'engine' 'engine/ may include only engine'
layer_check spine 'engine|spine' 'spine/ may include only engine and spine'
layer_check game 'engine|spine|content|game|app|kx|qz|scenes' 'game/ may not include the host'
layer_check content 'engine|spine|content' 'content/ may not include the game or the host'

# The game reaches the platform through the engine only.
hits=$(sources game | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z])' || true)
if [ -n "$hits" ]; then
  echo "check-layers: game/ may not include SDL:" >&2
  echo "$hits" >&2
  status=1
fi

# GL and EGL: their headers and every function they declare, outside the GL backend.
outside_gl() {
  sources engine spine game content host tests bench | grep -vE '^(engine/render/gl/|bench/peers/)'
}
hits=$(outside_gl | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](GLES[0-9]*|EGL|GL|KHR)/' || true)
if [ -n "$hits" ]; then
  echo "check-layers: GL/EGL headers outside engine/render/gl:" >&2
  echo "$hits" >&2
  status=1
fi
gl_names=$(cat /usr/include/GLES2/gl2.h /usr/include/GLES2/gl2ext.h /usr/include/EGL/egl.h \
  /usr/include/EGL/eglext.h 2>/dev/null | grep -ohE '\b(gl|egl)[A-Z][A-Za-z0-9]*[[:space:]]*\(' |
  grep -oE '^(gl|egl)[A-Za-z0-9]+' | sort -u | paste -sd'|' || true)
if [ -z "$gl_names" ]; then
  # Without the headers, any gl*/egl* call spelled the way the APIs spell theirs.
  gl_names='(gl|egl)[A-Z][A-Za-z0-9]*'
fi
hits=$(outside_gl | xargs grep -nE "(^|[^A-Za-z0-9_:.>])(${gl_names})[[:space:]]*\(" || true)
if [ -n "$hits" ]; then
  echo "check-layers: GL/EGL calls outside engine/render/gl:" >&2
  echo "$hits" >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-layers: layers hold"
exit $status
