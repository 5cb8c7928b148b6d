#!/usr/bin/env bash
# Configures and builds into build/ (or $STAVEX_BUILD_DIR): everything, or only
# the targets named in $STAVEX_BUILD_TARGETS (space-separated).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${STAVEX_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${STAVEX_BUILD_TYPE:-RelWithDebInfo}" "$@"
TARGETS=()
for t in ${STAVEX_BUILD_TARGETS:-}; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${TARGETS[@]}"
