#!/usr/bin/env bash
# The long random-input run of the real game: monkey.sh [MINUTES] [SEED] [BUILD_DIR]
# (30 minutes, seed 1, the sanitizer build by default). Runs under Xvfb with the same environment as the tests,
# at low priority, and ends with the figures: games, seeds, events, frames, wins and the screens reached.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-30}
seed=${2:-1}
dir=${3:-$root/build-asan}
[ -x "$dir/tests/shell_monkey_test" ] || bash "$root/scripts/build.sh" "$dir" -DJIGSAW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

source "$root/scripts/test_env.sh"
export JIGSAW_MONKEY_SECONDS=$((minutes * 60)) JIGSAW_MONKEY_SEED=$seed JIGSAW_MONKEY_ALL_SCREENS=1
cd "$dir/tests"
exec nice -n 19 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ./shell_monkey_test \
  --gtest_filter=Monkey.RandomPlayOfTheWholeGameEndsOnlyByQuitting
