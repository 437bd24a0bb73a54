#!/usr/bin/env bash
# Fails when a file includes a layer above its own. The layers stand on each other in this order:
# platform < engine < data < board < shell. The data generator (tools) stands on data and below.
# Also fails when anything but the tests includes the play field's test door (board/puzzle_pieces_steps.h):
# it hands out the field's state to change, which the game only changes through the field's own operations.
# The tests, the benches and the fuzzers may include it; the monkey test plays as a player does and may not.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source "$root/scripts/source_files.sh"
rank() {
  case $1 in
    platform) echo 0 ;; engine) echo 1 ;; data) echo 2 ;; board) echo 3 ;; shell) echo 4 ;;
    tools) echo 2 ;; *) echo -1 ;;
  esac
}
# Every include of the source files under the given folders, quoted or in angle brackets, as
# file:line:target:path. The path is the target from the top of the tree, the include path: a target that starts
# with ".." is taken relative to the file's folder, so a climb through a relative path is caught too. A target
# without a folder is a neighbour of the file (or a system header) and is left as it is.
includes() {
  source_files "$@" | xargs -r grep -nHoE '^\s*#\s*include\s*("[^"]+"|<[^>]+>)' |
    sed -E 's/:\s*#\s*include\s*["<]([^">]+)[">]$/:\1/' |
    while IFS=: read -r file line target; do
      path=$target
      case $target in ../*) path=$(realpath -m --relative-to="$root" "$(dirname "$file")/$target") ;; esac
      echo "$file:$line:$target:$path"
    done
}
status=0
need_files layers "$(source_files platform engine data board shell tools | wc -l)"
for dir in platform engine data board shell tools; do
  own=$(rank "$dir")
  while IFS=: read -r file line target path; do
    layer=${path%%/*}
    [ "$layer" = "$path" ] && continue  # same folder, or a system header without a folder
    theirs=$(rank "$layer")
    if [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes $target from $layer, a layer above $dir"
      status=1
    fi
  done < <(includes "$dir")
done
door=board/puzzle_pieces_steps.h
while IFS=: read -r file line target path; do
  case $path in "$door" | puzzle_pieces_steps.h) ;; *) continue ;; esac
  # A bare name only reaches the door from its own folder.
  [ "$path" = puzzle_pieces_steps.h ] && [ "$(dirname "$file")" != board ] && continue
  case $file in
    "$door") continue ;;
    tests/monkey/*) ;;
    tests/*) continue ;;
  esac
  echo "$file:$line: includes $target, the play field's test door, which only tests, benches and fuzzers may use"
  status=1
done < <(includes .)
[ $status -eq 0 ] && echo "layers: no include climbs a layer, and only the tests open the play field's door"
exit $status
