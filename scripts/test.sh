#!/usr/bin/env bash
# Installs what is needed, builds the program with its tests and runs them headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${STAVEX_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
