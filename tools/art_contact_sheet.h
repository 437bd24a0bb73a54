#pragma once
#include <string>

// Draws every image under stageDir/DATA (each pack folder) on one labelled sheet over a checkerboard,
// scaled down to fit its cell, and writes it as outPng: a way to look at all the interface art at once.
// Returns 0 on success.
int MakeContactSheet(const std::string& stageDir, const std::string& outPng);
