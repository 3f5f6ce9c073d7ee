// Skeletons in the world: filling them from the pools or the pile, letting them go, and
// the springs and grabs that hold them together.
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include "CharacterWorld.h"
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "characters/PlayerController.h"
#include "support/ScopedWorkingDirectory.h"

// Filling from the pools is all or nothing: one box short, no slot is filled and no box stays in
// use. Filling from the pile behaves differently and keeps what it found.
TEST(CharacterBodies, TooFewFreeBoxesFillNothingAndSaySo) {
    CharacterWorld w;
    const Model& thug = w.models.models[ThugModel];
    physicsConfig.TOTAL_BOXES = thug.boxCount - 1;
    w.world.Init();
    Character k;
    k.cast = &w.cast;
    k.model = thug;
    ScopedWorkingDirectory dir;
    OpenLog();
    EXPECT_FALSE(SpawnSkeletonBodies(w.world, k.model, &k, {}));
    // The log is closed before it is read back, so that the message is sure to be in the file.
    CloseLog();
    for (const BodySlot& slot : k.model.boxes) EXPECT_EQ(slot.bodyIndex, -1);
    EXPECT_EQ(w.world.boxesInUse, 0);
    std::ifstream log("log.txt");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("OUT OF BOXES!  Couldn't fill skeleton."), std::string::npos);
    EXPECT_EQ(debugOverlay.messages.front().text, "OUT OF BOXES!  Couldn't fill skeleton.");
}

TEST(CharacterBodies, FreshPartsTakeTheirColourAtOnceAndFollowTheirSlots) {
    CharacterWorld w;
    // The hook has to be in place before the character is added, because the parts ask for their
    // colour as they are spawned.
    w.cast.hooks.partColor = [](const std::string& part, float(&rgba)[4]) {
        rgba[0] = part == "FODDER_12" ? 0.5f : 0.25f;
    };
    Character& f = w.Add(KindFodder, Vec3(3, -30, 4));
    const Body& head = *SphereSlotBody(w.world, f.model, 0);
    EXPECT_EQ(head.color[0], 0.5f);  // sphere parts are numbered after the 12 boxes
    EXPECT_EQ(head.tint, 1.0f);
    EXPECT_TRUE(head.attached);
    EXPECT_TRUE(head.followsJoint);
    EXPECT_EQ(head.owner, &f);
    // No step has run yet, so the part sits exactly at the character's position plus its slot's
    // offset.
    EXPECT_EQ(head.pos, f.position + f.model.spheres[0].offset);
    EXPECT_TRUE(f.active);
}

TEST(CharacterBodies, GatheringFromThePileTakesTheNewestLooseBoxesFirst) {
    CharacterWorld w;
    Character& fodder = w.Add(KindFodder, Vec3(10, -30, 0));  // attached boxes 0..11, sphere 0
    for (int i = 0; i < 20; ++i) w.world.SpawnBox(0.0f, -20.0f + i * 2.0f, 0.0f);
    for (int i = 0; i < 5; ++i) w.world.SpawnSphere(5.0f, -20.0f, 0.0f, false);
    // The newest box has the highest index, here 12 + 20 - 1 = 31, and the player's slots 0, 1, 2
    // must take 31, 30, 29 and so on downward. The fodder's boxes are attached and so are passed
    // over.
    const int lastBox = w.world.boxesInUse - 1;
    w.cast.player.kind = KindPlayer;
    Model& model = w.cast.player.model = w.models.models[PlayerModel];
    ASSERT_TRUE(FillSkeletonFromLoose(w.world, model, &w.cast.player, {}));
    for (size_t i = 0; i < model.boxes.size(); ++i) EXPECT_EQ(model.boxes[i].bodyIndex, lastBox - static_cast<int>(i));
    const Body& part = w.world.boxPool[model.boxes[0].bodyIndex];
    EXPECT_EQ(part.tint, 0.0f);  // fades in from its palette colour
    for (const BodySlot& slot : fodder.model.boxes) EXPECT_EQ(w.world.boxPool[slot.bodyIndex].owner, &fodder);
    // Not enough loose boxes left for a second skeleton: a partial fill and failure.
    Character other;
    other.model = w.models.models[ThugModel];
    EXPECT_FALSE(FillSkeletonFromLoose(w.world, other.model, &other, {}));
    // Slots filled before the boxes ran out keep their bodies, so a caller that gets false still
    // has a partly built skeleton to deal with.
    EXPECT_NE(other.model.boxes[0].bodyIndex, -1);
}

