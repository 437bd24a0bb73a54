#pragma once
// Runs the game's real loop in a test that expects the loop to end by itself (its update callback quits it).
// A loop that waits for a frame nobody asks for would rest for good and hang the test: past the limit, a
// watcher quits it instead, and the test's own checks then say what went wrong.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/st_game.h"

inline void RunLoopAtMost(JIN::ST_GAME* game, std::chrono::milliseconds limit) {
  std::mutex m;
  std::condition_variable cv;
  bool over = false;
  std::thread watcher([&] {
    std::unique_lock<std::mutex> lock(m);
    if (!cv.wait_for(lock, limit, [&] { return over; })) game->Quit();
  });
  game->Run();
  {
    std::lock_guard<std::mutex> lock(m);
    over = true;
  }
  cv.notify_one();
  watcher.join();
}
