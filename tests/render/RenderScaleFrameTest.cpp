// The render scale in real frames of the game in play: at 100 % the picture is the one drawn
// straight into the window; at 50 % the 3-D view is coarser while the status bars and text,
// drawn after it at the window's own resolution, are the same to the pixel.
#include "PresentationFrames.h"

namespace {
class ScaledFrames : public PresentationFrames {
protected:
    void SetUp() override {
        PresentationFrames::SetUp();
        if (HasFatalFailure()) return;
        StartPlaying();
        game->run.stats.displayedScore = 123456;
        game->run.stats.pot = 750;
        game->run.stats.potTimer = 40;
        for (int i = 0; i < 20; ++i) game->Update();
    }
    // The game's picture of this moment, at a fixed scale; drawing it changes nothing.
    std::vector<uint32_t> PictureAt(int percent) {
        RenderScaleSetting setting;
        setting.automatic = false;
        setting.percent = percent;
        game->renderer.SetRenderScale(setting);
        game->RenderAgain();
        return shown.frame;
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int differing = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        return differing + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
    }
};
}  // namespace

TEST_F(ScaledFrames, AtFullScaleThePictureIsTheOneDrawnStraightIntoTheWindow) {
    const std::vector<uint32_t> full = PictureAt(100);
    shown.refuseTargets = true;  // a context without targets draws every view straight in
    const std::vector<uint32_t> straight = PictureAt(50);
    EXPECT_EQ(game->renderer.ShownRenderScale(), 100);
    EXPECT_EQ(Differing(full, straight), 0);
}

TEST_F(ScaledFrames, AtHalfScaleTheWorldIsCoarserAndTheStatusBarsAreTheSame) {
    const std::vector<uint32_t> full = PictureAt(100);
    const std::vector<uint32_t> half = PictureAt(50);
    EXPECT_EQ(game->renderer.ShownRenderScale(), 50);
    ASSERT_EQ(half.size(), full.size());
    EXPECT_GT(Differing(full, half), 20000) << "the arena and the pile are drawn at half the pixels";

    // A full white flash covers the whole 3-D view, the same at any scale; what differs over
    // it can only be the status bars.
    game->flashCounter = 40;
    const std::vector<uint32_t> fullOverWhite = PictureAt(100);
    const std::vector<uint32_t> halfOverWhite = PictureAt(50);
    int statusBarPixels = 0;
    for (uint32_t p : fullOverWhite) statusBarPixels += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(statusBarPixels, 2000) << "the score and the health pips show over the flash";
    EXPECT_EQ(Differing(fullOverWhite, halfOverWhite), 0) << "text and status bars are drawn sharp after the view";
    if (const char* dir = std::getenv("VORPEX_SCREENSHOT_DIR")) {
        SavePngFile(std::string(dir) + "/render_scale_100.png", 1024, 768, full);
        SavePngFile(std::string(dir) + "/render_scale_50.png", 1024, 768, half);
    }
}
