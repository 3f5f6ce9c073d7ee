// Where the files a player owns live: high scores, logs, screenshots and replays in the
// player's data folder, and the settings that shadow the shipped ones in the config folder.
// Both are chosen once at start-up; until then files go to the working folder as before and
// no settings are shadowed, which is what tests and tools rely on. When no folder can be
// named at all, the player's files are not written anywhere (the data folder may be read-only).
#pragma once
#include <string>

void SetUserDataFolder(const std::string& folder);
void SetUserConfigFolder(const std::string& folder);
// From now on (until the next SetUserDataFolder) the player's files are not kept at all.
void DropUserDataFiles();
// name inside the player's data folder (just name while no folder is set); empty while the
// files are dropped, which every writer takes as "write nothing".
std::string UserDataFile(const std::string& name);
// name inside the player's config folder; empty while no folder is set.
std::string UserConfigFile(const std::string& name);

// The folder of this game under an XDG base folder: $variable/vorpexbox when the variable
// holds an absolute path, else $HOME/homeFallback/vorpexbox; empty when neither is usable.
std::string XdgGameFolder(const char* variable, const std::string& homeFallback);
// Creates the folder and its missing parents. False when it still does not exist.
bool MakeFolders(const std::string& folder);
