// The log (flushed line by line, the last run's kept), the slow log and the debug overlay's message ageing and layout.
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>
#include <vector>
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// The log's text after its first line.
std::string Body(const std::string& log) { return log.substr(log.find('\n') + 1); }
}  // namespace

TEST(Log, StartsWithTheBuildStampAndTheRunsTimeAndKeepsLinesInOrderThoseSaidBeforeItOpenedFirst) {
    ScopedWorkingDirectory dir;
    CloseLog();  // what earlier tests said with no log open is theirs
    WriteLog("before opening");
    // Taken before the log opens. The clock may move on to the next second in between, which is
    // why the heading is accepted for this second or the one after it.
    const std::time_t opened = std::time(nullptr);
    OpenLog();
    WriteLog("Invalid sound loaded");
    WriteLog("Total Angle was :  1.5");
    CloseLog();
    WriteLog("after closing");
    // Closing again drops the line said after the first close, which would otherwise wait for the
    // next log that opens and turn up in another test.
    CloseLog();
    const std::string log = dir.Read("log.txt");
    const std::string first = log.substr(0, log.find('\n'));
    EXPECT_TRUE(first == LogHeading(opened) || first == LogHeading(opened + 1)) << first;
    EXPECT_EQ(Body(log), "before opening\nInvalid sound loaded\nTotal Angle was :  1.5\n");
    // "Mmm dd yyyy     hh:mm:ss"
    EXPECT_EQ(BuildStamp().size(), 11u + 5u + 8u);
    EXPECT_EQ(BuildStamp().substr(11, 5), "     ");
    const std::string when = first.substr(BuildStamp().size());
    // "     run of " takes 12 characters and the date with its time 19.
    EXPECT_EQ(when.size(), 12u + 19u) << when;  // "     run of yyyy-mm-dd hh:mm:ss"
}

TEST(Log, LinesSaidWhileNoLogOpensAreBoundedAndTheRestCounted) {
    ScopedWorkingDirectory dir;
    CloseLog();
    // The first 500 lines, 0 to 499, are held until a log opens. The other 100 are counted but not
    // kept, and the log states their number. The count is exact because the CloseLog above cleared
    // what was waiting before.
    for (int i = 0; i < 600; ++i) WriteLog("line " + std::to_string(i));
    OpenLog();
    CloseLog();
    const std::string log = dir.Read("log.txt");
    EXPECT_NE(log.find("\nline 0\n"), std::string::npos);
    EXPECT_NE(log.find("\nline 499\n"), std::string::npos);
    EXPECT_EQ(log.find("line 500"), std::string::npos);
    EXPECT_NE(log.find("\n100 more lines said before the log opened are left out\n"), std::string::npos) << log;
}

TEST(Log, EachLineIsOnDiskAsWrittenAndThePreviousRunsLogIsKept) {
    ScopedWorkingDirectory dir;
    CloseLog();
    OpenLog();
    WriteLog("first run");
    // Still open: what a killed game leaves.
    EXPECT_EQ(Body(dir.Read("log.txt")), "first run\n");
    // Opening while a log is still open begins a new run: the current file becomes log.1.txt and
    // log.txt starts afresh.
    OpenLog();
    WriteLog("second run");
    EXPECT_EQ(Body(dir.Read("log.1.txt")), "first run\n");
    EXPECT_EQ(Body(dir.Read("log.txt")), "second run\n");
    CloseLog();
}

TEST(Log, SlowLogAppendsEveryLineAtOnce) {
    ScopedWorkingDirectory dir;
    // No log has been opened here, so the slow log has to work without one. Reading the file after
    // each call shows that nothing is held back in a buffer.
    AppendSlowLog("Could not reset device after Alt-Tab");
    EXPECT_EQ(dir.Read("slowlog.txt"), "Could not reset device after Alt-Tab\n");
    AppendSlowLog("again");
    EXPECT_EQ(dir.Read("slowlog.txt"), "Could not reset device after Alt-Tab\nagain\n");
}

