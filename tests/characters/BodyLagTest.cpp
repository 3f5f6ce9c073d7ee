// The player's visible body keeps up with the player: through a dash, and through the
// attacks that come out of one, the skeleton's centre stays close to the player's position
// and is back on it within a few frames of the move ending.
#include <gtest/gtest.h>
#include <cmath>
#include "CharacterWorld.h"
#include "characters/PlayerController.h"

namespace {
// Ground-plane distance from the player's position to the centre of its skeleton.
float BodyLag(CharacterWorld& w) {
    Vec3 sum;
    int parts = 0;
    ForEachSkeletonBody(w.world, w.cast.player.model, [&](Body& b) {
        sum += b.pos;
        ++parts;
    });
    const Vec3 centre = sum / static_cast<float>(parts);
    return std::hypot(centre.x - w.cast.player.position.x, centre.z - w.cast.player.position.z);
}
}  // namespace

TEST(BodyLag, ThePlayersBodyKeepsUpThroughADashAndTheAttacksOutOfOne) {
    struct Case {
        const char* what;
        int dashKey;
        bool attackOutOfDash;
    };
    const Case cases[] = {
        {"a dash ahead", Key::Up, false},
        {"a dash to the side", Key::Right, false},
        {"a roundhouse out of a dash", Key::Up, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterWorld w;
        w.SpawnPlayer(Vec3(0, -30, -15));
        w.Step(20);
        ASSERT_LT(BodyLag(w), 1.5f) << "standing";
        w.Tap(c.dashKey);
        w.Step(2);
        w.Tap(c.dashKey);
        ASSERT_EQ(w.cast.player.controller->state, PlayerController::Dashing);
        if (c.attackOutOfDash) {
            w.Step();
            w.Tap(Key::Space);
        }
        float worst = 0.0f;
        int frames = 0;
        while (w.cast.player.controller->state != PlayerController::Standing && frames++ < 60) {
            worst = std::fmax(worst, BodyLag(w));
            w.Step();
        }
        ASSERT_LT(frames, 60) << "the move never ended";
        EXPECT_LE(worst, 4.0f);
        w.Step(3);
        EXPECT_LE(BodyLag(w), 2.0f);
    }
}
