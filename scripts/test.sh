#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Window and OpenGL tests run under Xvfb with Mesa's
# software renderer; sound tests use SDL's dummy audio driver.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

source "$root/scripts/test_env.sh"

# -noreset: an X server resets when its last client leaves, and a test connecting during that reset
# dies of a broken pipe; test programs come and go all the time here.
status=0
# The house rules first: one style, and no include that climbs a layer. A failure here fails the run, but the
# tests still run so that one report shows everything.
bash "$root/scripts/check_style.sh" || status=1
bash "$root/scripts/check_layers.sh" || status=1

run() {  # run DIR BENCHES(yes|no) [cmake options...]
  local dir=$1 benches=$2; shift 2
  echo "== building $dir"
  bash "$root/scripts/build.sh" "$dir" "$@"
  echo "== testing $dir"
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 || status=1
  # The benchmarks' figures mean something only in the optimised build; the sanitizer build only compiles them.
  [ "$benches" = yes ] || return 0
  for b in "$dir"/tests/bench_*; do
    [ -x "$b" ] && { echo "== $(basename "$b")"; xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$b" || true; }
  done
}
# Both test builds treat a warning as an error, and each uses another compiler, so the code stays free of both
# compilers' warnings: the normal build g++, the sanitizer build clang. The normal build is the optimised one a
# player's build is (named here too, so that a folder configured before with another type follows): the game
# is played, tested and measured in one build, and the optimiser's own warnings fail the run without a third
# build.
run "$root/build" yes -DCMAKE_BUILD_TYPE=Release -DJIGSAW_WERROR=ON
run "$root/build-asan" no -DJIGSAW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DJIGSAW_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
exit $status