TEST(CharacterBodies, ReleasedPartsKeepFallingAsLooseBodies) {
    CharacterWorld w;
    Character& f = w.Add(KindFodder, Vec3(0, -10, 0));
    // This refers to the box in the pool, not to the slot, so it stays usable after the release
    // sets the slot's index to -1.
    Body& box = *BoxSlotBody(w.world, f.model, 3);
    box.vel = Vec3(500, 1500, -200);
    ReleaseModel(w.world, f.model);
    for (const BodySlot& slot : f.model.boxes) EXPECT_EQ(slot.bodyIndex, -1);
    EXPECT_EQ(f.model.frame, 0);
    EXPECT_FALSE(box.attached);
    EXPECT_EQ(box.skeleton, nullptr);
    EXPECT_EQ(box.vel, Vec3(500, 1500, -200));
    // An emptied slot gives a null body, so code that looks up parts after a release must check
    // for it.
    EXPECT_EQ(BoxSlotBody(w.world, f.model, 3), nullptr);
}

TEST(CharacterBodies, AStretchedGrabSpringSnapsBackToItsReach) {
    CharacterWorld w;
    Body& anchor = w.world.spherePool[w.world.SpawnSphere(0, 0, 0, false)];
    Body& body = w.world.boxPool[w.world.SpawnBox(10, 0, 0)];
    DynamicLink link;
    link.target = &anchor;
    body.links.push_back(link);
    body.disp = Vec3();
    // The call does more than return a force: it also moves the body. From 10 units away the body
    // is put at sqrt(10.5), about 3.24 from the anchor, and the returned force of -140 along x
    // pulls it back toward the anchor.
    const Vec3 force = DynamicLinkForce(body);
    EXPECT_NEAR(body.pos.x, std::sqrt(3.0f * 3.5f), 1e-5f);
    EXPECT_NEAR(force.x, -2.0f * 3.5f * 20.0f, 1e-3f);
}

TEST(CharacterBodies, GrabsHangTheVictimFromTheHandBySlotsOfItsKind) {
    CharacterWorld w;
    Character& player = w.cast.player;
    w.SpawnPlayer(Vec3(0, -30, 0));
    Character& ninja = w.Add(KindNinja, Vec3(9, -30, 0));
    Character& fodder = w.Add(KindFodder, Vec3(-9, -30, 0));
    Body& leftHand = *SphereSlotBody(w.world, player.model, 1);
    Body& rightHand = *SphereSlotBody(w.world, player.model, 2);
    player.controller->move = PlayerController::GrabRight;
    GrabLink(w.world, rightHand, *BoxSlotBody(w.world, ninja.model, 0));
    EXPECT_EQ(player.heldRight, &ninja);
    for (int slot = 0; slot < ninja.model.boxCount; ++slot)
        EXPECT_EQ(BoxSlotBody(w.world, ninja.model, slot)->links.size(), slot == 3 || slot == 4 ? 1u : 0u) << slot;
    EXPECT_EQ(BoxSlotBody(w.world, ninja.model, 3)->links[0].target, &rightHand);
    // This is a link of the skeleton itself, stored in the model's slot. Grab links are stored on
    // the bodies in the pool.
    EXPECT_FLOAT_EQ(ninja.model.boxes[0].links[0].rest, 2.0f);
    player.controller->move = PlayerController::GrabLeft;
    GrabLink(w.world, leftHand, *BoxSlotBody(w.world, fodder.model, 0));
    EXPECT_EQ(player.heldLeft, &fodder);
    EXPECT_EQ(BoxSlotBody(w.world, fodder.model, 6)->links.size(), 1u);

    // A thug holds a fodder with both hands, by its two upper pairs of boxes.
    Character& thug = w.Add(KindThug, Vec3(0, -30, 15));
    Character& second = w.Add(KindFodder, Vec3(0, -30, -15));
    // Only the left hand is passed in, yet the right one is linked too: slot 10 of the fodder must
    // point at the thug's sphere slot 2.
    GrabLink(w.world, *SphereSlotBody(w.world, thug.model, 1), *BoxSlotBody(w.world, second.model, 0));
    EXPECT_EQ(thug.heldLeft, &second);
    EXPECT_EQ(thug.heldRight, &second);
    EXPECT_EQ(BoxSlotBody(w.world, second.model, 10)->links[0].target, SphereSlotBody(w.world, thug.model, 2));
    // A thug cannot seize anything but fodder.
    GrabLink(w.world, *SphereSlotBody(w.world, thug.model, 1), *BoxSlotBody(w.world, ninja.model, 0));
    // The refused grab must also leave the present hold as it was.
    EXPECT_EQ(thug.heldLeft, &second);
}

