// The configuration format: trimming, comments, the first "=", first value wins, long lines
// and the number conversions of the lookups.
#include <gtest/gtest.h>
#include "core/ConfigFile.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
ConfigFile LoadText(const ScopedWorkingDirectory& dir, const std::string& text) {
    dir.Write("Data/Test.dat", text);
    return ConfigFile("Test");
}
}  // namespace

TEST(ConfigFile, LineRules) {
    ScopedWorkingDirectory dir;
    ConfigFile config = LoadText(dir,
                                 "   TOTAL_BOXES =  1500  \r\n"
                                 "# a comment = 5\n"
                                 "   \t# an indented comment\n"
                                 "\n"
                                 "ScreenWidth = 800 # not a comment\n"
                                 "Empty =\n"
                                 "= under the empty key\n"
                                 "Pair = a=b = c\n"
                                 "Twice = first\n"
                                 "Twice = second\n"
                                 "no equals sign here\n"
                                 "gravity = 3\n"
                                 "Last = without line end");
    EXPECT_EQ(config.GetString("TOTAL_BOXES"), "1500");
    EXPECT_EQ(config.GetInt("TOTAL_BOXES"), 1500);
    EXPECT_EQ(config.GetString("ScreenWidth"), "800 # not a comment");
    EXPECT_EQ(config.GetInt("ScreenWidth"), 800);
    EXPECT_EQ(config.GetString("Empty"), "");
    EXPECT_EQ(config.GetInt("Empty"), 0);
    EXPECT_EQ(config.GetString(""), "under the empty key");
    EXPECT_EQ(config.GetString("Pair"), "a=b = c");
    EXPECT_EQ(config.GetString("Twice"), "first");
    EXPECT_EQ(config.GetFloat("GRAVITY"), 0.0f);
    EXPECT_EQ(config.GetString("Last"), "without line end");
    EXPECT_EQ(config.Entries().count("# a comment"), 0u);
    EXPECT_EQ(config.Entries().size(), 8u);
}

TEST(ConfigFile, OnlyCommentsAndBlanksGiveAnEmptySection) {
    ScopedWorkingDirectory dir;
    EXPECT_TRUE(LoadText(dir, "# one\n\n   \n#two\n").Entries().empty());
}

TEST(ConfigFile, MissingFileLoadsNothingAndReportsIt) {
    ScopedWorkingDirectory dir;
    ConfigFile config;
    EXPECT_FALSE(config.Load("NoSuchSection"));
    EXPECT_TRUE(config.Entries().empty());
    EXPECT_EQ(config.GetString("x"), "");
}

TEST(ConfigFile, LongLinesAreSkippedWithoutEndingTheRead) {
    ScopedWorkingDirectory dir;
    const std::string exactly79 = "Fits = " + std::string(72, 'x');
    ASSERT_EQ(exactly79.size(), 79u);
    ConfigFile config = LoadText(dir, "Before = 1\n" + std::string(500, 'y') + " = 2\n" +
                                          "Long = " + std::string(300, 'z') + "\n" + exactly79 +
                                          "\r\nAfter = 3\n");
    EXPECT_EQ(config.GetInt("Before"), 1);
    EXPECT_EQ(config.GetString("Long"), "");
    EXPECT_EQ(config.GetString("Fits"), std::string(72, 'x'));
    EXPECT_EQ(config.GetInt("After"), 3);
    EXPECT_EQ(config.Entries().size(), 3u);
}

TEST(ConfigFile, NulBytesNeitherSwallowTheNextLineNorEndTheRead) {
    // A damaged file with NUL bytes: a NUL is one more character of its line, so the lines
    // after it read as usual.
    ScopedWorkingDirectory dir;
    using namespace std::string_literals;
    ConfigFile config = LoadText(dir, "\0junk\nFirst = 1\n\0\nSecond = 2\nThird = 3\0tail\nFourth = 4\n\0"s);
    EXPECT_EQ(config.GetInt("First"), 1);
    EXPECT_EQ(config.GetInt("Second"), 2);
    EXPECT_EQ(config.GetString("Third"), "3\0tail"s);
    EXPECT_EQ(config.GetInt("Fourth"), 4);
    EXPECT_EQ(config.Entries().size(), 4u);
}

TEST(ConfigFile, NumberConversions) {
    struct Case {
        const char* value;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"42", 42, 42.0f},       {"  -17", -17, -17.0f},  {"+8", 8, 8.0f},
        {"3.75", 3, 3.75f},      {"-0.5e2x", 0, -50.0f},  {"1e", 1, 1.0f},
        {".25", 0, 0.25f},       {"abc", 0, 0.0f},        {"0x1A", 0, 0.0f},
        {"inf", 0, 0.0f},        {"12abc", 12, 12.0f},    {"-", 0, 0.0f},
    };
    ScopedWorkingDirectory dir;
    std::string text;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        text += "k" + std::to_string(i) + " = " + cases[i].value + "\n";
    ConfigFile config = LoadText(dir, text);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_EQ(config.GetInt("k" + std::to_string(i)), cases[i].asInt);
        EXPECT_FLOAT_EQ(config.GetFloat("k" + std::to_string(i)), cases[i].asFloat);
    }
}
