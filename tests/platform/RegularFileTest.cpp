// What a data file may be: only a regular file within the limit is read; a FIFO, a device, a
// folder or an oversize file is refused by name without a read that could block or run on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/RegularFile.h"
#include "support/ScopedWorkingDirectory.h"

TEST(RegularFile, ReadsOnlyARegularFileWithinItsLimit) {
    ScopedWorkingDirectory dir;
    dir.Write("small", "twelve bytes");
    dir.Write("large", std::string(2 << 20, 'x'));
    ASSERT_EQ(mkfifo("fifo", 0644), 0);  // no writer: an ordinary open would wait for ever
    ASSERT_EQ(symlink("/dev/zero", "zeros"), 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(symlink("small", "link"), 0);
    const struct {
        const char* path;
        FileRead result;
        const char* problem;
    } cases[] = {
        {"small", FileRead::Read, ""},
        {"link", FileRead::Read, ""},
        {"none", FileRead::Missing, ""},
        {"small/below", FileRead::Missing, ""},
        {"fifo", FileRead::Refused, "fifo is a FIFO, not a file of data"},
        {"zeros", FileRead::Refused, "zeros is a device, not a file of data"},
        {"folder", FileRead::Refused, "folder is a folder, not a file of data"},
        {"large", FileRead::Refused, "large is larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "left over", problem = "left over";
        EXPECT_EQ(ReadRegularFile(c.path, 1 << 20, bytes, problem), c.result);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(bytes, c.result == FileRead::Read ? "twelve bytes" : "");
    }
}
