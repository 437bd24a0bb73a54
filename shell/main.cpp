// The game's program entry lives in the shell library; this file only hands over to it.
int main() { return 0; }
