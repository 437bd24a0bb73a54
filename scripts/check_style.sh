#!/usr/bin/env bash
# Fails when a C++ file differs from the style in .clang-format (clang-format from Debian 12).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source "$root/scripts/source_files.sh"
mapfile -t files < <(source_files)
need_files style "${#files[@]}"
if clang-format --dry-run --Werror "${files[@]}"; then
  echo "style: ${#files[@]} files as .clang-format has them"
else
  echo "style: the files above differ from .clang-format; 'clang-format -i FILE' formats one"
  exit 1
fi
