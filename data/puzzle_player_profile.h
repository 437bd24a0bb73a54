#pragma once
// The settings and statistics record of one player, kept as set.bin in the player's folder.
//
// The file holds the 76 bytes of the record, little-endian, in the field order below, written the way a
// text-mode stream writes them: every byte 0x0A is stored as 0x0D 0x0A. Files of earlier versions of the game
// have exactly that form, so the translation is kept and undone when reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct PUZZLE_PLAYER_PROFILE {
  static constexpr size_t kSize = 76;
  // The longest set.bin: every byte of the record a 0x0A, each stored as two. A longer file is damaged.
  static constexpr size_t kFileMaxBytes = 2 * kSize;
  static constexpr int kTrophyCount = 7;
  static constexpr float kDefaultVolume = 0.3f;

  uint32_t screenMode = 0;  // SCREEN_MODE_KEY: 0 desktop size, else width x height
  uint8_t fullScreen = 0;
  uint8_t piecesFix = 0;  // a dropped piece near its place jumps onto it
  uint8_t pad6[2] = {};
  uint32_t backgroundColor = 0;  // A8R8G8B8 table colour
  // Trophy levels: pieces joined, score, puzzle size, play time, finished puzzles, fast joins, hard mode.
  uint8_t trophyLevels[kTrophyCount] = {};
  uint8_t pad19 = 0;
  float musicVolume = 0.0f;  // 0 .. 1 (a file's value is clamped into it when read; NaN reads as the default)
  float soundVolume = 0.0f;  // 0 .. 1
  uint8_t reserved28[20] = {};
  uint8_t gameCursor = 0;  // 1 game cursor, 0 system cursor
  uint8_t tutorial = 0;    // show the help pages at the next puzzle start
  uint8_t pad50[2] = {};
  uint32_t totalTime = 0;      // seconds of play
  uint32_t finishedCount = 0;  // finished puzzles
  uint32_t totalScore = 0;     // the leaderboard's value
  uint32_t piecesJoined = 0;
  uint32_t reserved68 = 0;
  uint8_t reserved72 = 0;
  uint8_t pad73[3] = {};

  // The defaults of a new player: the given screen mode and full-screen byte, game cursor and tutorial on,
  // both volumes 0.3, a white table; everything else 0.
  static PUZZLE_PLAYER_PROFILE Defaults(uint32_t screenMode, uint8_t fullScreen);

  std::array<uint8_t, kSize> ToBytes() const;
  static PUZZLE_PLAYER_PROFILE FromBytes(const std::array<uint8_t, kSize>& bytes);

  // set.bin's content: the record's bytes with every 0x0A written as 0x0D 0x0A.
  std::string Encode() const;
  // Undoes the translation and reads the record. False (and `out` untouched) when fewer or more than 76 bytes
  // remain: a byte past the record means the file is not one. 0x1A is an ordinary byte. Volumes are clamped into 0 .. 1
  // and a NaN volume reads as the default.
  static bool Decode(const std::string& file, PUZZLE_PLAYER_PROFILE& out);
};
