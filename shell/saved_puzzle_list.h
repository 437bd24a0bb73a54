#pragma once
// The book's last page: the current player's saved puzzles, each started where it was left.
//
// Not built yet: the controller makes none, so the saved-puzzle page never shows.

class SAVED_PUZZLE_LIST {};
