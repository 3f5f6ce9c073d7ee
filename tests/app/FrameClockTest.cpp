// The frame wait's 33 ms contract and the statistics it feeds, on the manual clock.
#include <gtest/gtest.h>
#include "app/FrameClock.h"
#include "platform/HeadlessPlatform.h"

TEST(FrameClock, WaitsUntil33MillisecondsHavePassed) {
    ManualClock clock;
    clock.now = 1000;
    FrameClock frame;
    EXPECT_EQ(frame.frameMs, 1u);
    frame.Start(clock);
    EXPECT_EQ(frame.lastTick, 1000u);

    frame.WaitForFrame(clock);
    EXPECT_EQ(frame.lastTick, 1033u);
    EXPECT_EQ(frame.frameMs, 33u);

    clock.Advance(50);  // a slow frame is not made up for
    frame.WaitForFrame(clock);
    EXPECT_EQ(frame.frameMs, 50u);
    EXPECT_EQ(frame.lastTick, 1083u);

    clock.Advance(20);
    frame.WaitForFrame(clock);
    EXPECT_EQ(frame.frameMs, 33u);
    EXPECT_EQ(frame.lastTick, 1116u);
}

TEST(FrameClock, SurvivesTheTimerWrapping) {
    ManualClock clock;
    clock.now = 0xFFFFFFF0u;
    FrameClock frame;
    frame.Start(clock);
    frame.WaitForFrame(clock);
    EXPECT_EQ(frame.frameMs, 33u);
    EXPECT_EQ(frame.lastTick, 0xFFFFFFF0u + 33u);
}

TEST(FrameStatistics, FpsFromTheFrameTime) {
    struct Case {
        uint32_t ms;
        int frames;
        int fps;
    };
    // Three frames caught up behind a 100 ms picture ran at 30 a second.
    const Case cases[] = {{1, 1, 1000}, {33, 1, 30}, {50, 1, 20}, {0, 1, 0}, {2000, 1, 0}, {100, 3, 30}};
    FrameStatistics statistics;
    for (const Case& c : cases) {
        statistics.Refresh(c.ms, c.frames, 12);
        EXPECT_EQ(statistics.fps, c.fps) << c.ms;
        EXPECT_EQ(statistics.boxes, 12);
    }
}
