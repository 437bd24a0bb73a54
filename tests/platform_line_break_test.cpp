// The lines of a message box's text: no line longer than the box shows, broken at spaces, the text's own line
// ends kept and no character split.
#include <gtest/gtest.h>

#include <string>

#include "platform/line_break.h"

TEST(LineBreak, LinesFitTheWidthAndTheWordsStayWhole) {
  const struct {
    const char* text;
    const char* broken;  // at a width of 10
  } cases[] = {
      {"short", "short"},
      {"", ""},
      {"exactly 10", "exactly 10"},
      {"Your screen is too small: 800 x 600.", "Your\nscreen is\ntoo small:\n800 x 600."},
      // A word longer than a line is cut in pieces that fill it.
      {"abcdefghijklmnopqrstuvwxyz end", "abcdefghij\nklmnopqrst\nuvwxyz end"},
      {"to abcdefghijkl", "to\nabcdefghij\nkl"},
      // The text's own line ends and empty lines stay.
      {"one\n\ntwo three four", "one\n\ntwo three\nfour"},
      {"ends with\n", "ends with\n"},
      // Two bytes a character: ten of them fill a line, none is split.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 ab",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9 ab"},
      {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac 12345",
       "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\n12345"},
      // Spaces that are not a break stay as they are.
      {" a  b ", " a  b "},
  };
  for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, 10), c.broken) << c.text;
}
