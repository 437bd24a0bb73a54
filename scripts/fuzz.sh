#!/usr/bin/env bash
# Runs every fuzz target of a build for a given time, all at once at the lowest priority, each on a corpus in
# the build folder seeded from the tree, and prints each target's executions per second, total executions
# and coverage. A target that finds a fault leaves its input as BUILD/tests/fuzz/NAME-crash-* and the script
# fails.  Usage: scripts/fuzz.sh SECONDS [BUILD_DIR]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:?usage: fuzz.sh SECONDS [BUILD_DIR]}
build=$(cd "${2:-$root/build}" && pwd)
fuzz=$build/tests/fuzz
src=$root/tests/fuzz

run() {  # name program dictionary seeds...
  local name=$1 program=$2 dict=$3; shift 3
  mkdir -p "$fuzz/${name}_corpus"
  local args=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz/$name-")
  [ -f "$dict" ] && args+=(-dict="$dict")
  nice -n 19 "$program" "${args[@]}" "$fuzz/${name}_corpus" "$@" >"$fuzz/$name.log" 2>&1
}

pids=()
names=()
run pzl "$fuzz/pzl_fuzzer" "$src/pzl.dict" "$src/pzl_seeds" & pids+=($!); names+=(pzl)
for program in "$fuzz"/readers/*_fuzzer; do
  name=$(basename "$program" _fuzzer)
  run "$name" "$program" "$fuzz/$name.dict" "$src/readers/seeds/$name" & pids+=($!); names+=("$name")
done

failed=0
printf '%-16s %10s %14s %8s %s\n' target exec/s executions cov result
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAULT; failed=1; fi
  log=$fuzz/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  printf '%-16s %10s %14s %8s %s\n' "$name" "${rate:-?}" "${execs:-?}" "${cov:-?}" "$result"
done
exit $failed
