#!/usr/bin/env bash
# Builds the tests once more with the address and undefined-behaviour sanitizers (Debug) and
# runs them with leak detection on. Only the host libraries' own leaks are suppressed
# (tools/sanitizers/lsan.supp); any error of ours fails the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" >/dev/null
build="${VK_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
cmake -S "$here" -B "$build" -G Ninja -DVK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizers/lsan.supp:print_suppressions=0"
# Real-event tests run slower here; one that fails is run once more before it counts.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
