#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VEDIV_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEDIV_BUILD_DIR:-$root/build}"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${VEDIV_BUILD_TYPE:-RelWithDebInfo}" -DVEDIV_BUILD_TESTS="${VEDIV_BUILD_TESTS:-ON}" \
  -DVEDIV_BUILD_BENCHMARKS="${VEDIV_BUILD_BENCHMARKS:-ON}" -DVEDIV_WERROR="${VEDIV_BUILD_WERROR:-OFF}"
cmake --build "$build" --parallel "$(nproc)"
