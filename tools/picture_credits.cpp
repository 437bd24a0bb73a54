/*
 * Holds the single table of photograph credits and renders it two ways: a grouped page for the
 * credits screen and a flat list for the README. Both formatters walk the table in its order and
 * join each credit's picture names with JoinedNames.
 */
#include "tools/picture_credits.h"

namespace {

const char* const kMate = "mate-backgrounds";
const char* const kPlasma = "plasma-workspace-wallpapers";
// The Plasma wallpapers are GPL-2+ by the Debian copyright file and LGPL-3 by each picture's metadata.
const char* const kPlasmaLicence = "GPL-2+ and LGPL-3";
const char* const kShareAlike = "CC-BY-SA-4.0";

}  // namespace

const std::vector<PHOTO_CREDIT>& PhotoCredits() {
  // The credits page groups only neighbouring entries, so credits sharing a package and licence
  // must stay together or their heading repeats.
  static const std::vector<PHOTO_CREDIT> credits = {
      {kMate, "GPL-2+", {"YellowFlower", "LadyBird", "Garden"}, "Charles Barbin"},
      {kMate, "GPL-2+", {"FreshFlower"}, "Jens Ansorg"},
      {kMate, "GPL-2+", {"TwoWings"}, "Charles Barbin and Hylke Bons"},
      {kMate, "GPL-2+", {"Dune"}, "Marco Cogoni and Hylke Bons"},
      {kMate, "GPL-2+", {"RainDrops"}, "\"blackcombwhistler07\""},
      {kMate, "GPL-2+", {"GreenMeadow"}, "Timothy Schellhase and Lapo Calamandrei"},
      {kMate, "GPL-2+", {"Blinds"}, "Lennart Poettering and Andrea Cimitan"},
      {kMate, "GPL-2+", {"Elephants"}, "Wyng Stancikaite"},
      {kPlasma, kPlasmaLicence, {"Autumn"}, "RJ Quiralta"},
      {kPlasma, kPlasmaLicence, {"BytheWater"}, "Maciej Wiklo"},
      {kPlasma, kPlasmaLicence, {"EveningGlow"}, "Ian Hex"},
      {kPlasma, kPlasmaLicence, {"FallenLeaf"}, "Martin Klapetek"},
      {kPlasma, kPlasmaLicence, {"OneStandsOut", "Path"}, "Risto Saukonpää"},
      {kPlasma, kPlasmaLicence, {"ColorfulCups"}, "Dmitri Popov"},
      {kPlasma, kPlasmaLicence, {"PastelHills"}, "Lionel"},
      {kPlasma, kShareAlike, {"SafeLanding"}, "Louis Durrant"},
      {kPlasma, kShareAlike, {"Volna"}, "Nikita Babin"},
      {kPlasma, kShareAlike, {"MilkyWay"}, "ruvkr"},
  };
  return credits;
}

std::string JoinedNames(const std::vector<const char*>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // The last name gets " and ", earlier ones ", ": {"A", "B", "C"} gives "A, B and C"; an empty
    // list gives an empty string.
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string CreditsPhotographsText() {
  std::string text, group;
  for (const PHOTO_CREDIT& c : PhotoCredits()) {
    const std::string heading = std::string(c.package) + " (" + c.licence + ")";
    if (heading != group) {
      // A blank line separates groups: the newline ending the previous credit plus this one.
      if (!text.empty()) text += "\n";
      text += heading + "\n";
      group = heading;
    }
    text += JoinedNames(c.pictures) + " by " + c.by + "\n";
  }
  // Drops the final newline so the page ends on its last credit; the README list keeps one per
  // line.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string ReadmePhotographsList() {
  std::string text;
  for (const PHOTO_CREDIT& c : PhotoCredits())
    text += "- " + JoinedNames(c.pictures) + " by " + c.by + " (" + c.package + ", " + c.licence + ")\n";
  return text;
}
