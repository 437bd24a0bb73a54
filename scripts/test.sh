#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Window and OpenGL tests run under Xvfb with Mesa's
# software renderer; sound tests use SDL's dummy audio driver.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

export SDL_AUDIODRIVER=dummy
export JIGSAW_NO_DIALOGS=1  # a message box must never wait for a click under Xvfb
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export JIGSAW_STRICT_TESTS=1  # a test that cannot get its display (or what else it needs) fails, never skips

# -noreset: an X server resets when its last client leaves, and a test connecting during that reset
# dies of a broken pipe; test programs come and go all the time here.
status=0
# The house rules first: one style, and no include that climbs a layer. A failure here fails the run, but the
# tests still run so that one report shows everything.
bash "$root/scripts/check_style.sh" || status=1
bash "$root/scripts/check_layers.sh" || status=1

run() {  # run DIR [cmake options...]
  local dir=$1; shift
  echo "== building $dir"
  bash "$root/scripts/build.sh" "$dir" "$@"
  echo "== testing $dir"
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 || status=1
  for b in "$dir"/tests/bench_*; do
    [ -x "$b" ] && { echo "== $(basename "$b")"; xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$b" || true; }
  done
}
# Both test builds treat a warning as an error.
run "$root/build" -DJIGSAW_WERROR=ON
run "$root/build-asan" -DJIGSAW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DJIGSAW_WERROR=ON
exit $status
