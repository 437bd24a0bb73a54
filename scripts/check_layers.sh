#!/usr/bin/env bash
# Fails when a file includes a layer above its own. The layers stand on each other in this order:
# platform < engine < data < board < shell. The data generator (tools) stands on data and below.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
rank() {
  case $1 in
    platform) echo 0 ;; engine) echo 1 ;; data) echo 2 ;; board) echo 3 ;; shell) echo 4 ;;
    tools) echo 2 ;; *) echo -1 ;;
  esac
}
status=0
for dir in platform engine data board shell tools; do
  own=$(rank "$dir")
  # Every quoted include, as file:line:target; a target is taken relative to the file's folder when it starts
  # with "..", so a climb through a relative path is caught too.
  while IFS=: read -r file line target; do
    path=$target
    case $target in ../*) path=$(realpath -m --relative-to="$root" "$(dirname "$file")/$target") ;; esac
    layer=${path%%/*}
    [ "$layer" = "$path" ] && continue  # same folder
    theirs=$(rank "$layer")
    if [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes \"$target\" from $layer, a layer above $dir"
      status=1
    fi
  done < <(git ls-files -co --exclude-standard -- "$dir" | grep -E '\.(cpp|h|hpp|c)$' |
             xargs -r grep -nHoE '^\s*#\s*include\s*"[^"]+"' | sed -E 's/:\s*#\s*include\s*"([^"]+)"$/:\1/')
done
[ $status -eq 0 ] && echo "layers: no include climbs a layer"
exit $status
