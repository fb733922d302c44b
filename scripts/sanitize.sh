#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or $VEDIV_ASAN_BUILD_DIR)
# and runs the test suite under them: offscreen windows, the embedded Firebird engine.
# Extra arguments go to ctest (e.g. -R Sisocp). Set VEDIV_ASAN_ALL=1 to run the server and office suites as well.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEDIV_ASAN_BUILD_DIR:-$root/build-asan}"
supp="$root/scripts/sanitize"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then generator=(-G Ninja); fi
# -O1 -g1: the sanitizers' usual setting (readable stacks with file and line), and half the compile time of -O2 -g.
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEDIV_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVEDIV_BUILD_TESTS=ON -DVEDIV_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# halt_on_error: the first fault fails the test; the rest would only be its echoes.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$supp/asan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"

leave_out='no-such-label'
if [ "${VEDIV_ASAN_ALL:-0}" != 1 ]; then
  # The server suites test the same code as the embedded ones over a private server; the office suites drive
  # LibreOffice through UNO, whose libraries are loaded into our process uninstrumented (see docs/checks.md);
  # the X server suites load the X client libraries, and test the same widgets as the offscreen suites.
  leave_out='server|office|x11'
fi
# The portal's browser test checks the pages in Chromium, not our code; the batch tool that makes its site is
# checked by the cli suites' own portal cases.
leave_out="$leave_out|web"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 1200 -LE "$leave_out" "$@"
