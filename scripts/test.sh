#!/usr/bin/env bash
# Builds and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS="${JOBS:-$(nproc)}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "== layer check"
python3 scripts/check_layers.py
echo "== asset read check"
python3 scripts/check_asset_reads.py
echo "== include cycle check"
python3 scripts/include_cycles.py --max
echo "== instance call check"
python3 scripts/check_instance_calls.py

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS"

# The GL tests skip on a machine that cannot make a GL context. Where SDL's
# offscreen driver makes one (Mesa's llvmpipe needs no display or GPU), a
# skipped GL test is a broken set-up, so it fails instead.
PROBE="$(mktemp -d)"
if SDL_VIDEODRIVER=offscreen build/carline --data-dir "$PROBE" --frames 2 >/dev/null 2>"$PROBE/err"; then
  export CARLINE_REQUIRE_GL=1
  echo "== GL contexts work here: GL tests must run"
else
  echo "== no GL context on this machine ($(tail -1 "$PROBE/err")): GL tests skip"
fi
rm -rf "$PROBE"
(cd build && ctest --output-on-failure -j "$JOBS" --timeout 600)

echo "== the game from its packed assets alone"
bash scripts/archive_run.sh build

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DCARLINE_SANITIZE=ON -DCARLINE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS" --target carline_tests carline
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j "$JOBS" --timeout 900)
