#!/usr/bin/env bash
# Installs what is missing, builds the programs (no tests, no benchmarks) and makes the Debian
# package, which is left in the build folder (build/ or $VEDIV_BUILD_DIR): vediv_VERSION_ARCH.deb.
# The programs are stripped into the package; the build keeps its debugging information.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
VEDIV_BUILD_TESTS=OFF VEDIV_BUILD_BENCHMARKS=OFF "$root/scripts/build.sh"
build="${VEDIV_BUILD_DIR:-$root/build}"
cpack --config "$build/CPackConfig.cmake" -B "$build"
# CPack's staging folder is of no further use.
rm -rf "$build/_CPack_Packages"
ls -1t "$build"/vediv_*.deb | head -n 1
