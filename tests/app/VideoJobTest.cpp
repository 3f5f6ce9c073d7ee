// Saving a replay as a video from the Replays screen: where the file goes, and how the
// progress the writing copy prints is read.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "app/VideoJob.h"
#include "ReplayTestSupport.h"

namespace fs = std::filesystem;

namespace {
// A data folder, and beside it a home of its own with or without a videos folder named in
// its user-dirs.dirs.
class VideoHome {
public:
    explicit VideoHome(bool videosFolder) : root(data.path), home(root / "home") {
        fs::create_directories(home / ".config");
        if (videosFolder) {
            fs::create_directories(home / "Films");
            std::ofstream(home / ".config/user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Films\"\n";
        }
        Keep("HOME", home.string());
        Keep("XDG_CONFIG_HOME", (home / ".config").string());
    }
    ~VideoHome() {
        for (auto& [name, value] : kept) value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    }
    TempUserFolder data;
    fs::path root, home;

private:
    void Keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        kept.emplace_back(name, old ? old : "");
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> kept;
};
}  // namespace

TEST(VideoJob, AVideoGoesToThePlayersVideosFolderElseTheDataFolder) {
    {
        VideoHome home(true);
        const fs::path path = NewVideoPath();
        EXPECT_EQ(path.parent_path(), home.home / "Films");
        EXPECT_EQ(path.extension(), ".mp4");
        EXPECT_EQ(path.filename().string().rfind("vorpexbox-", 0), 0u) << path;
    }
    {
        // Without one of their own, xdg-user-dir names the home folder: not a place to litter.
        VideoHome home(false);
        EXPECT_EQ(fs::path(NewVideoPath()).parent_path(), home.root);
    }
}

TEST(VideoJob, ProgressIsTheFigureBeforeThePercentSign) {
    const struct {
        const char* line;
        int percent;
    } cases[] = {
        {"vorpexbox: writing /home/p/Videos/a.mp4: 45 %", 45},
        {"vorpexbox: écriture de /v/100 %.mp4 : 7 %", 7},
        {"vorpexbox: writing x.mp4: 100%", 100},
        {"vorpexbox: video written to x.mp4: 600 pictures, 10 seconds", -1},
        {"vorpexbox: 12345 %", -1},
        {"%", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressPercent(c.line), c.percent) << c.line;
}
