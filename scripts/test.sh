#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-rules.sh
MISTLIGHT_WERROR="${MISTLIGHT_WERROR:-ON}" scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "${MISTLIGHT_JOBS:-$(nproc)}" "$@"
