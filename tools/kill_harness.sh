#!/bin/sh
# The long run of the kill harness: copies of VELKARO editing one database are killed with
# SIGKILL at random instants, and after every kill a fresh copy opens the database and
# compares tree, tables and annex files. Prints the tally; exit 0 when every open agreed.
#   tools/kill_harness.sh <build directory> [kills (1000)] [seed (1)]
set -e
build=${1:?usage: tools/kill_harness.sh <build directory> [kills] [seed]}
exec env QT_QPA_PLATFORM=offscreen "$build/tests/crash_copy" harness "${2:-1000}" "${3:-1}"
