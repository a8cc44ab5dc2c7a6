// How a saved file takes its name: in place of an older one, or never over anything (then the next free number);
// and the temporary files of saves that were cut short.
#pragma once
#include <string>

namespace lume {

// What a save does when its name is taken already.
enum class ExistingFile {
    Replace,  // the new file takes the name; the old one goes
    Keep,     // the old one stays; the new file takes the next free number (see nextNumberedPath)
};

// The name after this one in its numbering: the digits just before the extension count up by one, any number of
// them ("shot9.png" -> "shot10.png", "shot99999999999.png" -> "shot100000000000.png"); a name without digits
// gets a 2 ("shot.png" -> "shot2.png").
std::string nextNumberedPath(const std::string& path);

// Puts the finished temporary file under path. With Keep the name is taken atomically (a hard link, which never
// replaces; a file system without links gets an exclusive create and a rename over it) and, while another file
// holds it, the next number is tried. On success path is the name the file got; on failure the reason.
bool claimSavedName(const std::string& temporary, std::string& path, ExistingFile existing, std::string& error);

// The temporary file of a save: "<path>.XXXXXX", opened and locked for as long as the save runs, so a
// cleaner in another copy of the program can tell a live save from one whose program was killed.
int openSaveTemporary(const std::string& path, std::string& temporary, std::string& error);

// Removes, from folder, the temporary files our saves leave when they are cut short ("*.png.XXXXXX" that no
// running save holds). Returns how many went.
int removeInterruptedSaves(const std::string& folder);

}  // namespace lume
