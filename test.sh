#!/usr/bin/env bash
# Runs every test: checks the layering, installs what is missing, builds (plain and with ASan +
# UBSan), generates the content and runs the whole suite in both builds, runs the preloader's tests
# under ThreadSanitizer, then checks the formatting.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
status=0

# Includes that cross a layer the wrong way, GL calls outside the GL backend (a second).
scripts/check-layers.sh || status=1

scripts/build.sh build Debug
ctest --test-dir build --output-on-failure -j "$jobs" || status=1

# The sanitizer build reuses the content of the plain build.
scripts/build.sh build-asan Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DFROSTELLA_SANITIZE=ON \
  -DFROSTELLA_BENCH=OFF -DFROSTELLA_RESOURCES="$PWD/build/resources"
# intercept_tls_get_addr=0: clang 14's leak checker can mistake a thread's dynamic TLS block for an old
# glibc header and crash its tracer at exit ("Tracer caught signal 11"), now and then, with no leak found.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=1

# The preloader's worker thread under ThreadSanitizer: only its test executable is built and run (about
# a minute on two cores). Its tests use no GL, so the Mesa driver stays out of the reports.
BUILD_TARGETS=test_game_kx_preload scripts/build.sh build-tsan Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DFROSTELLA_TSAN=ON -DFROSTELLA_BENCH=OFF -DFROSTELLA_CONTENT=OFF \
  -DFROSTELLA_RESOURCES="$PWD/build/resources"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -R '^test_game_kx_preload$' || status=1

scripts/check-format.sh || status=1
exit $status
