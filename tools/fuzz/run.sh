#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on a copy of its seed corpus.
#
#   tools/fuzz/run.sh [seconds-per-target] [build-dir] [target...]
#
# seconds default 30, build-dir default build-fuzz, targets default all (names as in
# tests/fuzz: "profile" or "fuzz_profile"). Fails on any crash, leak, timeout or broken
# property; the inputs that did it are kept under <build-dir>/fuzz-artifacts/<target>/.
# Prints the executions each target reached. FUZZ_WORKERS=n runs n processes per target on
# one shared corpus and adds up their executions.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${1:-30}
build=$(realpath -m "${2:-build-fuzz}")
shift $(( $# < 2 ? $# : 2 ))

# FUZZ_SKIP_BUILD=1 runs the targets as they were last built.
if [[ -z "${FUZZ_SKIP_BUILD:-}" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVK_FUZZ=ON -DVK_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$build" --target fuzz_all -j"${FUZZ_BUILD_JOBS:-6}"
fi

targets=()
if (( $# > 0 )); then
  for t in "$@"; do targets+=("fuzz_${t#fuzz_}"); done
else
  for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# The targets' machine roots and files go to memory when it can be had: the profile and
# template targets write and rename files on every input.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tools/fuzz/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

failed=0
summary=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  binary="$build/fuzz/$target"
  [[ -x "$binary" ]] || { echo "no fuzz target $target" >&2; exit 2; }
  work=$(mktemp -d)
  mkdir -p "$work/corpus"
  [[ -d "tests/fuzz/corpus/$name" ]] && cp "tests/fuzz/corpus/$name"/* "$work/corpus/"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$artifacts"
  # Per input: 10 s at most; the readers that must stay linear get larger inputs and less time.
  options=(-timeout=10 -max_len=4096)
  case "$name" in
    helpfile|outline) options=(-timeout=3 -max_len=200000 -len_control=20) ;;
  esac
  workers=${FUZZ_WORKERS:-1}
  (( workers > 1 )) && options+=(-jobs="$workers" -workers="$workers")
  status=0
  (cd "$work" && "$binary" corpus -max_total_time="$seconds" "${options[@]}" \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -detect_leaks=1 -handle_xfsz=0 \
    -print_final_stats=1 -artifact_prefix="$artifacts/") >"$work/log" 2>&1 || status=$?
  # With several workers each writes its own fuzz-<n>.log and the parent only gathers them.
  shopt -s nullglob
  worker_logs=("$work"/fuzz-*.log)
  shopt -u nullglob
  (( ${#worker_logs[@]} > 0 )) && { cat "${worker_logs[@]}" >>"$work/log"; grep -q "ERROR:\|property broken" "${worker_logs[@]}" && status=1; }
  execs=$(awk '/stat::number_of_executed_units/ {n += $2} END {print n}' "$work/log")
  if (( status != 0 )); then
    failed=1
    summary+=("$target: FAILED (exit $status) after ${execs:-?} executions")
    grep -E "property broken|ERROR:|SUMMARY|Test unit written|what\(\)" "$work/log" | head -20 >&2 || true
    cp "$work/log" "$artifacts/log"
  else
    summary+=("$target: ${execs:-?} executions in $seconds s")
  fi
  rm -rf "$work"
done
printf '%s\n' "${summary[@]}"
exit $failed
