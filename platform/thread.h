#pragma once
// The program's lock and thread start.
#include <mutex>
#include <thread>

namespace platform {

// Recursive: the loader thread takes the lock around creations that may themselves take it.
using Lock = std::recursive_mutex;
using LockGuard = std::lock_guard<std::recursive_mutex>;

// Starts fn(arg) on a new joinable thread.
std::thread StartThread(void (*fn)(void*), void* arg);

}  // namespace platform
