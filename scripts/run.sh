#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on its demo installation.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
VEDIV_BUILD_TESTS=OFF "$root/scripts/build.sh"
build="${VEDIV_BUILD_DIR:-$root/build}"
"$build/src/cli/vediv-cli" --help
