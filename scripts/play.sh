#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to carline.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
JOBS="${JOBS:-$(nproc)}"
cmake --build build -j "$JOBS" --target carline
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display is available. Run the game under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1080x1920x24' build/carline $*" >&2
  echo "or headless (no window), e.g. for the automation interface:" >&2
  echo "  build/carline --headless --automation" >&2
  exit 1
fi
exec build/carline "$@"
