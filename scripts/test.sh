#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Our own code builds without a warning: one fails the run (VEDIV_BUILD_WERROR=OFF to look past them while working).
export VEDIV_BUILD_WERROR="${VEDIV_BUILD_WERROR:-ON}"
"$root/scripts/build.sh"
build="${VEDIV_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
