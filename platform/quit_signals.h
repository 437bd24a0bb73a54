#pragma once
// The system's requests to end the game: SIGTERM (a shutdown, kill) and SIGHUP (a log-out, the terminal gone).
// The handler only notes the request; the main loop sees the note between passes and ends the game as a
// closed window does, saving a puzzle in progress. After the first request a second one of the same signal
// ends the process at once, in case the game no longer answers.

namespace platform {

// Installs the handlers (again after each request was taken). Safe to call more than once.
void CatchQuitSignals();

// Whether a request came and was not taken yet.
bool QuitSignalled();

// True once for each request that came: the caller acts on it.
bool TakeQuitSignal();

}  // namespace platform
