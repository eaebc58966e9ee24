#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' '*.hpp' | grep -v '^build' || true)
[ -z "$files" ] && exit 0
bad=0
for f in $files; do
  if ! clang-format --style=file "$f" | cmp -s - "$f"; then
    echo "not formatted: $f"; bad=1
  fi
done
[ $bad -eq 0 ] || echo "Run: clang-format -i <file> (clang-format 14)"
exit $bad
