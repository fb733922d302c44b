#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo installation (once) and opens the program on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
VEDIV_BUILD_TESTS=OFF VEDIV_BUILD_BENCHMARKS=OFF "$root/scripts/build.sh"
build="${VEDIV_BUILD_DIR:-$root/build}"
demo="${VEDIV_DEMO_DIR:-$root/demo-data}"
if [ ! -f "$demo/Qalo.ini" ]; then
  "$build/demo/vediv-demo" --pagamentos "${VEDIV_DEMO_PAGAMENTOS:-3000}" "$demo"
fi
exec "$build/src/shell/vediv" --ini "$demo/Qalo.ini" "$@"
