// The colour animation kinds: swings that stop exactly on their ends, the strobe's bands,
// the storm's flash and thunder timing, the title screen's preview and the progress slides.
#include <gtest/gtest.h>
#include "common/Random.h"
#include "render/ColorScheme.h"
#include "render/ColourAnimation.h"

namespace {
// Steps the colour animation one update at a time and compares the blend position it returns with
// the expected course. Blender keeps the state between calls to Next, so the order and number of
// calls matter, while its inputs hold until a test changes them. Tests pick a kind through
// state.colourAnimation, or drive the position through the title screen or stage inputs.
struct Blender {
    ColourAnimationState state{0, 100, 0};
    BlendInputs inputs;
    BlendResult Next() { return ComputeBlend(state, inputs); }
};

TEST(ColourAnimation, SwingsClimbToExactlyThreeAndAHalfAndFallBackToExactlyAHalf) {
    for (const auto& [kind, step] : {std::make_pair(int(SlowSwing), 0.04f), std::make_pair(int(FastSwing), 0.175f)}) {
        SCOPED_TRACE(kind);
        Blender blender;
        blender.state.colourAnimation = kind;
        EXPECT_NEAR(blender.Next().position, 0.5f + step, 1e-5f);
        float last = 0.0f;
        // Starts at 1 for the update checked above. The limits of 1000 and 2000 in the loops make
        // a swing that never reaches its end fail instead of hanging.
        int updates = 1;
        while ((last = blender.Next().position) < 3.5f && updates < 1000) ++updates;
        EXPECT_EQ(last, 3.5f);
        // The climb from 0.5 to 3.5 is 3.0 long. At 0.175 it takes 18 updates, 3.15 in all, so the
        // last step is cut short to land on 3.5; hence the tolerance of one step.
        EXPECT_NEAR(static_cast<float>(updates + 1) * step, 3.0f, step);
        while ((last = blender.Next().position) > 0.5f && updates < 2000) ++updates;
        EXPECT_EQ(last, 0.5f);
        EXPECT_GT(blender.Next().position, 0.5f);  // and turns up again
    }
}

TEST(ColourAnimation, StrobeShowsEachSchemeForEightUpdatesAfterAShortFirstCycle) {
    Blender blender;
    blender.state.colourAnimation = Strobe;
    std::vector<float> seen;
    for (int i = 0; i < 7 + 64; ++i) seen.push_back(blender.Next().position);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(seen[i], 0.5f) << i;
    const float bands[4] = {1.5f, 2.5f, 3.5f, 0.5f};
    // Updates 7 to 14 show 1.5, 15 to 22 show 2.5, and 31 to 38 are back at 0.5. The 64 updates
    // cover the four bands twice.
    for (int i = 7; i < 7 + 64; ++i) EXPECT_EQ(seen[i], bands[((i - 7) / 8) % 4]) << i;
}

TEST(ColourAnimation, StormThundersSixUpdatesBeforeTheFlashAndDrawsTheNextStorm) {
    Blender blender;
    blender.state.colourAnimation = Stormy;
    SeedRandom(5);
    const int nextTarget = RandomInt() % 151 + 60;
    // Rewinds the generator so the storm draws the number nextTarget was worked out from; this
    // holds only while that is the storm's first draw.
    SeedRandom(5);
    // One slot more than the updates, so that blends[n] belongs to update n, counted from 1.
    std::vector<float> blends(101);
    int thunderAt = -1;
    for (int n = 1; n <= 100; ++n) {
        const BlendResult r = blender.Next();
        blends[n] = r.position;
        if (r.thunder) thunderAt = n;
    }
    EXPECT_EQ(thunderAt, 80);
    const float flash[15] = {1.5f, 1.5f, 1.5f, 1.5f, 0.7f, 1.3f, 1.1f, 1.5f, 1.3f, 0.9f, 1.5f, 1.3f, 1.1f, 0.9f, 0.7f};
    for (int n = 1; n <= 85; ++n) EXPECT_EQ(blends[n], 0.7f) << n;
    // The flash fills updates 86 to 100, starting six after the thunder at 80.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(blends[86 + i], flash[i]) << 86 + i;
    EXPECT_EQ(blender.state.thunderCount, 0);
    EXPECT_EQ(blender.state.thunderTarget, nextTarget);
}

TEST(ColourAnimation, TitleScreenPreviewsTheContinuedStageAndReturnsAtTheSameSpeed) {
    Blender blender;
    blender.inputs.onTitle = true;
    blender.inputs.continueHighlighted = true;
    blender.inputs.continueStage = 3;
    float blend = 0.0f;
    // 25 steps of 0.1, give or take the rounding of the sums, then it rests exactly there.
    for (int i = 0; i < 24; ++i) blend = blender.Next().position;
    EXPECT_LT(blend, 2.5f);
    for (int i = 0; i < 2; ++i) blend = blender.Next().position;
    EXPECT_EQ(blend, 2.5f);
    EXPECT_EQ(blender.Next().position, 2.5f);
    // The state is kept, so the position slides back from 2.5 by the same 0.1 steps: 24 leave
    // about 0.1, and two more must rest on exactly 0.
    blender.inputs.continueHighlighted = false;
    for (int i = 0; i < 24; ++i) blend = blender.Next().position;
    EXPECT_GT(blend, 0.0f);
    for (int i = 0; i < 2; ++i) blend = blender.Next().position;
    EXPECT_EQ(blend, 0.0f);
}

TEST(ColourAnimation, ProgressSlidesThroughTheSchemesOfEachMainStage) {
    struct Case {
        int stage;
        float progress, blend;
    };
    // Neighbouring stages join up: stage 1 ends at 1.5, where stage 2 begins, and stage 5 ends at
    // 2.5, where stage 6 begins.
    const Case cases[] = {{1, 0.0f, 0.0f}, {1, 1.0f, 1.5f}, {4, 0.5f, 0.75f}, {2, 0.0f, 1.5f}, {5, 1.0f, 2.5f},
                          {3, 2.0f / 3.0f, 3.5f}, {6, 0.0f, 2.5f}, {9, 1.0f, 2.0f}, {13, 0.7f, 0.0f}};
    for (const Case& c : cases) {
        // A new Blender for each case, so the very first update must already give the position for
        // that progress.
        Blender blender;
        blender.inputs.stage = c.stage;
        blender.inputs.progress = c.progress;
        EXPECT_NEAR(blender.Next().position, c.blend, 1e-5f) << "stage " << c.stage;
    }
}
}  // namespace
