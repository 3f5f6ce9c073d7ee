// Animation files and playback: the key list and its end marker, the cycle and its
// completion, reach, and files that end early or are out of order.
#include <gtest/gtest.h>
#include <string>
#include "characters/Animation.h"
#include "characters/Model.h"
#include "common/Quaternion.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
std::string Key(int frame, int joint, const char* position, int strike) {
    return std::to_string(frame) + "\n" + std::to_string(joint) + "\n" + position + "\n" +
           std::to_string(strike) + "\n";
}

Animation Load(ScopedWorkingDirectory& dir, const std::string& text) {
    dir.Write("a.vxa", text);
    Animation animation;
    EXPECT_TRUE(LoadAnimation(animation, "a.vxa"));
    return animation;
}

Model TwoJointModel() {
    Model model;
    model.joints.resize(2);
    model.jointCount = 2;
    model.frame = -1;
    model.currentKey = 0;
    return model;
}
}  // namespace

TEST(AnimationFile, ReadsKeysUntilTheStarLineAndMeasuresReach) {
    ScopedWorkingDirectory dir;
    Animation a = Load(dir, "# note\nTitle\n" + Key(0, 1, "3 9 4", 1) + "# between\n" +
                                Key(6, 0, "-1 0 0", 2) + "*\nignored\n");
    ASSERT_EQ(a.keys.size(), 2u);
    EXPECT_EQ(a.lastFrame, 6);
    EXPECT_EQ(a.keys[0].joint, 1);
    EXPECT_EQ(a.keys[0].position, Vec3(3, 9, 4));
    EXPECT_TRUE(a.keys[0].strike);
    EXPECT_FALSE(a.keys[1].strike);  // only 1 is true
    EXPECT_FLOAT_EQ(a.reach, 5.0f);  // the height does not count
}

TEST(AnimationFile, EmptyListsAndFilesThatEndEarly) {
    ScopedWorkingDirectory dir;
    Animation none = Load(dir, "Title\n* nothing\n");
    EXPECT_TRUE(none.keys.empty());
    EXPECT_EQ(none.lastFrame, 0);
    EXPECT_EQ(none.reach, 0.0f);
    // The end of the file ends the list; a key cut short is dropped.
    Animation cut = Load(dir, "Title\n" + Key(0, 0, "1 0 0", 0) + Key(4, 1, "2 0 0", 0) + "8\n1\n");
    ASSERT_EQ(cut.keys.size(), 2u);
    EXPECT_EQ(cut.lastFrame, 4);

    dir.Write("long.vxa", "Title\n" + Key(0, 0, "1 0 0", 0) + std::string(300, '#') + "\n*\n");
    Animation damaged;
    damaged.lastFrame = 11;
    EXPECT_FALSE(LoadAnimation(damaged, "long.vxa"));
    EXPECT_TRUE(damaged.keys.empty());
    EXPECT_EQ(damaged.lastFrame, 11);
    EXPECT_FALSE(LoadAnimation(damaged, "missing.vxa"));
}

TEST(AnimationPlayback, KeysSharingAFrameAndTheCompletedCycle) {
    ScopedWorkingDirectory dir;
    Animation a = Load(dir, "T\n" + Key(0, 0, "1 0 0", 1) + Key(0, 1, "0 2 0", 0) + Key(5, 0, "3 0 0", 0) + "*\n");
    Model model = TwoJointModel();
    Matrix4 facing = Matrix4::Identity();
    EXPECT_FALSE(StepAnimation(model, facing, a));  // frame 0: both keys of frame 0
    EXPECT_EQ(model.joints[0].local, Vec3(1, 0, 0));
    EXPECT_TRUE(model.joints[0].strike);
    EXPECT_EQ(model.joints[1].local, Vec3(0, 2, 0));
    for (int frame = 1; frame <= 4; ++frame) EXPECT_FALSE(StepAnimation(model, facing, a)) << frame;
    EXPECT_TRUE(StepAnimation(model, facing, a));  // frame 5 completes the cycle
    EXPECT_EQ(model.joints[0].local, Vec3(3, 0, 0));
    EXPECT_FALSE(model.joints[0].strike);
    EXPECT_FALSE(StepAnimation(model, facing, a));  // and the next step starts over
    EXPECT_EQ(model.frame, 0);
    EXPECT_EQ(model.joints[0].local, Vec3(1, 0, 0));
}

TEST(AnimationPlayback, LateFirstKeysEmptyListsAndDisorderedKeys) {
    ScopedWorkingDirectory dir;
    Matrix4 facing = Matrix4::Identity();
    Animation late = Load(dir, "T\n" + Key(3, 0, "1 0 0", 0) + "*\n");
    Model model = TwoJointModel();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(StepAnimation(model, facing, late));
        EXPECT_EQ(model.joints[0].local, Vec3()) << frame;
    }
    EXPECT_TRUE(StepAnimation(model, facing, late));

    Animation none = Load(dir, "T\n*\n");
    model = TwoJointModel();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(StepAnimation(model, facing, none));

    // The cycle ends at the last key's frame 1, so the key of frame 3 is never reached and
    // the list stalls there without completing.
    Animation disordered =
        Load(dir, "T\n" + Key(0, 0, "1 0 0", 0) + Key(3, 0, "2 0 0", 0) + Key(1, 0, "3 0 0", 0) + "*\n");
    model = TwoJointModel();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(StepAnimation(model, facing, disordered));
    EXPECT_EQ(model.joints[0].local, Vec3(1, 0, 0));
}

TEST(AnimationPlayback, KeysForMissingJointsAreSkippedAndWorldFollowsTheFacing) {
    ScopedWorkingDirectory dir;
    Animation a = Load(dir, "T\n" + Key(0, 7, "1 0 0", 1) + Key(0, -1, "1 0 0", 1) + Key(0, 1, "1 2 0", 0) + "*\n");
    Model model = TwoJointModel();
    model.origin = Vec3(10, 0, 0);
    // A quarter turn: local +x points along world +z.
    float h = 1.5707964f;
    Matrix4 facing = RotationMatrix(Quaternion(std::cos(h / 2), 0, std::sin(h / 2), 0));
    EXPECT_TRUE(StepAnimation(model, facing, a));
    EXPECT_NEAR(model.joints[1].world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(model.joints[1].world.y, 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(model.joints[1].world.z), 1.0f, 1e-5f);
}

TEST(AnimationTable, ShippedFilesAllLoadAndEveryKeyNamesAJoint) {
    AnimationTable table;
    ASSERT_EQ(table.Load(), AnimationCount);
    ModelTable models;
    ASSERT_EQ(models.Load(), ModelKindCount);
    // Which model plays which animation: player 0..47, fodder, thug, ninja, wildman.
    auto modelOf = [](int n) {
        if (n <= 47) return PlayerModel;
        if (n <= 49) return FodderModel;
        if (n <= 54) return ThugModel;
        if (n <= 59) return NinjaModel;
        return WildmanModel;
    };
    for (int n = 0; n < AnimationCount; ++n) {
        const Animation& a = table.animations[n];
        EXPECT_FALSE(a.keys.empty()) << AnimationTable::FileName(n);
        int previousFrame = 0;
        for (const Keyframe& key : a.keys) {
            EXPECT_LT(key.joint, models.models[modelOf(n)].jointCount) << AnimationTable::FileName(n);
            EXPECT_GE(key.frame, previousFrame) << AnimationTable::FileName(n);
            previousFrame = key.frame;
        }
    }
}
