// The credits file: one roll line per file line, cut at 79 characters, and the extra
// empty line a final line break gives; its headings in the player's language.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "core/Translation.h"
#include "frontend/CreditsFile.h"
#include "support/ScopedWorkingDirectory.h"

TEST(CreditsFile, LinesInOrderWithBlankLinesKept) {
    ScopedWorkingDirectory dir;
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"final line break", "one\n\nthree\n", {"one", "", "three", ""}},
        {"no final line break", "one\ntwo", {"one", "two"}},
        {"carriage returns", "one\r\ntwo\r\n", {"one", "two", ""}},
        {"long line", std::string(100, 'x') + "\nnext", {std::string(79, 'x'), "next"}},
    };
    for (const auto& c : cases) {
        dir.Write("Data/credits.vxc", c.text);
        EXPECT_EQ(LoadCredits(), c.lines) << c.name;
    }
}

TEST(CreditsFile, MissingFileGivesNoLines) {
    ScopedWorkingDirectory dir;
    EXPECT_TRUE(LoadCredits().empty());
}

// The roll is centred by leading spaces, so a translated heading must keep its middle, counted
// in letters (Cyrillic takes two bytes a letter); names and blank lines are left alone.
TEST(CreditsFile, HeadingsAreTranslatedAndStayCentred) {
    const std::vector<std::string> lines = {"          - Art -", "     The team", "", "  - not a heading", "- -"};
    setenv("LANGUAGE", "ru", 1);
    StartTranslation((std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "locale").string());
    ASSERT_EQ(LanguageInForce(), "ru");
    const std::vector<std::string> shown = CreditsInLanguage(lines);
    ASSERT_EQ(shown.size(), lines.size());
    const std::string heading = "- \u0413\u0440\u0430\u0444\u0438\u043A\u0430 -";  // "Art" in Russian
    // "- Art -" spans columns 10..16, middle 13; the eleven letters of the Russian span 8..18.
    EXPECT_EQ(shown[0], std::string(8, ' ') + heading);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(shown[i], lines[i]) << i;

    ChooseLanguage("");
    unsetenv("LANGUAGE");
    StartTranslation("");
    EXPECT_EQ(CreditsInLanguage(lines), lines) << "English as the file has it";
}
