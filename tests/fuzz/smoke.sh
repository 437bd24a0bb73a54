#!/bin/sh
# A fuzz target's smoke test: SECONDS of fuzzing from its seeds alone, on a corpus of its own that is thrown
# away afterwards, so the test takes the same few seconds however long the target ran before in this build
# folder (libFuzzer runs the whole corpus before it watches the clock). Long runs: scripts/fuzz.sh.
# Usage: smoke.sh PROGRAM SECONDS SEEDS [libFuzzer options...]
set -u
program=$1 seconds=$2 seeds=$3
shift 3
corpus=$(mktemp -d) || exit 1
"$program" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$@" "$corpus" "$seeds"
status=$?
rm -rf "$corpus"
exit $status
