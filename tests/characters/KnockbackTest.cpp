// How far blows and throws send a fodder: a punch knocks it well back, a finishing move
// further, a throw across half the arena into whoever stands there; and wherever they land,
// the parts stay inside the arena and come to rest.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "CharacterWorld.h"
#include "characters/EnemyControllers.h"
#include "characters/PlayerController.h"

namespace {
// The player starts near one wall facing +x, so everything flies across the arena.
constexpr float kStartX = -18.0f;

// A world with the player standing in it, and the parts of one fighter to follow.
struct Scene {
    CharacterWorld w;
    Character& player = w.cast.player;
    std::vector<const Body*> parts;

    Scene() {
        w.SpawnPlayer(Vec3(kStartX, -30, 0));
        w.Step(2);
    }
    // A fodder placed relative to the player that stays where it is put.
    Character& Fodder(float ahead, float left) {
        Character& fodder = w.Add(KindFodder, player.position + Vec3(ahead, 0, left));
        static_cast<FodderController&>(*fodder.controller).waitFrames = 1000;
        return fodder;
    }
    void Follow(const Character& victim) {
        parts.clear();
        ForEachSkeletonBody(w.world, const_cast<Model&>(victim.model), [this](Body& b) { parts.push_back(&b); });
    }
    Vec3 Centre() const {
        Vec3 sum;
        for (const Body* b : parts) sum += b->pos;
        return sum / static_cast<float>(parts.size());
    }
    bool Seize(const Character& fodder) {
        w.Tap(Key::LeftControl);
        w.Step(10);
        return player.heldLeft == &fodder;
    }
    // Throws what the player holds; from then on `thrown` is the one followed.
    bool ThrowAhead(const Character& thrown) {
        Follow(thrown);
        w.Tap(Key::LeftControl);
        for (int i = 0; i < 20 && player.heldLeft; ++i) w.Step();
        return player.heldLeft == nullptr;
    }
    // Steps until one of the fodder is down; that one, or null after `frames`.
    Character* FirstDown(const std::vector<Character*>& fodder, int frames) {
        for (int i = 0; i < frames; ++i) {
            for (Character* f : fodder)
                if (f->downTimer > 0) return f;
            w.Step();
        }
        return nullptr;
    }
    // Horizontal distance the followed skeleton's centre covers in `frames` frames, and the
    // highest it rises above where it started.
    void Fly(int frames, float& distance, float& rise) {
        const Vec3 start = Centre();
        rise = 0.0f;
        for (int i = 0; i < frames; ++i) {
            w.Step();
            rise = std::fmax(rise, Centre().y - start.y);
        }
        const Vec3 end = Centre();
        distance = std::hypot(end.x - start.x, end.z - start.z);
    }
    void ExpectAllInsideAndAtRest(const char* what) {
        for (int i = 0; i < 200; ++i) w.Step();
        for (const Body* b : parts) {
            EXPECT_NE(b->index, -1) << what;
            EXPECT_LE(std::fabs(b->pos.x), 30.0f) << what;
            EXPECT_LE(std::fabs(b->pos.z), 30.0f) << what;
            EXPECT_GE(b->pos.y, -30.0f) << what;
            EXPECT_TRUE(b->asleep) << what;
        }
    }
};
}  // namespace

TEST(Knockback, BlowsSendTheStruckFodderFlyingAndFinishingMovesFurthest) {
    struct Case {
        const char* what;
        std::vector<Vec3> fodder;  // ahead, unused, left
        int dashKey;               // 0: a ground attack
        int move;
        float leastDistance;
    };
    const Case cases[] = {
        {"a punch", {{9, 0, 0.5f}}, 0, PlayerController::PunchLeft, 8.0f},
        {"a backhand", {{0.5f, 0, 8}}, 0, PlayerController::BackhandLeft, 8.0f},
        {"the spin kick", {{9, 0, 0}, {-9, 0, 0}, {0, 0, 10}}, 0, PlayerController::SpinKick, 12.0f},
        {"a roundhouse out of a dash", {{10, 0, 8}}, Key::Up, PlayerController::RoundhouseRight, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene t;
        std::vector<Character*> fodder;
        for (const Vec3& at : c.fodder) fodder.push_back(&t.Fodder(at.x, at.z));
        t.w.Step();
        if (c.dashKey) {
            t.w.Tap(c.dashKey);
            t.w.Step(2);
            t.w.Tap(c.dashKey);
            t.w.Step();
        }
        std::vector<std::vector<const Body*>> skeletons;
        for (Character* f : fodder) {
            t.Follow(*f);
            skeletons.push_back(t.parts);
        }
        t.w.Tap(Key::Space);
        ASSERT_EQ(t.player.controller->move, c.move);
        Character* struck = t.FirstDown(fodder, 30);
        ASSERT_NE(struck, nullptr) << "the blow never landed";
        for (size_t i = 0; i < fodder.size(); ++i)
            if (fodder[i] == struck) t.parts = skeletons[i];
        float distance, rise;
        t.Fly(60, distance, rise);
        EXPECT_GE(distance, c.leastDistance);
        t.ExpectAllInsideAndAtRest(c.what);
    }
}

TEST(Knockback, AThrownFodderCrossesHalfTheArenaAndBowlsOverAnotherInItsPath) {
    Scene t;
    Character& thrown = t.Fodder(9, 0);
    ASSERT_TRUE(t.Seize(thrown));
    Character& inTheWay = t.Fodder(24, 1);
    int knockedDown = 0;
    t.w.cast.hooks.enemyKnockedDown = [&knockedDown] { ++knockedDown; };
    ASSERT_TRUE(t.ThrowAhead(thrown));
    const Vec3 start = t.Centre();
    bool bowled = false;
    for (int i = 0; i < 30 && !bowled; ++i) {
        t.w.Step();
        bowled = inTheWay.downTimer > 0;
    }
    EXPECT_TRUE(bowled);
    EXPECT_EQ(knockedDown, 1);  // the thrown one already counted when it was seized
    t.w.Step(30);
    EXPECT_GE(std::hypot(t.Centre().x - start.x, t.Centre().z - start.z), 20.0f);
    t.ExpectAllInsideAndAtRest("the thrown fodder");
}

TEST(Knockback, AThrowWithNobodyInTheWayFliesTwentyFiveUnitsOrMore) {
    Scene t;
    Character& thrown = t.Fodder(9, 0);
    ASSERT_TRUE(t.Seize(thrown));
    ASSERT_TRUE(t.ThrowAhead(thrown));
    // Gone from the hand, it flies on the springs it had before it was seized.
    const Link& spring = thrown.model.boxes[0].links[0];
    const Link& own = t.w.models.models[FodderModel].boxes[0].links[0];
    EXPECT_EQ(spring.damping, own.damping);
    EXPECT_EQ(spring.rest, own.rest);
    float distance, rise;
    t.Fly(60, distance, rise);
    EXPECT_GE(distance, 25.0f);
    EXPECT_GT(rise, 1.0f);
    t.ExpectAllInsideAndAtRest("the thrown fodder");
}
