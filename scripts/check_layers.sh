#!/usr/bin/env bash
# The program and its components reach Qt, SQLite and the host system only through
# platform/: fails when a file of theirs includes such a header.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pattern='^\s*#\s*include\s*<(Q[A-Za-z]*|Qt[A-Za-z]+/[A-Za-z_.]+|sqlite3\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|spawn\.h|poll\.h|pwd\.h|grp\.h|dlfcn\.h|termios\.h|signal\.h|syslog\.h|sys/[a-z_]+\.h|netinet/[a-z_]+\.h|arpa/[a-z_]+\.h|linux/[a-z_]+\.h)>'
found=0
for dir in components knowledge_base installer; do
  [ -d "$here/$dir" ] || continue
  if grep -rnE "$pattern" --include='*.cpp' --include='*.h' "$here/$dir"; then
    found=1
  fi
done
if [ "$found" -ne 0 ]; then
  echo "check_layers: the files above include Qt, SQLite or host headers outside platform/" >&2
  exit 1
fi
echo "check_layers: components, knowledge_base and installer use only platform/"