TEST(Log, EachRunHasASlowLogOfItsOwnBoundedAndThePreviousOneBesideIt) {
    ScopedWorkingDirectory dir;
    OpenLog();
    AppendSlowLog("first run");
    CloseLog();
    OpenLog();
    // Goes 500 lines past the limit of one run. How many were left out is known only when the run
    // ends, so the file is read after CloseLog.
    for (int line = 0; line < kSlowLinesPerRun + 500; ++line) AppendSlowLog("Slow picture: 80 ms");
    CloseLog();
    EXPECT_EQ(dir.Read("slowlog.1.txt"), "first run\n");
    const std::string slow = dir.Read("slowlog.txt");
    // The lines up to the limit, plus one that gives the number left out.
    EXPECT_EQ(std::count(slow.begin(), slow.end(), '\n'), kSlowLinesPerRun + 1);
    EXPECT_NE(slow.find("\n500 more slow moments in this run are not listed\n"), std::string::npos);
}

namespace {
struct DrawnText {
    std::string text;
    float scale, x, y;
};

// Draws the overlay once and records each text in the order it was handed over. Drawing also ages
// the messages, so every call uses up one of their 300 draws.
std::vector<DrawnText> DrawOnce(DebugOverlay& overlay) {
    std::vector<DrawnText> drawn;
    overlay.Draw([&](int font, const std::string& text, float scale, float x, float y, int a, int r,
                     int g, int b) {
        EXPECT_EQ(font, 0);
        // With channels of at most 255, the sum of 1020 is reached only if all four are full,
        // which means opaque white.
        EXPECT_EQ(a + r + g + b, 4 * 255);
        drawn.push_back({text, scale, x, y});
    });
    return drawn;
}
}  // namespace

TEST(DebugOverlay, KeepsFiveMessagesNewestAtTheBottom) {
    DebugOverlay overlay;
    // The sixth message pushes out "m1". The newest is drawn first at y 10 and each older one 20
    // further on, which puts "m2" at 10 + 4 * 20 = 90.
    for (int i = 1; i <= 6; ++i) overlay.AddMessage("m" + std::to_string(i));
    std::vector<DrawnText> drawn = DrawOnce(overlay);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].text, "m6");
    EXPECT_EQ(drawn[0].y, 10.0f);
    EXPECT_EQ(drawn[4].text, "m2");
    EXPECT_EQ(drawn[4].y, 90.0f);
    EXPECT_EQ(drawn[0].x, 10.0f);
    EXPECT_EQ(drawn[0].scale, 0.35f);
}

TEST(DebugOverlay, MessagesAgeOnlyWhenDrawnAndLeaveAfter300Draws) {
    DebugOverlay overlay;
    overlay.AddMessage("Player Idle");
    // A message starts with 300 draws left, so 299 of them leave 1. The last draw still shows the
    // text before the message is removed.
    for (int i = 0; i < 299; ++i) DrawOnce(overlay);
    ASSERT_EQ(overlay.messages.size(), 1u);
    EXPECT_EQ(overlay.messages.front().framesLeft, 1);
    EXPECT_EQ(DrawOnce(overlay).size(), 1u);  // drawn the 300th time, then gone
    EXPECT_TRUE(overlay.messages.empty());
}

TEST(DebugOverlay, StatisticsReadLiveValuesLatestRegisteredFirst) {
    DebugOverlay overlay;
    int fps = 30, boxes = 0;
    float angle = 1.5f;
    std::string name = "stage one";
    // The overlay keeps the address and reads through it at each draw, so the variable must
    // outlive the drawing and its type must match the tag: int for Integer, float for Real,
    // std::string for Text.
    overlay.RegisterStat("FPS", DebugOverlay::Integer, &fps);
    overlay.RegisterStat("Boxes", DebugOverlay::Integer, &boxes);
    overlay.RegisterStat("Angle", DebugOverlay::Real, &angle);
    overlay.RegisterStat("Name", DebugOverlay::Text, &name);
    // Changed after it was registered: a value copied at registration would still show 0.
    boxes = 812;
    std::vector<DrawnText> drawn = DrawOnce(overlay);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, "Name : stage one");
    EXPECT_EQ(drawn[1].text, "Angle : 1.500");
    EXPECT_EQ(drawn[2].text, "Boxes : 812");
    EXPECT_EQ(drawn[3].text, "FPS : 30");
    EXPECT_EQ(drawn[3].y, 58.0f);
    EXPECT_EQ(drawn[3].x, 450.0f);
    EXPECT_EQ(drawn[3].scale, 0.4f);
}
