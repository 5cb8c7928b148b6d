#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it from its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Only the program, its modules and its data: the tests and fuzz replays are
# built by the test command, the benchmarks by scripts/bench.sh.
STAVEX_BUILD_TARGETS=stavex-pro ./scripts/build.sh
exec "${STAVEX_BUILD_DIR:-build}/program/stavex-pro"
