// Per-user folders: the XDG rules with HOME pointed at a temporary folder, files landing in
// the chosen folder, and the player's settings and the command line shadowing the shipped
// sections key by key.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include "core/ConfigFile.h"
#include "core/Log.h"
#include "core/UserPaths.h"
#include "frontend/HighScores.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        if (old) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { hadOld ? setenv(name, previous.c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::string previous;
    bool hadOld = false;
};

// Chooses the player's folders for one test and returns to the working folder after it.
struct ScopedUserFolders {
    ScopedUserFolders(const std::string& data, const std::string& config) {
        SetUserDataFolder(data);
        SetUserConfigFolder(config);
    }
    ~ScopedUserFolders() {
        SetUserDataFolder("");
        SetUserConfigFolder("");
    }
};
}  // namespace

TEST(UserPaths, XdgFoldersFollowTheVariableThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/srv/state", "/home/ann", "/srv/state/vorpexbox"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vorpexbox"},
        {"", "/home/ann", "/home/ann/.local/share/vorpexbox"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/vorpexbox"},  // relative paths are ignored
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(XdgGameFolder("XDG_DATA_HOME", ".local/share"), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(UserPaths, LogAndSlowLogLandInTheCreatedDataFolder) {
    ScopedWorkingDirectory dir;
    ScopedEnv home("HOME", dir.path.c_str());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const std::string folder = XdgGameFolder("XDG_DATA_HOME", ".local/share");
    ASSERT_TRUE(MakeFolders(folder));
    ScopedUserFolders user(folder, "");
    OpenLog();
    WriteLog("hello");
    CloseLog();
    AppendSlowLog("slow");
    EXPECT_NE(dir.Read(folder + "/log.txt").find("hello"), std::string::npos);
    EXPECT_EQ(dir.Read(folder + "/slowlog.txt"), "slow\n");
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
    EXPECT_EQ(UserDataFile("scores.hs"), folder + "/scores.hs");
}

TEST(UserPaths, WithoutAFolderFilesStayInTheWorkingFolder) {
    EXPECT_EQ(UserDataFile("scores.hs"), "scores.hs");
    EXPECT_EQ(UserConfigFile("GFXConfig.dat"), "");
}

TEST(UserPaths, AFolderThatCannotBeMadeIsReported) {
    ScopedWorkingDirectory dir;
    dir.Write("file", "x");
    EXPECT_FALSE(MakeFolders(dir.path + "/file/below"));
    EXPECT_TRUE(MakeFolders(dir.path + "/a/b/c"));
}

TEST(UserPaths, PlayerSettingsAndOverridesShadowTheShippedSectionKeyByKey) {
    ScopedWorkingDirectory dir;
    dir.Write("Data/ShadowTest.dat", "ScreenWidth = 1024\nScreenHeight = 768\nFullScreen = 0\nColorScheme1 = Morning\n");
    MakeFolders("config");
    dir.Write("config/ShadowTest.dat", "FullScreen = 1\nScreenHeight = 600\nExtra = yes\n");
    ScopedUserFolders user("", dir.path + "/config");
    ConfigFile::Override("ShadowTest", "ScreenHeight", "480");

    ConfigFile config("ShadowTest");
    EXPECT_EQ(config.GetInt("ScreenWidth"), 1024);         // shipped only
    EXPECT_EQ(config.GetInt("FullScreen"), 1);             // the player's copy wins
    EXPECT_EQ(config.GetInt("ScreenHeight"), 480);         // the command line wins over both
    EXPECT_EQ(config.GetString("ColorScheme1"), "Morning");
    EXPECT_EQ(config.GetString("Extra"), "yes");

    // Without the player's folder the shipped values come back, the override stays.
    SetUserConfigFolder("");
    ConfigFile plain("ShadowTest");
    EXPECT_EQ(plain.GetInt("FullScreen"), 0);
    EXPECT_EQ(plain.GetInt("ScreenHeight"), 480);
}

TEST(UserPaths, WithNoFolderForThePlayersFilesNoneIsWritten) {
    ScopedWorkingDirectory dir;
    DropUserDataFiles();
    EXPECT_EQ(UserDataFile("scores.hs"), "");
    OpenLog();
    WriteLog("hello");
    CloseLog();
    AppendSlowLog("slow");
    HighScoreTable table;
    table.Load();
    EXPECT_FALSE(table.Save());
    SetUserDataFolder("");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "Data") written.push_back(entry.path().filename().string());
    EXPECT_TRUE(written.empty()) << written.front();
    EXPECT_EQ(UserDataFile("scores.hs"), "scores.hs");
}
