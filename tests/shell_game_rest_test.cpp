// The whole game at rest: once the player has done nothing for a while and nothing animates, the loop stops
// drawing, so whatever still changes on screen must say so. In the menu and on a landed board the frame drawn
// as the game comes to rest and one drawn after 4 s more of rest must be the same picture; a difference is a
// screen that changes without telling the loop (it would freeze half-way in the real game). The pictures are
// written next to the data folder when they differ. Nor does the resting game keep the renderer's frame copy,
// nor make one again in a frame it draws at rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_catalogue.h"
#include "engine/jrender.h"
#include "engine/st_game.h"
#include "shell/game_entry.h"
#include "shell/globals.h"
#include "shell/puzzle.h"
#include "tests/shell_fixture.h"
#include "tests/shell_game_driver.h"

using namespace game_driver;

namespace {

const std::string kShots = JIGSAW_TEST_DATA_DIR "/../";
constexpr int kRestPasses = 40;  // 4 s at the script's pace

STEP_PLAYER s_player;
bool s_grab = false;
std::vector<unsigned char> s_grabbed;
bool s_grabbedWithCopy = false;  // the renderer held a frame copy as the grabbed frame was drawn
int s_width = 0, s_height = 0;
std::vector<std::string> s_changed;  // the scenes whose picture changed at rest

void PostDrawAndGrab() {
  OnPostDraw();
  if (!s_grab) return;
  s_grabbed = BackBufferRgb(s_width, s_height);
  s_grabbedWithCopy = s_grabbedWithCopy || GetGame()->GetRender()->HoldsFrameCopy();
  s_grab = false;
}

// The frame as the game comes to rest, then the one 4 s later; they are compared.
void AddRestCheck(const std::string& scene) {
  static std::vector<unsigned char> atOnce;
  s_player.Add(scene + " comes to rest", [] {
    if (!GetGame()->IsResting()) return false;
    s_grab = true;
    return true;
  });
  s_player.Add(scene + ": the frame at once", [] {
    if (s_grab) return false;
    if (s_grabbed.empty()) return s_player.Fail("the back buffer could not be read");
    atOnce = s_grabbed;
    s_player.wait = kRestPasses;
    return true;
  });
  s_player.Add(scene + ": the frame after 4 s", [] {
    s_grab = true;
    return true;
  });
  s_player.Add(scene + ": compared", [scene] {
    if (s_grab) return false;
    if (!GetGame()->IsResting()) return s_player.Fail("the game stopped resting on its own");
    // Nothing is drawn at rest: a frame copy of the table would only take memory.
    if (GetGame()->GetRender()->HoldsFrameCopy()) return s_player.Fail("the resting game holds a frame copy");
    if (s_grabbedWithCopy) return s_player.Fail("a frame drawn at rest made a frame copy");
    if (s_grabbed != atOnce) {
      s_changed.push_back(scene);
      stbi_write_png((kShots + "rest_" + scene + "_at_once.png").c_str(), s_width, s_height, 3, atOnce.data(),
                     s_width * 3);
      stbi_write_png((kShots + "rest_" + scene + "_later.png").c_str(), s_width, s_height, 3, s_grabbed.data(),
                     s_width * 3);
    }
    return true;
  });
}

void Script() {
  AddRestCheck("menu");
  AddStartFromBook(s_player);
  s_player.Add("the mouse off the pieces", [] {
    in_game::MouseTo(5, 5);
    return true;
  });
  AddRestCheck("board");
  s_player.Add("quit", [] {
    GetGame()->Quit();
    return true;
  });
}

}  // namespace

TEST(GameRest, WhatIsShownAtRestStaysAsItIsInTheMenuAndOnTheBoard) {
  UseGameData();
  JIN::ST_GAME* game = GetGame();
  HookGame(game, UpdateThenPlay<s_player>, PostDrawAndGrab, true);
  ASSERT_EQ(game->Init(GAME_CATALOGUE::settings.company, GAME_CATALOGUE::settings.product), 0);
  HavePlayerOnRecord();
  Script();
  game->Run();
  ASSERT_TRUE(s_player.Done()) << s_player.Log();
  EXPECT_TRUE(s_changed.empty()) << "changed at rest: " << s_changed.front();
}
