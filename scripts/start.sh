#!/usr/bin/env bash
# Sets up, builds and starts VELKARO.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
build="${VK_BUILD_DIR:-$here/build}"
if [ -x "$build/bin/setbde" ]; then
  "$build/bin/setbde" --quiet   # registers the database engine on the machine root
fi
if [ -x "$build/bin/velkaro" ]; then
  exec "$build/bin/velkaro"
fi
echo "VELKARO itself is not built yet; the build finished."
