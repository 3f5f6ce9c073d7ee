// The whole game from a copy of its data with one file damaged, junk or cut in half: it still
// reaches play with a player made of bodies, and its log names the damaged file.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include "app/Application.h"
#include "core/Log.h"
#include "physics/CharacterBodies.h"
#include "support/GameDataSandbox.h"
#include "support/HeadlessGameTest.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces one data file of the sandbox; the linked folders on its way become folders of
// their own whose entries link to the shipped ones, so nothing shipped is touched.
void ReplaceDataFile(const fs::path& root, const fs::path& relative, const std::string& contents) {
    fs::path at = root;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        if (std::next(part) == relative.end()) break;
        if (!fs::is_symlink(at)) continue;
        const fs::path shipped = fs::read_symlink(at);
        fs::remove(at);
        fs::create_directory(at);
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            fs::create_symlink(entry.path(), at / entry.path().filename());
    }
    fs::remove(at);
    std::ofstream(at, std::ios::binary) << contents;
}

std::string Junk(size_t size) {
    std::mt19937 bytes(static_cast<uint32_t>(size));
    std::string junk;
    for (size_t i = 0; i < size; ++i) junk += static_cast<char>(bytes());
    return junk;
}

// The sandbox with its file damaged and the log open, both before the game reads anything.
struct DamagedSandbox {
    DamagedSandbox(const char* file, bool junk) : file(file) {
        // The sandbox links to the shipped data; its own copy is replaced below.
        shipped = ReadFile(fs::read_symlink(sandbox.path / *fs::path(file).begin()).parent_path() / file);
        ReplaceDataFile(sandbox.path, file, junk ? Junk(4096) : shipped.substr(0, shipped.size() / 2));
        OpenLog();
    }
    ~DamagedSandbox() { CloseLog(); }
    GameDataSandbox sandbox;
    std::string file, shipped;
};

using DamageCase = std::pair<const char*, bool>;  // the data file, junk (or else cut in half)

class DamagedDataFile : public ::testing::WithParamInterface<DamageCase>,
                        protected DamagedSandbox,
                        public HeadlessGameTest {
protected:
    DamagedDataFile() : DamagedSandbox(GetParam().first, GetParam().second) {}
};
}  // namespace

TEST_P(DamagedDataFile, TheGameReachesPlayWithAPlayerAndTheLogNamesTheFile) {
    ASSERT_FALSE(shipped.empty()) << file;
    StartPlaying();
    Frames(30);
    int bodies = 0;
    ForEachSkeletonBody(game.world, game.cast.player.model, [&](Body&) { ++bodies; });
    EXPECT_GT(bodies, 0) << "no player";
    EXPECT_TRUE(std::isfinite(game.cast.player.position.y));
    const std::string log = ReadFile("log.txt");
    EXPECT_NE(log.find(fs::path(file).filename().string()), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(JunkAndCut, DamagedDataFile,
                         ::testing::Values(DamageCase("Data/PHYConfig.dat", true),
                                           DamageCase("Data/PHYConfig.dat", false),
                                           DamageCase("data/Colors/Morning.csc", true),
                                           DamageCase("data/Colors/Morning.csc", false),
                                           DamageCase("models/foddermodel.vxm", true),
                                           DamageCase("models/foddermodel.vxm", false),
                                           DamageCase("models/playeridle.vxa", true),
                                           DamageCase("models/playeridle.vxa", false)));

namespace {
class DamagedEssentialFile : public ::testing::WithParamInterface<DamageCase>,
                             protected DamagedSandbox,
                             public HeadlessGameTest {
protected:
    DamagedEssentialFile() : DamagedSandbox(GetParam().first, GetParam().second) {}
};
}  // namespace

TEST_P(DamagedEssentialFile, EndsTheStartWithStatusOneNamingTheFile) {
    // Without it there would be nothing to control.
    ::testing::internal::CaptureStderr();
    const int status = RunApplication(game, RunSetup{1, 0, nullptr, {}, "", ""});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(devices.graphics.calls.empty());  // no window, no game
    const std::string name = fs::path(file).filename().string();
    EXPECT_NE(errors.find("Vorpex Box has encountered an error. Cause: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(name + " is damaged"), std::string::npos) << errors;
    EXPECT_NE(errors.find("restore the file"), std::string::npos) << errors;
    EXPECT_NE(ReadFile("log.txt").find(name + " is damaged"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(JunkAndCut, DamagedEssentialFile,
                         ::testing::Values(DamageCase("models/playermodel.vxm", true),
                                           DamageCase("models/playermodel.vxm", false)));
