// The escape banner: up with its sound on the first frame of a won main or challenge stage's
// tally, once, for a short while; never on a bonus stage or a lost one.
#include <gtest/gtest.h>
#include "render/EscapeBanner.h"

TEST(EscapeBanner, ComesUpOnceAsAClimbedOutStageIsTallied) {
    struct Case {
        const char* what;
        int stage;
        bool won;
        int mode;
        bool shown;
    };
    const Case cases[] = {
        {"stage 1 won", 1, true, StageRun::StageTally, true},
        {"challenge stage won", 5, true, StageRun::StageTally, true},
        {"bonus stage", 8, true, StageRun::BonusTally, false},
        {"lost", 2, false, StageRun::PlayerDown, false},
        {"still playing", 1, false, StageRun::Playing, false},
    };
    for (const Case& c : cases) {
        StageRun run;
        run.stage = c.stage;
        run.stageWon = c.won;
        run.mode = c.mode;
        EscapeBanner banner;
        int sounds = 0, shownFrames = 0;
        for (int frame = 0; frame < 100; ++frame) {
            sounds += banner.Step(run);
            shownFrames += EscapeBannerAlpha(banner.frames) > 0.0f;
        }
        EXPECT_EQ(sounds, c.shown ? 1 : 0) << c.what;
        EXPECT_EQ(shownFrames, c.shown ? kEscapeBannerFrames : 0) << c.what;
        run.mode = StageRun::StageOver;
        banner.Step(run);
        EXPECT_EQ(banner.frames, 0) << c.what << ": down once the tally is left";
    }
}
