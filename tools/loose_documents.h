#pragma once
// The loose XML documents the game reads from its current folder, and the edition description.
#include <string>

// resource.xml exactly as the game's own default writer makes it (UTF-8 mark, one element a line).
std::string ResourceXml();
// config.xml: the game's defaults plus our product and company names and the loading-screen layout.
std::string ConfigXml();
// editions.xml of DATA/editions: nothing opened at exit, no logos named, the two captions.
std::string EditionsXml();
// Writes the three into stageDir (editions.xml into its pack folder). Returns the number of failures.
int MakeLooseDocuments(const std::string& stageDir);

// Our names, also used in the credits and the loading caption.
extern const char* const kCompanyName;
extern const char* const kProductName;
