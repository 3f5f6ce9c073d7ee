// The command line: every option in both spellings, and the mistakes that must end in a
// clear message instead of a game started with something the player did not ask for.
#include <gtest/gtest.h>
#include <vector>
#include "app/CommandLine.h"

namespace {
// Puts a program name in front, as argv has one. The parser has to skip it: an empty list must
// mean Play, while a stray word must fail.
CommandLine Parse(std::vector<const char*> words) {
    words.insert(words.begin(), "vorpexbox");
    return ParseCommandLine(static_cast<int>(words.size()), words.data());
}
}  // namespace

// Covers both ways of giving a value, as a separate word and after an equals sign, and the values
// left in place when an option is absent.
TEST(CommandLine, OptionsAreRead) {
    EXPECT_EQ(Parse({}).action, CommandLine::Play);
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::ShowHelp);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::ShowHelp);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::ShowVersion);

    // The seed is the largest 32-bit value, which a signed parse would not hold; one more is among
    // the mistakes below.
    const CommandLine a = Parse({"--fullscreen", "--size", "1280x960", "--data", "/opt/vb", "--stage", "4",
                                 "--seed", "4294967295", "--record", "run.vxr", "--max-fps", "144"});
    // Stops the test here on a parse failure and prints the parser's own message, since the field
    // checks after it would say nothing useful.
    ASSERT_EQ(a.action, CommandLine::Play) << a.error;
    EXPECT_EQ(a.fullScreen, 1);
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 960);
    EXPECT_EQ(a.dataFolder, "/opt/vb");
    EXPECT_EQ(a.stage, 4);
    EXPECT_TRUE(a.seedGiven);
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_EQ(a.recordPath, "run.vxr");
    EXPECT_EQ(a.maxFps, 144);
    EXPECT_EQ(Parse({"--max-fps=0"}).maxFps, 0);  // no limit

    const CommandLine b = Parse({"--size=800x600", "--fullscreen", "--window", "--replay=old.vxr"});
    ASSERT_EQ(b.action, CommandLine::Play) << b.error;
    EXPECT_EQ(b.fullScreen, 0);  // the last of the two wins
    EXPECT_EQ(b.width, 800);
    EXPECT_EQ(b.replayPath, "old.vxr");
    // Options left out keep values that cannot be mistaken for given ones: stage 0 is refused when
    // typed, and -1 for the frame limit differs from 0, which means no limit.
    EXPECT_FALSE(b.seedGiven);
    EXPECT_EQ(b.stage, 0);
    EXPECT_EQ(b.maxFps, -1);
    // With neither window option the field is -1, so the caller can tell "not said" from the 0 of
    // a window and the 1 of full screen.
    EXPECT_EQ(Parse({}).fullScreen, -1);

    // The file extension is accepted in mixed case, and the path keeps its spelling.
    const CommandLine video = Parse({"--replay", "run.vxr", "--video", "Run.WebM", "--video-size=1920x1080", "--video-fps", "30"});
    ASSERT_EQ(video.action, CommandLine::Play) << video.error;
    EXPECT_EQ(video.videoPath, "Run.WebM");
    EXPECT_EQ(video.videoWidth, 1920);
    EXPECT_EQ(video.videoHeight, 1080);
    EXPECT_EQ(video.videoFps, 30);
    // Without size and rate options a video is 1280 by 720 at 60 frames a second.
    const CommandLine plain = Parse({"--replay", "run.vxr", "--video", "run.mp4"});
    EXPECT_EQ(plain.videoWidth, 1280);
    EXPECT_EQ(plain.videoHeight, 720);
    EXPECT_EQ(plain.videoFps, 60);
}

TEST(CommandLine, MistakesFailWithAMessage) {
    // Numeric limits are tried just outside their ends: stages 0 and 16, frame limits -1 and 1001,
    // video rates 0 and 241. Other rows leave out a value, give one to an option that takes none,
    // or combine a replay with options that would contradict its recording.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"}, {"stray"}, {"-x"}, {"--size"}, {"--size", "800"}, {"--size", "800x"}, {"--size", "x600"},
        {"--size", "0x0"}, {"--size", "-800x600"}, {"--size", "800x600x2"}, {"--stage", "0"}, {"--stage", "16"},
        {"--stage", "two"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "12abc"}, {"--max-fps", "-1"}, {"--max-fps", "1001"}, {"--max-fps"}, {"--data"},
        {"--data="}, {"--record"}, {"--help=yes"}, {"--window=1"},
        {"--replay", "a.vxr", "--record", "b.vxr"}, {"--replay", "a.vxr", "--seed", "3"}, {"--replay", "a.vxr", "--stage", "2"},
        // A video is made of a replay, in a container the encoder knows, at a size YUV pictures can take.
        {"--video", "a.mp4"}, {"--replay", "a.vxr", "--video", "a.avi"}, {"--replay", "a.vxr", "--video", "mp4"},
        {"--replay", "a.vxr", "--video", "a.mp4", "--video-size", "1279x720"},
        {"--replay", "a.vxr", "--video", "a.mp4", "--video-fps", "0"},
        {"--replay", "a.vxr", "--video", "a.mp4", "--video-fps", "241"},
    };
    for (const auto& words : cases) {
        const CommandLine line = Parse(words);
        // The words are joined again so that a failing row can be recognised in the test output.
        std::string shown;
        for (const char* word : words) shown += std::string(word) + " ";
        EXPECT_EQ(line.action, CommandLine::Fail) << shown;
        EXPECT_FALSE(line.error.empty()) << shown;
    }
    // The message must quote the unknown option itself, not just report that something was wrong.
    EXPECT_NE(Parse({"--bogus"}).error.find("--bogus"), std::string::npos);
}

// The list is written out by hand, so a new option is checked only once it is added here.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--help", "--version", "--window", "--fullscreen", "--size", "--data", "--stage",
                               "--record", "--replay", "--seed", "--max-fps", "--video", "--video-size", "--video-fps"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
