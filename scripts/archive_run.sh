#!/usr/bin/env bash
# Plays the game from its packed assets alone, as a phone reads them from its
# package: builds the archive, then runs the content check, every level along
# its guide paths (the winnability check) and a few windowed frames, each with
# --assets-archive, from an empty folder. Where the machine allows a private
# mount namespace, the assets folder is also covered by an empty one for the
# run, so a read that slipped past the archive fails instead of finding it.
#
# Usage: scripts/archive_run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
REPO="$PWD"
BUILD="$(cd "${1:-build}" && pwd)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cmake --build "$BUILD" --target carline carline_tests carline_assets_archive >/dev/null
RUN="$(mktemp -d)"
trap 'rm -rf "$RUN"' EXIT
cp "$BUILD/carline-assets.zip" "$RUN/assets.zip"

cat >"$RUN/run.sh" <<INNER
set -euo pipefail
cd "$RUN"
if [ -n "\${HIDE_ASSETS:-}" ]; then
  mount -t tmpfs none "$REPO/assets"
  test -z "\$(ls -A "$REPO/assets")"
  echo "archive run: the assets folder is hidden for this run"
fi
echo "archive run: content check"
timeout 300 "$BUILD/carline" --headless --validate-content --assets-archive assets.zip --data-dir data-check \
  2>check.log | tail -3 || { tail -20 check.log; exit 1; }
echo "archive run: every level along its guide paths"
CARLINE_TEST_ASSETS_ARCHIVE="$RUN/assets.zip" timeout 900 "$BUILD/carline_tests" \
  --gtest_filter='AllLevels/LevelPlaythrough.*' --gtest_brief=1 2>levels.log | tail -40
echo "archive run: the windowed game"
timeout 300 xvfb-run -a -s '-screen 0 1080x1920x24' "$BUILD/carline" --assets-archive assets.zip \
  --data-dir data-window --frames 120 --screenshot shot.png 2>window.log || { tail -20 window.log; exit 1; }
test -s shot.png
cp shot.png "$BUILD/archive-run-shot.png"
! grep -E "not found|cannot read|cannot open|no game font" window.log
echo "archive run: passed"
INNER

if unshare --mount --map-root-user true 2>/dev/null; then
  HIDE_ASSETS=1 unshare --mount --map-root-user bash "$RUN/run.sh"
else
  echo "archive run: no private mount namespace here; the assets folder stays visible"
  bash "$RUN/run.sh"
fi
