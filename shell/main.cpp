// The program: everything happens in the shell's entry.
#include "shell/game_entry.h"

int main() { return GameMain(); }
