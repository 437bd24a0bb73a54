#include <gtest/gtest.h>

#include <climits>

#include "engine/checked_format.h"

namespace {

// Texts from data files against what their call sites supply.
TEST(CheckedFormat, NarrowTable) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Call site: one int (the score counter, the pieces of a puzzle).
  for (const Case& c : {
           Case{"Score: %i", "Score: 120"},
           Case{"Score: %d", "Score: 120"},  // d and i read the same int
           Case{"%5i pts", "  120 pts"},     // a literal width takes no argument
           Case{"%-4i|", "120 |"},
           Case{"100%% done: %i", "100% done: 120"},
           Case{"no number", "no number"},    // fewer conversions: printed as it stands
           Case{"Score: %s", "Score: %s"},    // would read a pointer from an int
           Case{"Score: %n", "Score: %n"},    // would write through memory
           Case{"%i and %i", "%i and %i"},    // more than supplied
           Case{"%*i", "%*i"},                // a star reads one more int
           Case{"50% off %i", "50% off %i"},  // "% o" would be a conversion the site never gave
           Case{"lone %", "lone %"},
           Case{"%1$i", "%1$i"},      // positional arguments are refused
           Case{"%li", "%li"},        // a long is not an int
           Case{"%9999i", "%9999i"},  // absurd widths are refused
           Case{"%x", "%x"},          // unsigned conversions are not int ones
           Case{"%%i %i", "%i 120"},
       }) {
    EXPECT_EQ(CheckedFormat(c.text, "%i", 120), c.expected) << c.text;
  }
}

TEST(CheckedFormat, SitesWithSeveralOrNoConversions) {
  EXPECT_EQ(CheckedFormat("%0*i:%0*i", "%0*i:%0*i", 2, 5, 2, 7), "05:07");
  EXPECT_EQ(CheckedFormat("%*i:%*i", "%0*i:%0*i", 3, 5, 3, 7), "  5:  7") << "flags are the text's choice";
  EXPECT_EQ(CheckedFormat("%0*i:%i", "%0*i:%0*i", 2, 5, 2, 7), "%0*i:%i");
  EXPECT_EQ(CheckedFormat("%s has %i", "%s%i", "Anna", 3), "Anna has 3");
  EXPECT_EQ(CheckedFormat("%i has %s", "%s%i", "Anna", 3), "%i has %s") << "order matters";
  EXPECT_EQ(CheckedFormat("%.2f s", "%f", 1.5), "1.50 s");
  EXPECT_EQ(CheckedFormat("%.*f s", "%f", 1.5), "%.*f s");

  // A player's name shown as it stands.
  EXPECT_EQ(LiteralText("Anna %s %n 100%%"), "Anna %s %n 100%");
  EXPECT_EQ(LiteralText("%%%"), "%%");
  EXPECT_EQ(LiteralText(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CheckedFormat(static_cast<const char*>(nullptr), "%i", 1), "");
}

TEST(CheckedFormat, WideTexts) {
  EXPECT_EQ(CheckedFormat(L"Punkte: %i", "%i", 42), L"Punkte: 42");
  EXPECT_EQ(CheckedFormat(L"\u00c4 %ls \u2713", "%ls", L"\u00e9t\u00e9"), L"\u00c4 \u00e9t\u00e9 \u2713");
  EXPECT_EQ(CheckedFormat(L"%0*i:%0*i", "%0*i:%0*i", 2, 3, 2, 9), L"03:09");
  EXPECT_EQ(CheckedFormat(L"%s \u00e9", "%i", 1), L"%s \u00e9");
  EXPECT_EQ(CheckedFormat(L"%n 10%%", "%i", 1), L"%n 10%");
  EXPECT_EQ(CheckedFormat(L"%i", "%i", INT_MIN), L"-2147483648");
  EXPECT_EQ(CheckedFormat(L"[%s]", "%s", "\xff\xfe"), L"[%s]") << "an argument that is not text: literal";
  EXPECT_TRUE(FormatMatches(L"%i", "%i"));
  EXPECT_FALSE(FormatMatches(L"%i", "%n"));
}

}  // namespace
