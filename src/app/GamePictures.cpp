// Drawing one picture of the game, timed on the game's clock.
#include "app/GamePictures.h"
#include <string>
#include "app/Game.h"
#include "core/Log.h"
#include "platform/Clock.h"

namespace {
// What a screen that does not give its refresh rate most likely has.
constexpr int kUsualRefresh = 60;
}  // namespace

GamePictures::GamePictures(Game& game, int perSecond, int refreshRate)
    : game(game), pacing(perSecond), refreshMs(1000u / static_cast<uint32_t>(refreshRate > 0 ? refreshRate : kUsualRefresh)) {
    // With neither a cap nor vsync pictures come as fast as they can; the scale still aims
    // at the screen's rate, as more would not be seen.
    game.renderer.FollowDrawingTime(perSecond > 0 ? perSecond : refreshRate);
}

bool GamePictures::WaitForNext() {
    Clock& clock = *game.platform.clock;
    return pacing.Between() && !game.frameClock.FrameDue(clock) && pacing.WaitForPicture(clock, game.frameClock);
}

bool GamePictures::FramePictureDue() { return pacing.FramePictureDue(*game.platform.clock); }

void GamePictures::Remember() { blend.Remember(game.world, game.renderer.camera, game.effects); }

void GamePictures::Draw(bool again) {
    Clock& clock = *game.platform.clock;
    const uint32_t start = clock.Ticks();
    blend.Apply(game.world, game.renderer.camera, game.effects, pacing.Between() ? game.frameClock.Fraction(clock) : 1.0f);
    if (again)
        game.RenderAgain();
    else
        game.Render();
    blend.Restore(game.world, game.renderer.camera);
    const uint32_t end = clock.Ticks();
    pacing.Drawn(clock);
    game.statistics.pictures.Count(end);
    game.statistics.renderScale = game.renderer.ShownRenderScale();
    const uint32_t took = end - start;
    if (took > 2 * refreshMs)
        AppendSlowLog("Slow picture: " + std::to_string(took) + " ms, the screen refreshes every " +
                      std::to_string(refreshMs) + " ms");
}
