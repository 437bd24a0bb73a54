#pragma once
// What the desktop offers the game: the user's Documents folder, opening a file with the desktop's opener,
// the current folder, and a message box.
#include <string>
#include <vector>

namespace platform {

// The XDG documents folder (XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs), else $HOME/Documents; created when
// missing so the game's files persist. No trailing slash. Empty when there is no home folder: HOME unset, empty
// or relative (a relative one would name a folder under the current one).
std::string DocumentsDir();

// The folder the game keeps its files under: the documents folder when it can be used, else the XDG data
// folder ($XDG_DATA_HOME when absolute, else $HOME/.local/share), created when missing. Empty, said once on
// stderr, when neither can be written (no home folder, a read-only home): the game then saves nothing. Never
// the current folder.
std::string UserFilesDir();

// The folders UserFilesDir tries, in its order, whether or not they exist or can be written: the documents
// folder (with a home folder), then the XDG data folder. Empty without a home folder and an absolute
// $XDG_DATA_HOME. Nothing is created.
std::vector<std::string> UserFilesCandidates();

// An existing folder this process may create files in.
bool IsWritableFolder(const std::string& path);

// The process's current folder (empty on failure).
std::string CurrentFolder();

// True for a name that stays inside the folder it is joined to: not empty, no '/', not "." or "..", and no
// ".." inside it.
bool IsPlainFileName(const std::string& name);

// Opens folder/name with xdg-open, started directly with an argument vector (never through a shell), its
// output going to /dev/null, and not waited for; a failure of the opener is said in one line of the game's. Refuses
// names that are not plain (IsPlainFileName) and files that do not exist.
bool OpenInFolder(const std::string& folder, const std::string& name);

// Opens an existing file (absolute path) with xdg-open. False when the file is missing or the spawn failed.
bool OpenWithDesktop(const std::string& path);

// Prints "caption: text" to stderr and, when a display and a dialog program are at hand, shows it in a
// dialog and waits for it to close. The dialog's lines are broken at spaces to a width every dialog program
// shows whole. Set JIGSAW_NO_DIALOGS=1 to keep dialogs off (tests). Returns 1 (OK).
int ShowMessageBox(const char* text, const char* caption);

}  // namespace platform
