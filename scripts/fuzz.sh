#!/usr/bin/env bash
# Runs every fuzz target of a build for a given time, all at once at the lowest priority, each on a corpus in
# the build folder seeded from the tree, and prints each target's executions per second, total executions,
# coverage (libFuzzer's edges "cov" and features "ft") and corpus entries. A target that finds a fault leaves
# its input as BUILD/tests/fuzz/NAME-crash-* (or -leak-, -timeout-, -oom-), starts again on its corpus for the
# time left, and the script fails at the end.  Usage: scripts/fuzz.sh SECONDS [BUILD_DIR [TARGET...]]
# (every target when none is named; the names are those of the logs: pzl, set_bin, font_fnt, ...)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:?usage: fuzz.sh SECONDS [BUILD_DIR [TARGET...]]}
build=$(cd "${2:-$root/build}" && pwd)
shift $(($# < 2 ? $# : 2))
wanted=" $* "
chosen() { [ "$wanted" = "  " ] || [[ $wanted == *" $1 "* ]]; }
fuzz=$build/tests/fuzz
src=$root/tests/fuzz
export SDL_AUDIODRIVER=dummy  # the targets that start the game need no sound card

run() {  # name program dictionary seeds...
  local name=$1 program=$2 dict=$3; shift 3
  mkdir -p "$fuzz/${name}_corpus"
  local args=(-rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz/$name-")
  [ -f "$dict" ] && args+=(-dict="$dict")
  local start=$SECONDS status=0 left
  : >"$fuzz/$name.log"
  while left=$((seconds - (SECONDS - start))); [ "$left" -gt 0 ]; do
    local began=$SECONDS
    nice -n 19 "$program" "${args[@]}" -max_total_time="$left" "$fuzz/${name}_corpus" "$@" >>"$fuzz/$name.log" 2>&1 &&
      continue
    status=1
    [ $((SECONDS - began)) -lt 5 ] && break  # a fault at once (in the seeds): running again finds only it
  done
  return $status
}

pids=()
names=()
if chosen pzl; then
  run pzl "$fuzz/pzl_fuzzer" "$src/pzl.dict" "$src/pzl_seeds" & pids+=($!); names+=(pzl)
fi
for program in "$fuzz"/readers/*_fuzzer; do
  name=$(basename "$program" _fuzzer)
  chosen "$name" || continue
  run "$name" "$program" "$fuzz/$name.dict" "$src/readers/seeds/$name" & pids+=($!); names+=("$name")
done

failed=0
printf '%-16s %10s %14s %7s %7s %7s %s\n' target exec/s executions cov ft corpus result
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAULT; failed=1; fi
  log=$fuzz/$name.log
  # Summed over the runs a finding split the time into.
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ n += $1 } END { print n }')
  rate=$((${execs:-0} / seconds))
  last=$(grep -a 'cov: [0-9]*' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | cut -d' ' -f2)
  corpus=$(grep -o 'corp: [0-9]*' <<<"$last" | cut -d' ' -f2)
  printf '%-16s %10s %14s %7s %7s %7s %s\n' "$name" "$rate" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result"
done
exit $failed
