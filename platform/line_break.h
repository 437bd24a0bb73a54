#pragma once
// Breaking a text into lines for a program that shows it as it stands: a message box program that does not wrap
// would cut a long line at the screen's edge.
#include <cstddef>
#include <string>

// The text with every line at most `width` characters (UTF-8 characters, never split inside one): lines break
// at spaces, the space that breaks one going; a word longer than a line is cut in pieces of `width`. The text's
// own line ends stay, and nothing else of it changes.
std::string BreakLines(const std::string& text, size_t width);
