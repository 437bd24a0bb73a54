#pragma once
// The loader thread: creates every shared asset behind the loading screen and finally the game controller,
// raising the loading percentage as it goes (5, 12, 21, 38, 42, 54, 66, 79, 85, 89, 90, 93, 99, 100).
//
// It holds LOADER_LOCK around every creation that touches the renderer and around every change of the
// percentage; sounds load outside the lock. It ends early, cleanly, when the window is closed meanwhile.
#include <vector>

// The thread's body (the application's init callback); the argument is ignored.
void OnInit(void* unused);

// Asks a running loader to stop at its next wait or step, and waits until it has ended.
void StopLoader();
// True once the loader thread has finished (or stopped).
bool LoaderFinished();

// The percentages the loader has set so far, in order.
std::vector<int> LoaderProgress();

// The two volumes of the shared sounds: music for the two tracks, the sound volume for the 25 others.
void SetSharedMusicVolume(float volume);
void SetSharedSoundVolume(float volume);
