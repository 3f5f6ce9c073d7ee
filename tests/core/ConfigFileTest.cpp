// The configuration format: trimming, comments, the first "=", first value wins, long lines
// and the number conversions of the lookups; and what a damaged section says and reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <functional>
#include <random>
#include <sstream>
#include "core/ConfigFile.h"
#include "core/Log.h"
#include "core/ShippedSettings.h"
#include "core/UserPaths.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
ConfigFile LoadText(const ScopedWorkingDirectory& dir, const std::string& text) {
    dir.Write("Data/Test.dat", text);
    return ConfigFile("Test");
}
}  // namespace

// One text holds a rule on each line, and the lookups check them one by one. Trimming also takes
// the "\r" of a "\r\n" line end, so "  1500  \r" reads as "1500".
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
    // The conversion stops at the first character that cannot belong to the number, so "800 # not
    // a comment" still gives 800.
    EXPECT_EQ(config.GetInt("ScreenWidth"), 800);
    EXPECT_EQ(config.GetString("Empty"), "");
    EXPECT_EQ(config.GetInt("Empty"), 0);
    EXPECT_EQ(config.GetString(""), "under the empty key");
    EXPECT_EQ(config.GetString("Pair"), "a=b = c");
    EXPECT_EQ(config.GetString("Twice"), "first");
    // Keys are matched with their case. The text sets "gravity", so "GRAVITY" is a missing key,
    // and a missing number reads as 0 instead of 3.
    EXPECT_EQ(config.GetFloat("GRAVITY"), 0.0f);
    EXPECT_EQ(config.GetString("Last"), "without line end");
    EXPECT_EQ(config.Entries().count("# a comment"), 0u);
    // Thirteen lines leave eight settings: two comments, the blank line, the second "Twice" and
    // the line without an equals sign add nothing, while the empty key counts as one.
    EXPECT_EQ(config.Entries().size(), 8u);
}

TEST(ConfigFile, OnlyCommentsAndBlanksGiveAnEmptySection) {
    ScopedWorkingDirectory dir;
    EXPECT_TRUE(LoadText(dir, "# one\n\n   \n#two\n").Entries().empty());
}

TEST(ConfigFile, MissingFileLoadsNothingAndReportsIt) {
    ScopedWorkingDirectory dir;
    ConfigFile config;
    // A failed load returns false and leaves a usable object: lookups then give the same empty
    // result as for an absent key.
    EXPECT_FALSE(config.Load("NoSuchSection"));
    EXPECT_TRUE(config.Entries().empty());
    EXPECT_EQ(config.GetString("x"), "");
}

TEST(ConfigFile, LongLinesAreSkippedWithoutEndingTheRead) {
    ScopedWorkingDirectory dir;
    // "Fits = " is 7 characters, and 72 more make 79, the longest line that is still read.
    const std::string exactly79 = "Fits = " + std::string(72, 'x');
    ASSERT_EQ(exactly79.size(), 79u);
    // The line of 500 y's would show up as an extra key if its tail were read as a line of its
    // own. The "\r" after the 79 characters must not count towards the limit, or "Fits" would be
    // lost.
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
    // The s suffix keeps the NULs in a std::string. As a plain literal the text would end at its
    // first NUL and the file would be empty. The lines of "\0junk" and of a lone NUL have no
    // equals sign and so add no entry.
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
    // The int reading stops at the decimal point, so "3.75" gives 3 and "-0.5e2x" gives 0, while
    // the float reading takes the exponent and gives -50. "1e" drops its unfinished exponent.
    // "0x1A" and "inf" must give 0, which strtof would read as 26 and infinity.
    const Case cases[] = {
        {"42", 42, 42.0f},       {"  -17", -17, -17.0f},  {"+8", 8, 8.0f},
        {"3.75", 3, 3.75f},      {"-0.5e2x", 0, -50.0f},  {"1e", 1, 1.0f},
        {".25", 0, 0.25f},       {"abc", 0, 0.0f},        {"0x1A", 0, 0.0f},
        {"inf", 0, 0.0f},        {"12abc", 12, 12.0f},    {"-", 0, 0.0f},
    };
    ScopedWorkingDirectory dir;
    std::string text;
    // Each case gets a key of its own, k0, k1 and so on, so a single load covers the table and the
    // same index finds the value again below.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        text += "k" + std::to_string(i) + " = " + cases[i].value + "\n";
    ConfigFile config = LoadText(dir, text);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_EQ(config.GetInt("k" + std::to_string(i)), cases[i].asInt);
        EXPECT_FLOAT_EQ(config.GetFloat("k" + std::to_string(i)), cases[i].asFloat);
    }
}

