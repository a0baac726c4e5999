#!/usr/bin/env bash
# The program and its components reach Qt, SQLite and the host system only through
# platform/: fails when a file of theirs includes such a header, or a private header of the
# class library or the database engine (vcl/private/, dbe/private/: their Qt and SQLite sides),
# or when a public header of platform/ includes one or names a Qt or SQLite type. Given a build
# directory, it also fails when a target outside platform/vcl has the class library's private
# include root without its testing one (platform_vcl_testing), or a file of the program is built
# with the engine's private root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pattern='^\s*#\s*include\s*<(Q[A-Za-z]*|Qt[A-Za-z]+/[A-Za-z_.]+|sqlite3\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|spawn\.h|poll\.h|pwd\.h|grp\.h|dlfcn\.h|termios\.h|signal\.h|syslog\.h|sys/[a-z_]+\.h|netinet/[a-z_]+\.h|arpa/[a-z_]+\.h|linux/[a-z_]+\.h)>'
# Fails with message when a file of the program, its components or the installer has a line
# matching the extended regular expression (the lines are printed).
refuse_in_layers() {
  local regex=$1 message=$2 found=0 dir
  for dir in components knowledge_base installer; do
    [ -d "$here/$dir" ] || continue
    if grep -rnE "$regex" --include='*.cpp' --include='*.h' "$here/$dir"; then
      found=1
    fi
  done
  if [ "$found" -ne 0 ]; then
    echo "check_layers: $message" >&2
    exit 1
  fi
}
refuse_in_layers "$pattern" "the files above include Qt, SQLite or host headers outside platform/"
private='^\s*#\s*include\s*[<"]((vcl|dbe)/)?private/'
refuse_in_layers "$private" "the files above include a private header of the platform"
if grep -HnE "$pattern" "$here"/platform/*/*.h; then
  echo "check_layers: the platform's public headers above include Qt, SQLite or host headers (private/ is for that)" >&2
  exit 1
fi
# Nor do they name a Qt or SQLite type, even one only declared: the program would see it in the
# classes it uses. Comments may.
named=$(for header in "$here"/platform/*/*.h; do
  sed 's://.*$::' "$header" | grep -nE '\bQ[A-Z][A-Za-z0-9_]*|\bsqlite3' | sed "s|^|$header:|" || true
done)
if [ -n "$named" ]; then
  echo "$named"
  echo "check_layers: the platform's public headers above name Qt or SQLite (private/ is for that)" >&2
  exit 1
fi
# Inside the program: database/ reaches no command and no dialog (see knowledge_base/README.md).
kb="$here/knowledge_base"
if [ -d "$kb/database" ]; then
  bad=$(grep -nE '^\s*#\s*include\s*"knowledge_base/(commands|forms)/' "$kb"/database/*.cpp "$kb"/database/*.h |
    grep -vE '"knowledge_base/forms/(main|erropendb|presenta)\.h"' |
    grep -vE '/outline_engine\.cpp:[0-9]+:#include "knowledge_base/commands/navigation\.h"' || true)
  if [ -n "$bad" ]; then
    echo "$bad"
    echo "check_layers: database/ above includes a command or a dialog" >&2
    exit 1
  fi
fi
# The build's include roots: vcl/private/ is the class library's own; the tests reach it only by
# linking platform_vcl_testing, whose root comes with it.
build=${1:-}
if [ -n "$build" ] && [ -f "$build/compile_commands.json" ]; then
  build=$(cd "$build" && pwd)
  bad=$(awk -v src="$here/platform/vcl/" -v gen="$build/platform/vcl/" \
            -v private="/include/platform_vcl_private" \
            -v testing="/include/platform_vcl_testing" \
            -v dbe_private="/include/platform_dbe_private" -v program="^$here/(components|knowledge_base|installer)/" '
    /^  "command": / { command = $0 }
    /^  "file": / {
      file = $0
      sub(/^  "file": "/, "", file); sub(/",?$/, "", file)
      if (index(command, private) && !index(command, testing) && index(file, src) != 1 &&
          index(file, gen) != 1)
        print file
      else if (index(command, dbe_private) && file ~ program)
        print file
    }' "$build/compile_commands.json")
  if [ -n "$bad" ]; then
    echo "$bad"
    echo "check_layers: the files above are built with a private include root of the platform in reach" >&2
    exit 1
  fi
fi
echo "check_layers: components, knowledge_base and installer use only platform/'s public headers"
