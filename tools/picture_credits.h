#pragma once
// Who took the photographs the puzzle book shows, and under which licence. One table writes both the credits
// screen's photographs page (strings.xml) and the README's list, so that the two can never disagree (a test
// holds the README to it).
#include <string>
#include <vector>

struct PHOTO_CREDIT {
  const char* package;                // the Debian package the photographs come from
  const char* licence;                // as the package states it
  std::vector<const char*> pictures;  // as the book names them: the photograph's file or folder name
  const char* by;
};

const std::vector<PHOTO_CREDIT>& PhotoCredits();
// "A", "A and B", "A, B and C".
std::string JoinedNames(const std::vector<const char*>& names);
// The credits screen's photographs page: for each package and licence a line "package (licence)", then a line
// "PICTURES by AUTHORS" per credit under it.
std::string CreditsPhotographsText();
// The README's list: a line "- PICTURES by AUTHORS (package, licence)" per credit.
std::string ReadmePhotographsList();