namespace {
// The shipped text of a section, as built into the program.
std::string ShippedText(const std::string& section) {
    for (size_t i = 0; i < kShippedSectionCount; ++i)
        if (section == kShippedSectionTexts[i].name) return kShippedSectionTexts[i].text;
    // An unknown section gives empty text rather than a failure, so a caller that depends on the
    // contents has to check them first.
    return "";
}

// Changes the first match alone and hands the text back as it was when there is none. A mistyped
// search text therefore leaves the file undamaged without any warning.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The section loaded from a shipped file and a player's copy in a fresh folder, with what the
// log and standard error said about it.
struct Loaded {
    ConfigFile section;
    std::string log;
    std::string errors;
};

// Markers told apart from real file contents by comparing the whole text, so a player's copy
// cannot consist of exactly one of these strings.
const std::string kNoFile = "<none>", kFolder = "<folder>";

// userText: the player's copy, or kNoFile, or kFolder (a folder where the file should be).
Loaded LoadWithPlayerCopy(const std::string& sectionName, const std::string& shipped, const std::string& userText) {
    // The folder, the files and the log all use relative paths, so dir has to live until the log
    // has been read back. The log is opened before the section is loaded so that messages about
    // the load go straight into it.
    ScopedWorkingDirectory dir;
    dir.Write("Data/" + sectionName + ".dat", shipped);
    mkdir("config", 0755);
    const std::string user = "config/" + sectionName + ".dat";
    if (userText == kFolder)
        mkdir(user.c_str(), 0755);
    else if (userText != kNoFile)
        dir.Write(user, userText);
    SetUserConfigFolder("config");
    OpenLog();
    ::testing::internal::CaptureStderr();
    // The section is built while standard error is being captured, so errors holds what this one
    // load said and nothing from the set-up.
    Loaded loaded{ConfigFile(sectionName), "", ""};
    loaded.errors = ::testing::internal::GetCapturedStderr();
    CloseLog();
    SetUserConfigFolder("");
    loaded.log = dir.Read("log.txt");
    return loaded;
}
}  // namespace

TEST(ConfigFile, DamageIsReportedWithItsFileAndLineAndTheShippedValueStandsIn) {
    const std::string shipped = ShippedText("GFXConfig");
    // The table relies on this setting: the expected fallback is 1024, and one case damages the
    // shipped file by replacing "= 1024".
    ASSERT_NE(shipped.find("ScreenWidth = 1024"), std::string::npos);
    struct Case {
        const char* what;
        std::string shippedFile;
        std::string userFile;
        const char* message;
        const char* screenWidth;  // the value the game then reads
    } cases[] = {
        {"player's copy unreadable", shipped, kFolder,
         "config/GFXConfig.dat is a folder, not a file of data; the game uses the shipped settings instead", "1024"},
        {"not a key = value line", shipped, "FullScreen = 1\nScreenWidth 800\n",
         "config/GFXConfig.dat:2: \"ScreenWidth 800\" is not a \"key = value\" line; the line is ignored", "1024"},
        {"unknown key", shipped, "# mine\nScreenWidht = 800\n",
         "config/GFXConfig.dat:2: \"ScreenWidht\" is not a setting of GFXConfig; the line is ignored", "1024"},
        {"not a number", shipped, "ScreenWidth = wide\n",
         "config/GFXConfig.dat:1: ScreenWidth = wide is not a number; the game uses ScreenWidth = 1024", "1024"},
        {"over-long line", shipped, "ScreenWidth = " + std::string(80, '9') + "\n",
         "config/GFXConfig.dat:1: the line is longer than 79 characters; the line is ignored", "1024"},
        {"not a number in the shipped file", Replaced(shipped, "= 1024", "= wide"), kNoFile,
         "Data/GFXConfig.dat:2: ScreenWidth = wide is not a number; the game uses ScreenWidth = 1024", "1024"},
        {"a good player's copy says nothing", shipped, "ScreenWidth = 800\n", nullptr, "800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = LoadWithPlayerCopy("GFXConfig", c.shippedFile, c.userFile);
        EXPECT_EQ(loaded.section.GetString("ScreenWidth"), c.screenWidth);
        if (!c.message) {
            EXPECT_EQ(loaded.errors, "");
            continue;
        }
        EXPECT_NE(loaded.log.find(c.message), std::string::npos) << loaded.log;
        // Standard error must match exactly, so a second message about the same damage fails here.
        // The log is searched instead, because it also holds a heading line.
        EXPECT_EQ(loaded.errors, std::string("vorpexbox: ") + c.message + "\n");
    }
}

TEST(ConfigFile, AFileOfRandomBytesIsSummedUpInAFewLines) {
    // A fixed seed gives the same bytes in every run, since the standard defines the sequence of
    // mt19937. Among 4096 random bytes about sixteen are line ends, so one message per bad line
    // would soon pass the limit of six below.
    std::mt19937 bytes(29);
    std::string junk;
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>(bytes());
    const Loaded loaded = LoadWithPlayerCopy("GFXConfig", ShippedText("GFXConfig"), junk);
    EXPECT_EQ(loaded.section.GetInt("ScreenWidth"), 1024);
    EXPECT_EQ(loaded.section.GetString("ColorScheme1"), "Morning");
    std::istringstream lines(loaded.errors);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_EQ(line.rfind("vorpexbox: config/GFXConfig.dat", 0), 0u) << line;
        // Raw bytes from the file must not reach the terminal. Where char is signed, bytes from
        // 0x80 up are negative and fail the first comparison; where it is unsigned, they fail the
        // second.
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "control byte in: " << line;
    }
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 6);
}

