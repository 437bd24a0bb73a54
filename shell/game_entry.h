#pragma once
// The program entry and the application callbacks that drive the game every pass.
#include "engine/st_game.h"

// Builds the application object, reads the data files, installs the callbacks and runs the main loop.
// 0 after a normal run, -1 when start-up was refused: another copy of the game runs on the same game folder
// (said in a message box), no display (said on stderr, naming DISPLAY) or a desktop below 1024 x 768 (said in
// a message box with the measured size).
int GameMain();

void OnUpdate();
void OnDraw();
void OnPostDraw();
void OnDeactivate();
void OnActivate();
// The main loop's question whether anything on screen animates: the controller's answer, yes while loading.
bool IsGameAnimating();
// The window was closed or the system asked the game to end: as on Ctrl+Q, a puzzle in progress is saved (a
// failed save is logged) and the game ends (true). The player's first close of a puzzle that has no place left
// for its save is refused as Ctrl+Q's first press is: the player is told and the game goes on (false).
bool OnClose(JIN::ST_GAME::CLOSE_CAUSE cause);
// After the renderer rebuilt its device: the controller lays itself out again for the current mode.
void OnDeviceLost();
