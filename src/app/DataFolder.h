// Finding the game's data (the folder holding Data/, graphics/, Sound/ ...), so the installed
// game starts from any folder and from the desktop menu, and a source checkout still runs
// from game/.
#pragma once
#include <string>

// True when folder holds the game's data.
bool IsDataFolder(const std::string& folder);
// The folder named on the command line when one was (empty when it holds no data); else the
// data folder of the prefix the executable is installed under (<prefix>/share/games/vorpexbox
// beside <prefix>/games or <prefix>/bin); else the working folder; else empty.
std::string FindDataFolder(const std::string& named, const std::string& executable, const std::string& working);
// The folder of the message catalogues: "locale" beside the executable when it runs from its
// build folder, else <prefix>/share/locale. Empty without an executable path.
std::string FindCatalogueFolder(const std::string& executable);
// The running program's own path; empty when the system does not say.
std::string ExecutablePath();