TEST(CharacterBodies, ThrowingABodderMarksItsBombAsThePlayers) {
    CharacterWorld w;
    w.SpawnPlayer(Vec3(0, -30, 0));
    Character& bodder = w.Add(KindBodder, Vec3(9, -30, 0));
    // A bodder is stored as a fodder, so its kind cannot tell the two apart; what marks it is the
    // bomb flag on its sphere in slot 0.
    EXPECT_EQ(bodder.kind, KindFodder);
    auto& bomb = static_cast<SphereBody&>(*SphereSlotBody(w.world, bodder.model, 0));
    EXPECT_TRUE(bomb.isBomb);
    MarkSkeletonThrown(w.world, bodder.model, &w.cast.player, 30);
    EXPECT_EQ(bodder.thrownTimer, 30);
    EXPECT_TRUE(bomb.playerLaunched);
    EXPECT_TRUE(bomb.attacking);
    EXPECT_EQ(bomb.thrower, &w.cast.player);
    // The timer runs out and the parts stop striking.
    for (int i = 0; i < 30; ++i) UpdateCharacter(bodder);
    EXPECT_EQ(bodder.thrownTimer, 0);
    EXPECT_FALSE(bomb.attacking);
}

TEST(CharacterBodies, PartsFollowTheirJointsAndHangOnTheirLinks) {
    CharacterWorld w;
    w.SpawnPlayer(Vec3(0, -30, 0));
    // The parts need some frames to settle on their joints before the distances mean anything.
    w.Step(40);
    const Model& m = w.cast.player.model;
    // Every animated part sits close to its joint; the loose knees hang between hips and feet.
    for (const BodySlot& slot : m.boxes) {
        const Body& b = *SlotBody(w.world, m, slot);
        // Slots that are not animated are left out, since they hang on their links and do not
        // chase a joint.
        if (slot.animated) {
            EXPECT_LT(Length(b.pos - m.joints[slot.joint].world), 0.6f);
        }
    }
    // Slot 4 is a knee, with the foot in slot 2 below and the hip in slot 1 above. The margin of 1
    // on each side catches a knee that sinks to the foot or is drawn up to the hip.
    const Body& knee = *BoxSlotBody(w.world, m, 4);
    EXPECT_GT(knee.pos.y, BoxSlotBody(w.world, m, 2)->pos.y + 1.0f);
    EXPECT_LT(knee.pos.y, BoxSlotBody(w.world, m, 1)->pos.y - 1.0f);
}

TEST(CharacterBodies, AFlyingSkeletonsSpringsCannotPushItAlong) {
    // Weightless in mid-air, a fodder knocked along +x only slows (its springs' damping
    // drags it); it neither speeds up nor drifts sideways, whatever order its parts move in.
    CharacterWorld w;
    // The configuration is global, so it is saved here and put back at the end. The checks in
    // between are all EXPECT, because a failing ASSERT would return early and leave gravity off
    // for later tests.
    const PhysicsConfig shipped = physicsConfig;
    physicsConfig.GRAVITY = 0.0f;
    Character& fodder = w.Add(KindFodder, Vec3(0, 0, 0));
    // The skeleton settles first, so that the springs' start-up motion is not mistaken for drift.
    w.Step(20);
    KnockDown(fodder, 100, Vec3(6000, 0, 0), true);
    // Pulls between two parts should cancel out in the mean, so a mean that speeds up or turns
    // sideways shows springs pushing the whole skeleton.
    auto meanVelocity = [&] {
        Vec3 sum;
        int parts = 0;
        ForEachSkeletonBody(w.world, fodder.model, [&](Body& b) {
            sum += b.vel;
            ++parts;
        });
        return sum / static_cast<float>(parts);
    };
    // Twelve frames are well within the 100 of the knock-down, so the fodder is still in the cast
    // and its reference stays good.
    for (int frame = 0; frame < 12; ++frame) {
        w.Step();
        const Vec3 v = meanVelocity();
        EXPECT_LE(v.x, 6000.0f) << frame;
        // The lower bound keeps the damping honest: a skeleton that stopped almost at once would
        // meet the other two checks.
        EXPECT_GT(v.x, 1500.0f) << frame;
        EXPECT_LT(std::hypot(v.y, v.z), 400.0f) << frame;
    }
    physicsConfig = shipped;
}
