#pragma once
// The interface images, one function per pack. Each writes into packDir (the pack's staging folder)
// and returns the number of images it could not write.
#include <string>

#include "tools/art_canvas.h"

namespace art {

int MakeMenuArt(const std::string& packDir);
int MakeBookArt(const std::string& packDir);
int MakeLevelArt(const std::string& packDir);
int MakePocketArt(const std::string& packDir);
int MakeGuiArt(const std::string& packDir);
int MakeTrophyArt(const std::string& packDir);
int MakeEffectsArt(const std::string& packDir);
int MakeLoadingArt(const std::string& packDir);

// The game's window icon, a loose file of the data folder (stageDir, the folder the packs stand in).
int MakeWindowIcon(const std::string& stageDir);

// Writes the canvas as the PNG file dir/name. 0 on success, else 1.
int SaveArt(const Canvas& c, const std::string& dir, const std::string& name);

}  // namespace art
