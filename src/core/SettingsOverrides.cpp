// The player's section file rewritten line by line: lines of keys being set are dropped,
// everything else is kept in place, and the keys that differ from the shipped values go at
// the end.
#include "core/SettingsOverrides.h"
#include <cerrno>
#include <cstdio>
#include <sstream>
#include "core/AtomicFile.h"
#include "core/UserPaths.h"
#include "platform/RegularFile.h"

namespace {
// Filters the old section file through KeyOfLine, which decides what lines the new values replace,
// then appends those values. SaveSettingsOverrides gathers the whole result in memory before it
// removes or replaces the file.
std::string KeyOfLine(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r\v\f");
    if (first == std::string::npos || line[first] == '#') return {};
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    std::string key = line.substr(first, equals - first);
    // "speed  = 3" gives "speed". When nothing stands before the equals sign, npos + 1 wraps to 0,
    // which is still a valid place to erase from.
    key.erase(key.find_last_not_of(" \t\r\v\f") + 1);
    return key;
}
}  // namespace

ConfigFile ShippedSectionFile(const std::string& sectionName) {
    ConfigFile shipped;
    shipped.LoadFile("Data/" + sectionName + ".dat");
    return shipped;
}

bool SaveSettingsOverrides(const std::string& sectionName,
                           const std::map<std::string, std::optional<std::string>>& values, std::string& error) {
    const std::string path = UserConfigFile(sectionName + ".dat");
    if (path.empty()) {
        error = "there is no settings folder to keep " + sectionName + " in";
        return false;
    }
    std::string kept, text;
    bool keepsText = false;
    // A missing file is no failure, but a refused one stops the save: going on would replace it
    // without the lines it held.
    if (ReadRegularFile(path, FileLimit::kSettings, text, error) == FileRead::Refused) return false;
    {
        std::istringstream old(text);
        std::string line;
        while (std::getline(old, line)) {
            const std::string key = KeyOfLine(line);
            if (!key.empty() && values.count(key)) continue;
            // Blank lines are copied but do not count as content; a comment alone is enough to
            // keep the file.
            keepsText = keepsText || line.find_first_not_of(" \t\r\v\f") != std::string::npos;
            kept += line + "\n";
        }
    }
    for (const auto& [key, value] : values) {
        if (!value) continue;
        kept += key + " = " + *value + "\n";
        keepsText = true;
    }
    if (!keepsText) {
        // A file that was never there is already the wanted result, so ENOENT counts as success.
        if (std::remove(path.c_str()) == 0 || errno == ENOENT) return true;
        error = "cannot remove " + path;
        return false;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    // The folder may not exist before the first save, so it is made before the file is written.
    if (!MakeFolders(folder) || !ReplaceFileAtomically(path, kept)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
