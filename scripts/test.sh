#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite headless.
#   scripts/test.sh [CTEST ARGS...]             the release build in build/ (warnings as errors)
#   scripts/test.sh --sanitize [CTEST ARGS...]  a Debug build with AddressSanitizer and UBSan in
#                                               build-asan/; any report from our code fails the run
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
    shift
    export BUILD_DIR="${BUILD_DIR:-build-asan}" BUILD_TYPE=Debug MISTLIGHT_SANITIZE=ON
    # Reports inside system libraries are suppressed, each for a stated reason (scripts/sanitizer/).
    source scripts/sanitizer/options.sh
fi
scripts/setup.sh
scripts/check-rules.sh
# Tools the build runs (the content steps) are sanitized too, but their leak check would need the GL
# driver preloaded into every compiler; the tests run the same code with the full check.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" MISTLIGHT_WERROR="${MISTLIGHT_WERROR:-ON}" scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ -n "${SANITIZER_PRELOAD:-}" ]; then export LD_PRELOAD="$SANITIZER_PRELOAD${LD_PRELOAD:+ $LD_PRELOAD}"; fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "${MISTLIGHT_JOBS:-$(nproc)}" "$@"
