#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it from its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec "${STAVEX_BUILD_DIR:-build}/program/stavex-pro"
