// The hint strip's slide and its hand-over from one text to the next.
#include <gtest/gtest.h>
#include "frontend/HintLine.h"

namespace {
// Animates until the strip stands still; the number of calls taken.
int AnimateCalls(HintLine& line, int limit = 40) {
    for (int calls = 1; calls <= limit; ++calls) {
        const float before = line.alpha;
        const int current = line.current;
        line.Animate();
        if (line.alpha == before && line.current == current) return calls - 1;
    }
    return limit;
}
}  // namespace

TEST(HintLine, ShowingTheSameTextChangesNothing) {
    HintLine line;
    line.Show(18);
    for (int i = 0; i < 4; ++i) line.Animate();
    const float alpha = line.alpha;
    line.Show(18);
    EXPECT_EQ(line.current, 18);
    EXPECT_EQ(line.next, -1);
    EXPECT_FALSE(line.switching);
    EXPECT_FLOAT_EQ(line.alpha, alpha);
}

TEST(HintLine, ANewTextWaitsForTheOldOneToFadeOut) {
    HintLine line;
    line.Show(18);
    EXPECT_EQ(AnimateCalls(line), 10);
    EXPECT_FLOAT_EQ(line.alpha, 1.0f);
    line.Show(19);
    line.Show(19);  // asking again for the waiting text changes nothing
    EXPECT_EQ(line.next, 19);
    // Nine calls fade the old text out, the tenth reaches 0, draws nothing and swaps.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(line.Animate()) << i;
        EXPECT_EQ(line.current, 18);
    }
    EXPECT_FALSE(line.Animate());
    EXPECT_EQ(line.current, 19);
    EXPECT_EQ(line.next, -1);
    EXPECT_FALSE(line.switching);
    EXPECT_EQ(AnimateCalls(line), 10);
    EXPECT_FLOAT_EQ(line.alpha, 1.0f);
}

TEST(HintLine, ShowingWhileFadingOutReplacesTheTextAtOnce) {
    HintLine line;
    line.Show(20);
    for (int i = 0; i < 10; ++i) line.Animate();
    line.Hide();
    for (int i = 0; i < 4; ++i) line.Animate();
    const float alpha = line.alpha;
    line.Show(21);
    EXPECT_EQ(line.current, 21);
    EXPECT_FLOAT_EQ(line.alpha, alpha);
    EXPECT_TRUE(line.Animate());
    EXPECT_GT(line.alpha, alpha);
}

TEST(HintLine, AHiddenStripClearsItself) {
    HintLine line;
    line.Show(9);
    line.Animate();
    line.Hide();
    EXPECT_FALSE(line.Animate());
    EXPECT_EQ(line.current, -1);
    line.Reset();
    EXPECT_FALSE(line.Animate());
}
