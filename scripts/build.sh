#!/usr/bin/env bash
# Configures and builds the project into $BUILD_DIR (default build/; $BUILD_TYPE, default Release with debug
# info; MISTLIGHT_SANITIZE=ON adds AddressSanitizer and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DMISTLIGHT_WERROR="${MISTLIGHT_WERROR:-OFF}" -DMISTLIGHT_SANITIZE="${MISTLIGHT_SANITIZE:-OFF}" "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel "${MISTLIGHT_JOBS:-$(nproc)}"
