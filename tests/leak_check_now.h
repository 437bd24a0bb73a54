#pragma once
// Runs the leak check at once, while the process's threads all stand still, instead of at exit. At exit the
// graphics driver ends threads of its own while the check stops the world, and the checker's tracer then now
// and then crashes on a thread half gone ("Tracer caught signal 11"), failing a test that leaked nothing. The
// check at exit is skipped once this one ran. Without the address sanitizer it does nothing.
#if defined(__SANITIZE_ADDRESS__)
#define JIGSAW_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JIGSAW_LEAK_CHECK 1
#endif
#endif

#ifdef JIGSAW_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
inline void CheckLeaksNow() { __lsan_do_leak_check(); }
#else
inline void CheckLeaksNow() {}
#endif
