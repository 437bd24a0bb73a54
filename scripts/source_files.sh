#!/usr/bin/env bash
# Sourced by the house checks: source_files [FOLDER...] lists the C++ source files under the given folders (the
# whole tree when none), one path a line from the top of the tree. In a git checkout git names them, untracked
# files that are not ignored included; in a copy without git (a release tarball, an export) every file below the
# folders is listed except the build folders, which .gitignore leaves out too. Run from the top of the tree.
source_files() {
  [ $# -gt 0 ] || set -- .
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- "$@" | grep -E '\.(cpp|h|hpp|c)$' || true
  else
    find "$@" \( -path './build*' -o -path 'build*' -o -name '.*' ! -name . \) -prune -o -type f \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' \) -print | sed 's|^\./||'
  fi
}

# Ends the check when it found nothing to read: a check that reads no file has checked nothing.
need_files() {  # need_files CHECK COUNT
  [ "$2" -gt 0 ] && return 0
  echo "$1: found no source file to check (is this the top of the tree?)" >&2
  exit 1
}
