// The player's own settings files as the Options screen writes them: only the values that
// differ from the shipped section, the player's comments and other keys kept in place, keys
// back at the shipped value dropped, and a file with nothing left in it removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include "core/ConfigFile.h"
#include "core/SettingsOverrides.h"
#include "core/UserPaths.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
using Values = std::map<std::string, std::optional<std::string>>;

class PlayerSettings : public ::testing::Test {
protected:
    PlayerSettings() {
        folder.Write("Data/SNDConfig.dat", "MusicVolume = 10\nEffectsVolume = 10\n");
        SetUserConfigFolder(folder.path + "/settings");
    }
    ~PlayerSettings() override { SetUserConfigFolder(""); }
    std::string PlayerFile() const { return folder.Read("settings/SNDConfig.dat"); }

    ScopedWorkingDirectory folder;
};
}  // namespace

TEST_F(PlayerSettings, KeepsOnlyTheGivenValuesAndWhatThePlayerWroteThemselves) {
    const struct {
        const char* what;
        const char* before;  // the player's file before; null when there is none
        Values values;
        const char* after;  // null when the file is gone
    } cases[] = {
        {"a new file with one changed key", nullptr, {{"MusicVolume", "0"}, {"EffectsVolume", std::nullopt}},
         "MusicVolume = 0\n"},
        {"comments and other keys stay; the old line of a set key goes",
         "# mine\nFullScreen = 1\nMusicVolume = 3\n", {{"MusicVolume", "7"}},
         "# mine\nFullScreen = 1\nMusicVolume = 7\n"},
        {"a key back at the shipped value is dropped", "# mine\nMusicVolume = 3\n",
         {{"MusicVolume", std::nullopt}}, "# mine\n"},
        {"a file with nothing left is removed", "MusicVolume = 3\n\n", {{"MusicVolume", std::nullopt}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("settings");
        if (c.before) {
            mkdir("settings", 0755);
            folder.Write("settings/SNDConfig.dat", c.before);
        }
        std::string error;
        ASSERT_TRUE(SaveSettingsOverrides("SNDConfig", c.values, error)) << error;
        EXPECT_EQ(std::filesystem::exists("settings/SNDConfig.dat"), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(PlayerFile(), c.after);
        }
    }
}

TEST_F(PlayerSettings, TheWrittenFileShadowsTheShippedSectionAndTheShippedOneStaysAsItWas) {
    std::string error;
    ASSERT_TRUE(SaveSettingsOverrides("SNDConfig", {{"EffectsVolume", "4"}}, error)) << error;
    EXPECT_EQ(ConfigFile("SNDConfig").GetInt("EffectsVolume"), 4);
    EXPECT_EQ(ConfigFile("SNDConfig").GetInt("MusicVolume"), 10);
    EXPECT_EQ(ShippedSectionFile("SNDConfig").GetInt("EffectsVolume"), 10);
    EXPECT_EQ(folder.Read("Data/SNDConfig.dat"), "MusicVolume = 10\nEffectsVolume = 10\n");
}

TEST_F(PlayerSettings, WithoutASettingsFolderOrAWritableOneNothingIsWrittenAndTheErrorSaysWhere) {
    std::string error;
    SetUserConfigFolder("");
    EXPECT_FALSE(SaveSettingsOverrides("SNDConfig", {{"MusicVolume", "0"}}, error));
    EXPECT_NE(error.find("no settings folder"), std::string::npos) << error;

    // A plain file where the folder should be.
    folder.Write("blocked", "not a folder");
    SetUserConfigFolder(folder.path + "/blocked/settings");
    error.clear();
    EXPECT_FALSE(SaveSettingsOverrides("SNDConfig", {{"MusicVolume", "0"}}, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

    // A FIFO as the player's file: its old lines cannot be read, so it is left as it is.
    mkdir((folder.path + "/fifo").c_str(), 0755);
    ASSERT_EQ(mkfifo((folder.path + "/fifo/SNDConfig.dat").c_str(), 0644), 0);
    SetUserConfigFolder(folder.path + "/fifo");
    error.clear();
    EXPECT_FALSE(SaveSettingsOverrides("SNDConfig", {{"MusicVolume", "0"}}, error));
    EXPECT_NE(error.find("SNDConfig.dat is a FIFO"), std::string::npos) << error;
}
