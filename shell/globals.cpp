/*
 * Defines the shell globals: every pointer starts null and both page counts start at zero.
 */
#include "shell/globals.h"

JIN::ST_GAME* g_game = nullptr;
JRENDER* g_render = nullptr;
JINPUT* g_input = nullptr;

std::atomic<GAME::PUZZLE*> g_puzzle{nullptr};
std::atomic<GAME::LOADING_SCREEN*> g_loadingScreen{nullptr};

int g_bookPageCount = 0;
int g_bookPageCount2 = 0;
