// The real game program on the test display with OpenAL Soft's file output: with the menus
// off it opens in stage 1, and what it writes must be that stage's song, loud and recognisable
// sample for sample. Skipped where there is no display to open the window on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "core/ConfigFile.h"
#include "audio/AudioTestSupport.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Pearson correlation of the level in dB of 30 bands from 60 Hz to 8 kHz.
double SpectrumLikeness(const std::vector<float>& a, double aFrom, const std::vector<float>& b,
                        double bFrom, double seconds) {
    std::vector<double> x, y;
    for (int band = 0; band < 30; ++band) {
        const double hz = 60 * std::pow(8000.0 / 60, band / 29.0);
        x.push_back(20 * std::log10(ToneLevel(a, hz, aFrom, aFrom + seconds) + 1e-6));
        y.push_back(20 * std::log10(ToneLevel(b, hz, bFrom, bFrom + seconds) + 1e-6));
    }
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i] / x.size(), my += y[i] / y.size();
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}
}  // namespace

TEST(GameRecording, StageOneWritesItsSongToTheOutput) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs the test display";
    // The game is built next to the folder of the test programs.
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "vorpexbox").string();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;

    ScopedWorkingDirectory folder;
    std::filesystem::copy(folder.previous, ".", std::filesystem::copy_options::recursive |
                                                    std::filesystem::copy_options::overwrite_existing);
    // Menus off: the first value of a key wins, so this line overrides the shipped one.
    folder.Write("Data/UIConfig.dat", "UseUI = 0\n" + folder.Read("Data/UIConfig.dat"));
    folder.Write("alsoft.conf", "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                "sample-type = int16\n[wave]\nfile = " + folder.path + "/out.wav\n");

    // The shared test display now and then refuses connections for a moment; a game that
    // could not open its window ends at once with status 1, and is started again a little later.
    int status = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            setenv("ALSOFT_CONF", (folder.path + "/alsoft.conf").c_str(), 1);
            unsetenv("ALSOFT_DRIVERS");
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool endedEarly = false;
        // Start-up on a loaded machine can take a few seconds before the song begins.
        for (int tenth = 0; tenth < 80 && !endedEarly; ++tenth) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            endedEarly = waitpid(game, &status, WNOHANG) == game;
        }
        if (endedEarly && WIFEXITED(status) && WEXITSTATUS(status) == 1) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        ASSERT_FALSE(endedEarly) << "the game ended by itself";
        kill(game, SIGTERM);  // the window system's quit: the game shuts down and closes the device
        waitpid(game, &status, 0);
        break;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not shut down on the quit";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<float> out = Mono("out.wav");
    const std::vector<float> song = Mono("Sound/Music/" + ConfigFile("MusicPlaylist").GetString("Level1Song"));
    ASSERT_FALSE(song.empty());
    const double heard = Onset(out, 0.01f), songStart = Onset(song, 0.01f);
    ASSERT_GE(heard, 0.0) << "the game wrote only silence";
    ASSERT_GT(out.size(), static_cast<size_t>((heard + 2.5) * kRate)) << "less than 2.5 s of song";
    EXPECT_GT(Rms(out, heard, heard + 2.5), 0.1f);
    EXPECT_GT(SpectrumLikeness(out, heard, song, songStart, 2.5), 0.9);
    // The same samples: a slice of the song from 1 s in is found about 1 s after the onset.
    const size_t from = static_cast<size_t>((songStart + 1.0) * kRate);
    const std::vector<float> slice(song.begin() + from, song.begin() + from + kRate / 4);
    EXPECT_GT(BestCorrelation(out, slice, heard + 0.9, heard + 1.1), 0.95);
}
