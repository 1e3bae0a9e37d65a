#!/usr/bin/env bash
# Sets everything up, builds, and runs the game on the shipped story.
# With a display it opens a window; without one it runs headless and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play: no display found; running headless"
    exec build/game/mistlight --headless "$@"
fi
exec build/game/mistlight "$@"
