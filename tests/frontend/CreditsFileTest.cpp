// The credits file: one roll line per file line, cut at 79 characters, and the extra
// empty line a final line break gives.
#include <gtest/gtest.h>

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
