#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every one under bench/ on the generated databases,
# one after the other; each prints its figures as median (spread) beside its goal.
#   bench/run.sh [benchmark...]     (default: all of them)
# VK_BENCH_BUILD_DIR chooses the build directory (default: build-bench), VK_BENCH_JOBS the
# number of build jobs (default: every processor).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VK_BENCH_BUILD_DIR:-$here/build-bench}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
# Only the benchmarks and what they need: a test that does not build stops no benchmark.
cmake --build "$build" -j "${VK_BENCH_JOBS:-$(nproc)}" --target bench/all
export QT_QPA_PLATFORM=offscreen

if [ $# -gt 0 ]; then
  benches=("$@")
else
  # Every benchmark executable the build placed in bench/, so that a new one runs too.
  mapfile -t benches < <(find "$build/bench" -maxdepth 1 -type f -perm -u+x -printf '%f\n' | sort)
fi

failed=0
echo "load before: $(uptime)"
for name in "${benches[@]}"; do
  echo
  echo "== $name"
  set +e
  "$build/bench/$name" 2>&1 | grep -v '^QStandardPaths:'
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "$name exited with status $status"
    failed=1
  fi
done
echo
echo "load after: $(uptime)"
exit $failed
