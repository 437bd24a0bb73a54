# The environment every test run shares (sourced by test.sh and monkey.sh): $root is the source folder.
export SDL_AUDIODRIVER=dummy
export JIGSAW_NO_DIALOGS=1  # a message box must never wait for a click under Xvfb
export LIBGL_ALWAYS_SOFTWARE=1
# intercept_tls_get_addr=0: the sanitizer runtime of this compiler takes a thread-local block of a loaded
# library that happens to start 16 bytes into a page for an old C library's block header, and reads a bogus
# range from before it. The leak checker then crashes ("Tracer caught signal 11") and fails a test that leaked
# nothing: about one end-to-end test in thirty, since the graphics driver is such a library. Without the
# interception the checker skips those blocks; the driver's own leaks are suppressed anyway.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export JIGSAW_STRICT_TESTS=1  # a test that cannot get its display (or what else it needs) fails, never skips
