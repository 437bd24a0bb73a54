#pragma once
// The codes the in-game tool bar reports from its Update and takes in EnableButton and DisableButton: one per
// tool button, shared by the tool bar and the controller's walk that acts on them.

namespace GAME {

enum PLAY_TOOL : int {
  TOOL_HELD = -3,  // a tool button is held down
  TOOL_NONE = 0,
  TOOL_GHOST = 1,
  TOOL_EXIT = 2,  // also Escape
  TOOL_BORDER = 3,
  TOOL_HINT = 4,
  TOOL_PREVIEW = 5,
  TOOL_SORT = 6,
  TOOL_MAGNIFIER = 7,
  TOOL_OPTIONS = 8,
};

}  // namespace GAME
