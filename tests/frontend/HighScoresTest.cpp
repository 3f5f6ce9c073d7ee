// The high-score table and "scores.hs": the defaults, insertion, the scrambled line round
// trip whatever check bytes were drawn, and damaged or hostile files that must only ever
// cost the entries they damage.
#include <gtest/gtest.h>
#include <fstream>
#include "common/Random.h"
#include "frontend/HighScores.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
uint32_t FixedClock() { return 1700000000u; }

std::string Encode(const HighScoreEntry& entry) {
    RandomSequence draws(FixedClock());
    return EncodeEntry(entry, draws);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool IsFiller(const HighScoreEntry& entry) {
    if (entry.playerEntry) return false;
    for (int i = 0; i < 25; ++i)
        if (entry.name == FillerName(i)) return true;
    return false;
}
}  // namespace

TEST(HighScores, WithoutAFileTheDefaultsLeadSevenFillers) {
    ScopedWorkingDirectory dir;
    HighScoreTable table;
    table.Load();
    EXPECT_EQ(table.entries[0].name, "Vorpex Master");
    EXPECT_EQ(table.entries[0].score, 4000000);
    EXPECT_EQ(table.entries[1].name, "Champ");
    EXPECT_EQ(table.entries[1].score, 3125500);
    EXPECT_EQ(table.entries[2].name, "Slick");
    EXPECT_EQ(table.entries[2].score, 2100500);
    for (int i = 3; i < kHighScoreEntries; ++i) {
        EXPECT_TRUE(IsFiller(table.entries[i])) << i;
        EXPECT_LE(table.entries[i].score, table.entries[i - 1].score);
    }
    EXPECT_FALSE(table.HasPlayerEntry());
}

TEST(HighScores, InsertionNeedsToBeatTheLowestEntry) {
    // Distinct scores: random fillers could tie at the bottom and put "Low" above the tie.
    HighScoreTable table;
    for (int i = 0; i < kHighScoreEntries; ++i) table.entries[i] = {1000 * (kHighScoreEntries - i), FillerName(i), false};
    const int lowest = table.entries.back().score;
    EXPECT_FALSE(table.TryInsert(lowest, "Tie", true));
    EXPECT_EQ(table.Find("Tie"), -1);
    EXPECT_TRUE(table.TryInsert(5000000, "Top", true));
    EXPECT_EQ(table.Find("Top"), 0);
    EXPECT_TRUE(table.HasPlayerEntry());
    EXPECT_TRUE(table.TryInsert(table.entries.back().score + 1, "Low", false));
    EXPECT_EQ(table.Find("Low"), kHighScoreEntries - 1);
}

TEST(HighScores, SavedTablesReadBackWhateverCheckBytesWereDrawn) {
    ScopedWorkingDirectory dir;
    HighScoreTable table;
    table.entries[0] = {4000000, "Vorpex Master", false};
    table.entries[1] = {3000000, "Ann-Marie 42!@#$&*", true};
    table.entries[2] = {2000000, "  spaced name ", true};
    table.entries[3] = {1000000, std::string(kMaxNameLength, 'W'), true};
    table.entries[4] = {0, "Zero", true};
    // Names in UTF-8 with the bytes the scramble must carry: the mask's own (the second byte
    // of "\u00E7"), a lead byte its old stand-in became ("\u04D2"), one that scrambles to a line
    // end ("\u00ED"), the separator inside a name, and a whole name of two-byte letters.
    table.entries[5] = {900000, "Fran\u00E7ois \u00A7 \u017C", true};
    table.entries[6] = {800000, "\u04D2\u043D\u043D\u0430 100%d", true};
    table.entries[7] = {700000, "J\u00FAlia \u00ED\u00ED", true};
    std::string fullCyrillic;
    for (size_t i = 0; i < kMaxNameLength; ++i) fullCyrillic += "\u0416";
    table.entries[8] = {600000, fullCyrillic, true};
    table.Sort();
    // Different seconds give different check bytes; every file must read back the same.
    for (uint32_t seconds : {0u, 1u, 12345u, 1700000000u}) {
        ASSERT_TRUE(table.Save("scores.hs", [seconds] { return seconds; }));
        HighScoreTable read;
        read.Load("scores.hs", [] { return 99u; });
        for (int i = 0; i < kHighScoreEntries; ++i) {
            EXPECT_EQ(read.entries[i].name, table.entries[i].name) << seconds << " " << i;
            EXPECT_EQ(read.entries[i].score, table.entries[i].score) << seconds << " " << i;
            EXPECT_EQ(read.entries[i].playerEntry, table.entries[i].playerEntry) << seconds << " " << i;
        }
    }
}

