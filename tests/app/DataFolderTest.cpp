// Data lookup: the folder named on the command line, the install prefix beside the
// executable, the working folder, in that order, and nothing when none holds the data.
#include <gtest/gtest.h>
#include <filesystem>
#include "app/DataFolder.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
void MakeData(const ScopedWorkingDirectory& dir, const std::string& folder) {
    std::filesystem::create_directories(folder + "/Data");
    dir.Write(folder + "/Data/GFXConfig.dat", "ScreenWidth = 1024\n");
}
}  // namespace

TEST(DataFolder, NamedThenInstallPrefixThenWorkingFolder) {
    ScopedWorkingDirectory dir;
    const std::string root = dir.path;
    MakeData(dir, root + "/prefix/share/games/vorpexbox");
    MakeData(dir, root + "/named");
    MakeData(dir, root + "/work");
    std::filesystem::create_directories(root + "/prefix/games");
    std::filesystem::create_directories(root + "/empty/bin");
    const std::string installed = root + "/prefix/games/vorpexbox";
    const std::string loose = root + "/empty/bin/vorpexbox";

    struct Case {
        std::string named, executable, working, expected;
    } cases[] = {
        {root + "/named", installed, root + "/work", root + "/named"},
        {root + "/nothing", installed, root + "/work", ""},  // a wrong --data is an error, not a fallback
        {"", installed, root + "/work", root + "/prefix/share/games/vorpexbox"},
        {"", loose, root + "/work", root + "/work"},
        {"", "", root + "/work", root + "/work"},
        {"", loose, root + "/empty", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataFolder(c.named, c.executable, c.working), c.expected)
            << "named '" << c.named << "' executable '" << c.executable << "' working '" << c.working << "'";
}

TEST(DataFolder, TheShippedGameFolderIsData) {
    EXPECT_TRUE(IsDataFolder(std::filesystem::current_path().string()));  // tests run in game/
    EXPECT_FALSE(ExecutablePath().empty());
}
