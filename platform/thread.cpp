/*
 * Starts fn with arg on a std::thread the caller must join or detach.
 */
#include "platform/thread.h"

namespace platform {

std::thread StartThread(void (*fn)(void*), void* arg) { return std::thread(fn, arg); }

}  // namespace platform
