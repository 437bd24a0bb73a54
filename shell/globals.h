#pragma once
// Process-wide objects of the shell. The loader thread creates them behind the loading screen (shell/loader.cpp)
// and they live until the process ends. The shared fonts, sprites, emitters and sounds, which the board uses
// as well, are declared one layer down, in data/shared_assets.h.

#include <atomic>

#include "data/shared_assets.h"

class JRENDER;
class JINPUT;
namespace JIN {
class ST_GAME;
}  // namespace JIN
namespace GAME {
class PUZZLE;
class LOADING_SCREEN;
}  // namespace GAME

// The application object and two of its parts, kept by the program entry.
extern JIN::ST_GAME* g_game;
extern JRENDER* g_render;
extern JINPUT* g_input;

// The game controller, created last by the loader thread. Atomic: the main thread reads it while loading runs.
extern std::atomic<GAME::PUZZLE*> g_puzzle;
// The loading scene while loading runs, 0 afterwards.
extern std::atomic<GAME::LOADING_SCREEN*> g_loadingScreen;

// Number of puzzle-book pages read from pzls.xml; the second copy is what the page buttons are built from.
extern int g_bookPageCount;
extern int g_bookPageCount2;