// A table written before names could hold more than ASCII reads as it always did, and a
// line naming more characters than a name holds is cut between two characters.
TEST(HighScores, OlderTablesReadAsBeforeAndLongNamesAreCutBetweenCharacters) {
    const std::string older = "\xF7\xDC\xCB\xE0\xC6\xED\xDE\xF5\xC2\xE9\xD5\xFE\xF4\xDF\xC4\xEF\xC8\xE3\xD5\xFE\xC2"
                              "\xE9\xE6\xCD\xC9\xE2\xC9\xE2\x87\xAC\xEB\xC0\xC2\xE9\xC2\xE9\x82\xA9\xC3\xE8\x96\xBD"
                              "\x95\xBE\x97\xBC\x97\xBC";
    HighScoreEntry entry;
    ASSERT_TRUE(DecodeEntry(older, entry));
    EXPECT_EQ(entry.name, "Ann Lee");
    EXPECT_EQ(entry.score, 1200);
    EXPECT_TRUE(entry.playerEntry);

    std::string longName = "a";
    for (size_t i = 0; i < kMaxNameLength; ++i) longName += "\u00E9";
    ASSERT_TRUE(DecodeEntry(Encode({5, longName, false}), entry));
    EXPECT_EQ(entry.name, longName.substr(0, 1 + 2 * (kMaxNameLength - 1)));
}

TEST(HighScores, DamagedLinesBecomeFillersAndTheRestStillLoads) {
    ScopedWorkingDirectory dir;
    HighScoreTable table;
    for (int i = 0; i < kHighScoreEntries; ++i) table.entries[i] = {1000 * (10 - i) + 7000000, "P" + std::to_string(i), true};
    ASSERT_TRUE(table.Save("scores.hs", FixedClock));
    const std::vector<std::string> good = FileLines("scores.hs");
    ASSERT_EQ(good.size(), 10u);

    std::string flipped = good[3];
    flipped[6] = static_cast<char>(flipped[6] ^ 0x01);
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"one byte changed", flipped},
        {"empty line", ""},
        {"odd length", good[3].substr(0, good[3].size() - 1)},
        {"plain text", "Hacker%d99999999"},
        {"huge line", std::string(1 << 20, 'x')},
        {"binary zeros", std::string(64, '\0')},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = good;
        lines[3] = c.line;
        std::ofstream file("scores.hs", std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) file << line << '\n';
        file.close();
        HighScoreTable read;
        read.Load("scores.hs", FixedClock);
        EXPECT_EQ(read.Find("P3"), -1) << c.what;
        int players = 0, fillers = 0;
        for (const HighScoreEntry& entry : read.entries) {
            players += entry.playerEntry;
            fillers += IsFiller(entry);
        }
        EXPECT_EQ(players, 9) << c.what;
        EXPECT_EQ(fillers, 1) << c.what;
    }
}

TEST(HighScores, ShortEmptyAndOddFilesNeverFail) {
    ScopedWorkingDirectory dir;
    HighScoreTable table;
    table.entries[0] = {9000000, "Only", true};
    const std::string first = Encode(table.entries[0]);
    const struct {
        const char* what;
        std::string contents;
        int players;
    } cases[] = {
        {"empty file", "", 0},
        {"one line, no line end", first, 1},
        {"one line", first + "\n", 1},
        {"line ends only", std::string(20, '\n'), 0},
        {"random bytes", std::string("\xff\xfe\x01\x80\n\x0d\x0a\x7f", 8), 0},
    };
    for (const auto& c : cases) {
        dir.Write("scores.hs", c.contents);
        HighScoreTable read;
        read.Load("scores.hs", FixedClock);
        int players = 0;
        for (const HighScoreEntry& entry : read.entries) players += entry.playerEntry;
        EXPECT_EQ(players, c.players) << c.what;
        for (int i = 1; i < kHighScoreEntries; ++i) EXPECT_GE(read.entries[i - 1].score, read.entries[i].score) << c.what;
    }
}

TEST(HighScores, DecodedTextIsBoundedAndScoresClamped) {
    // A line we never wrote can still pass the check bytes; what it says is kept within bounds.
    const struct {
        std::string name;
        std::string scoreText;
        int score;
    } cases[] = {
        {"Big", "99999999999999999999", 2147483647},
        {"Neg", "-99999999999999999999", -2147483647 - 1},
        {"NoDigits", "abc", 0},
        {std::string(200, 'L'), "5", 5},
    };
    for (const auto& c : cases) {
        // Encode the raw text by passing it as a name with the separator already inside, and
        // leave out the pairs of bytes the encoder added for its own "%d0".
        std::string line = Encode({0, c.name + "%d" + c.scoreText, false});
        line.resize(line.size() - 2 * std::string("%d0").size());
        HighScoreEntry entry;
        ASSERT_TRUE(DecodeEntry(line, entry));
        EXPECT_EQ(entry.score, c.score) << c.scoreText;
        EXPECT_EQ(entry.name, c.name.substr(0, kMaxNameLength));
    }
}
