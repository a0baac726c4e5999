#!/bin/sh
# The long soak: copies of VELKARO run random commands of every kind on one database for a
# while; every step they committed is then replayed against what each command meant to do,
# and each copy's tree after Refresh is compared with the tree rebuilt from the tables.
# Prints the figures per copy; exit 0 when no change was lost and nothing failed.
#   tools/soak.sh <build directory> [seconds (600)] [copies (4)] [seed (1)]
set -e
build=${1:?usage: tools/soak.sh <build directory> [seconds] [copies] [seed]}
exec env QT_QPA_PLATFORM=offscreen "$build/tests/crash_copy" soak "${3:-4}" "${2:-600}" "${4:-1}"
