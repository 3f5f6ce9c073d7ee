// Reading stage scripts: keywords, directives, arguments, lines the reader must pass over,
// and the progress the cursor stands for.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "rules/StageScript.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Feeds the lines in order through ReadScriptLine into one script, so a directive sees the events
// read before it. No file is opened and nothing is reset.
StageScript Read(std::initializer_list<const char*> lines) {
    StageScript script;
    for (const char* line : lines) ReadScriptLine(script, line);
    return script;
}
}  // namespace

TEST(StageScriptReader, EachKeywordMakesItsEventWithItsArgument) {
    struct Case {
        const char* line;
        int kind, argument;
    } cases[] = {
        {"fodder 3", SpawnFodder, 3},     {"thug 1", SpawnThug, 1},
        {"ninja 2", SpawnNinja, 2},       {"wildman 4", SpawnWildman, 4},
        {"bodder 5", SpawnBodder, 5},     {"wait 0", WaitEnemies, 0},
        {"waitfor 90", WaitFrames, 90},   {"randbomb 2", RandomBombs, 2},
        {"bombstorm", BombStorm, 0},      {"bombstorm 7", BombStorm, 0},
        {"waitfor90", WaitFrames, 90},    {"  \tfodder   -2", SpawnFodder, -2},
        {"wait +4", WaitEnemies, 4},      {"fodder", SpawnFodder, 0},
        {"thug x", SpawnThug, 0},         {"wait 3 # later", WaitEnemies, 3},
        {"fodder 99999999999", SpawnFodder, 2147483647},
    };
    // Several rows pin down how keywords are told apart. "waitfor 90" also begins with "wait", and
    // taking the shorter keyword would give WaitEnemies instead of WaitFrames. "waitfor90" needs
    // no space before its number, bombstorm drops its argument, a missing or non-numeric argument
    // reads as 0, and a number too large for an int stops at 2147483647.
    for (const Case& c : cases) {
        StageScript script = Read({c.line});
        // An assertion that ends the test here keeps the next lines from indexing an empty vector.
        ASSERT_EQ(script.events.size(), 1u) << c.line;
        EXPECT_EQ(script.events[0].kind, c.kind) << c.line;
        EXPECT_EQ(script.events[0].argument, c.argument) << c.line;
    }
}

TEST(StageScriptReader, SkipsBlankCommentedAndUnknownLines) {
    // Keywords are case-sensitive and must come first on the line after any blanks. The lone "\r"
    // is what a blank line with Windows line ends leaves behind.
    StageScript script = Read({"", "   ", "# fodder 3", "  # wait 0", "Fodder 3", "WAIT 1",
                               "spawn fodder 3", "xfodder 2", "\r"});
    EXPECT_TRUE(script.events.empty());
    EXPECT_EQ(script.progressDenominator, 1);
    EXPECT_EQ(script.repeatIndex, -1);
}

TEST(StageScriptReader, DirectivesAddNoEventAndTheLastOneCounts) {
    StageScript script = Read({"InterpEvents 6", "fodder 3", "wait 0", "thug 1", "repeat",
                               "waitfor 90", "randbomb 2"});
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.progressDenominator, 6);
    // repeat stores the index of the event that follows it: fodder, wait and thug take 0 to 2, so
    // it points at 3, the waitfor.
    EXPECT_EQ(script.repeatIndex, 3);

    ReadScriptLine(script, "InterpEvents 9");
    ReadScriptLine(script, "repeat");
    // Both directives overwrite their earlier values; five events now stand before the second
    // repeat, hence 5.
    EXPECT_EQ(script.progressDenominator, 9);
    EXPECT_EQ(script.repeatIndex, 5);
}

TEST(StageScriptReader, ProgressIsTheCursorOverTheDenominatorClamped) {
    StageScript script;
    script.progressDenominator = 4;
    const struct {
        int cursor;
        float progress;
    } cases[] = {{0, 0.0f}, {2, 0.5f}, {4, 1.0f}, {6, 1.0f}};
    for (const auto& c : cases) {
        script.cursor = c.cursor;
        EXPECT_FLOAT_EQ(script.Progress(), c.progress) << c.cursor;
    }
    // A zero denominator counts as complete even at cursor 0, where a plain division would be 0/0.
    // A negative one gives a negative ratio, 2/-3, which is clamped to 0.
    script.progressDenominator = 0;
    script.cursor = 0;
    EXPECT_EQ(script.Progress(), 1.0f);
    script.progressDenominator = -3;
    script.cursor = 2;
    EXPECT_EQ(script.Progress(), 0.0f);
}

TEST(StageScriptFile, LoadingResetsTheScriptAndReadsEveryLine) {
    ScopedWorkingDirectory folder;
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before LoadScript opens it.
    std::ofstream("wave.vxs") << "# two waves\r\nInterpEvents 3\r\nfodder 2\r\n" << std::string(400, ' ')
                              << "thug 1" << std::string(300, '9') << "\nrepeat\nwait 0\n";
    StageScript script;
    // Leftovers from an earlier script: if loading only appended, there would be four events and
    // the cursor would still be 7.
    script.events.push_back({SpawnNinja, 4});
    script.cursor = 7;
    ASSERT_TRUE(LoadScript(script, "wave.vxs"));
    // The over-long line neither stops the reader nor loses the lines after it.
    ASSERT_EQ(script.events.size(), 3u);
    EXPECT_EQ(script.events[0].kind, SpawnFodder);
    EXPECT_EQ(script.events[1].kind, SpawnThug);
    EXPECT_EQ(script.events[2].kind, WaitEnemies);
    EXPECT_EQ(script.cursor, 0);
    EXPECT_EQ(script.progressDenominator, 3);
    EXPECT_EQ(script.repeatIndex, 2);
}

TEST(StageScriptFile, AMissingFileLeavesAnEmptyScript) {
    StageScript script;
    script.events.push_back({SpawnFodder, 3});
    // Set to a valid index so that the reset to -1 shows even though the load fails.
    script.repeatIndex = 0;
    EXPECT_FALSE(LoadScript(script, "scripts/no_such_stage.vxs"));
    EXPECT_TRUE(script.events.empty());
    EXPECT_EQ(script.repeatIndex, -1);
}