TEST(ConfigFile, MissingKeysOfEverySectionAreNamedAndTakeTheirShippedValues) {
    // A zero is no stand-in: a 0x0 window, an unnamed colour scheme, a logo that never fades.
    // Cut after the second setting: everything after it is lacking.
    const auto cut = [](const std::string& text) {
        // Each search starts one past the last match, so two rounds end at the second " =". In "A
        // = 1\nB = 2\nC = 3\n" they find positions 1 and 7.
        size_t at = 0;
        for (int settings = 0; settings < 2; ++settings) at = text.find(" =", at + 1);
        // The cut falls just after the line end that follows. If a search finds nothing, npos + 1
        // wraps to 0 and the result is empty text.
        return text.substr(0, text.find('\n', at) + 1);
    };
    for (size_t i = 0; i < kShippedSectionCount; ++i) {
        const std::string name = kShippedSectionTexts[i].name;
        if (name == "INPConfig") continue;  // the bindings have their own defaults (see InputTest)
        SCOPED_TRACE(name);
        for (const std::string& damaged : {std::string(), cut(ShippedText(name))}) {
            if (damaged == ShippedText(name)) continue;  // too short to cut
            const Loaded loaded = LoadWithPlayerCopy(name, damaged, kNoFile);
            // Goes through all the shipped keys, so the settings that survived the cut are checked
            // along with those filled in.
            for (const auto& [key, value] : *ShippedSection(name)) EXPECT_EQ(loaded.section.GetString(key), value) << key;
            const std::string line = "vorpexbox: Data/" + name + ".dat lacks ";
            EXPECT_EQ(loaded.errors.rfind(line, 0), 0u) << loaded.errors;
            // Skips the 11 characters of "vorpexbox: ", which stand on standard error but not in
            // the log.
            EXPECT_NE(loaded.log.find(line.substr(11)), std::string::npos) << loaded.log;
        }
    }
}

TEST(ConfigFile, AFifoADeviceOrAFolderIsRefusedByNameWithoutBlocking) {
    const std::string shipped = ShippedText("GFXConfig");
    // Opening a FIFO that has no writer waits for one, and /dev/zero never ends, so reading either
    // like a plain file would hang the test. The device is reached through a symbolic link, so the
    // kind has to be taken from the link's target.
    const struct {
        const char* what;
        std::function<void()> make;  // puts the odd file in place of the player's copy
        const char* message;
    } cases[] = {
        {"FIFO", [] { mkfifo("config/GFXConfig.dat", 0644); }, "config/GFXConfig.dat is a FIFO"},
        {"device", [] { ASSERT_EQ(symlink("/dev/zero", "config/GFXConfig.dat"), 0); }, "config/GFXConfig.dat is a device"},
        {"folder", [] { mkdir("config/GFXConfig.dat", 0755); }, "config/GFXConfig.dat is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, because mkdir, mkfifo and symlink all fail on a name that
        // already exists.
        ScopedWorkingDirectory dir;
        dir.Write("Data/GFXConfig.dat", shipped);
        mkdir("config", 0755);
        c.make();
        SetUserConfigFolder("config");
        ::testing::internal::CaptureStderr();
        const ConfigFile section("GFXConfig");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        SetUserConfigFolder("");
        EXPECT_EQ(section.GetInt("ScreenWidth"), 1024);
        EXPECT_EQ(errors, std::string("vorpexbox: ") + c.message +
                              ", not a file of data; the game uses the shipped settings instead\n");
    }
}

TEST(ConfigFile, ProblemsFoundBeforeTheLogOpensReachItOnceItIs) {
    // The game reads some sections while it is being built, before its log is open.
    ScopedWorkingDirectory dir;
    dir.Write("Data/GFXConfig.dat", ShippedText("GFXConfig"));
    dir.Write("Data/CAMConfig.dat", ShippedText("CAMConfig"));
    mkdir("config", 0755);
    dir.Write("config/GFXConfig.dat", "ScreenWidht = 800\n");
    SetUserConfigFolder("config");
    // With the log closed, the first load has nowhere to write its complaint but standard error,
    // and the line has to wait for OpenLog.
    CloseLog();
    ::testing::internal::CaptureStderr();
    ConfigFile early("GFXConfig");
    OpenLog();
    ConfigFile later("CAMConfig");
    // Loading the damaged section a second time must not repeat the complaint: both standard error
    // and the log are expected to hold it once. CAMConfig has no player's copy, which is no
    // problem to report.
    ConfigFile again("GFXConfig");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    CloseLog();
    SetUserConfigFolder("");
    const std::string line = "config/GFXConfig.dat:1: \"ScreenWidht\" is not a setting of GFXConfig; the line is ignored";
    EXPECT_EQ(errors, "vorpexbox: " + line + "\n");
    const std::string log = dir.Read("log.txt");
    // The first line of the log is its heading, so the comparison starts after the first line end.
    EXPECT_EQ(log.substr(log.find('\n') + 1), line + "\n");
}
