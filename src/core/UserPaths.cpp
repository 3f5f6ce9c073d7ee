// The two per-user folders and the XDG rules that place them.
#include "core/UserPaths.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string dataFolder;
std::string configFolder;
bool dropped = false;
}  // namespace

void SetUserDataFolder(const std::string& folder) {
    dataFolder = folder;
    dropped = false;
}
void DropUserDataFiles() {
    dataFolder.clear();
    dropped = true;
}
void SetUserConfigFolder(const std::string& folder) { configFolder = folder; }

std::string UserDataFile(const std::string& name) {
    if (dropped) return "";
    return dataFolder.empty() ? name : dataFolder + "/" + name;
}

std::string UserConfigFile(const std::string& name) {
    return configFolder.empty() ? std::string() : configFolder + "/" + name;
}

std::string XdgGameFolder(const char* variable, const std::string& homeFallback) {
    // A relative base folder is ignored: it would depend on where the game happened to be
    // started.
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return std::string(base) + "/vorpexbox";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/" + homeFallback + "/vorpexbox";
    return "";
}

bool MakeFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}
