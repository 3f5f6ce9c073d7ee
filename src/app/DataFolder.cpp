// Data lookup: a named folder, then the install prefix, then the working folder.
#include "app/DataFolder.h"
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool IsDataFolder(const std::string& folder) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / "Data" / "GFXConfig.dat", error);
}

std::string FindDataFolder(const std::string& named, const std::string& executable, const std::string& working) {
    // A named folder without data ends the search, rather than quietly falling back to other data.
    if (!named.empty()) return IsDataFolder(named) ? named : std::string();
    if (!executable.empty()) {
        // Dropping the file name and its folder leaves the prefix: /usr/games/vorpexbox gives
        // /usr/share/games/vorpexbox.
        const fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "games" / "vorpexbox";
        if (IsDataFolder(installed.string())) return installed.string();
    }
    return IsDataFolder(working) ? working : std::string();
}

std::string FindCatalogueFolder(const std::string& executable) {
    if (executable.empty()) return {};
    std::error_code error;
    const fs::path built = fs::path(executable).parent_path() / "locale";
    if (fs::is_directory(built, error)) return built.string();
    // Unlike the build folder, this path is returned without checking that it exists.
    return (fs::path(executable).parent_path().parent_path() / "share" / "locale").string();
}

std::string ExecutablePath() {
    std::error_code error;
    // On Linux this link points to the running program's file.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}
