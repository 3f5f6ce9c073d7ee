// Model files: the data-line rules, the vector-line quirks, the link-block order, the
// start-up loading order and the damaged files that must fail cleanly.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "characters/DataLines.h"
#include "characters/Model.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Two joints, one animated box on joint 1, one loose sphere, a box link to the sphere and
// a sphere link back to the box.
const char* const kSmallModel =
    "# comment before the title\n"
    "Small model\n"
    "1 2 3\n"
    "\n"
    "2\n"
    "0 1 0\n"
    "0 2 0 trailing\n"
    "1\n"
    "0 1 0\n"
    "1\n"
    "1\n"
    "1\n"
    "0 3 0\n"
    "2\n"
    "0\n"
    "1\n"
    "18.5\n"
    "150\n"
    "2.25\n"
    "1\n"
    "0\n"
    "1\n"
    "7\n"
    "8\n"
    "9\n"
    "0\n"
    "0\n";
}  // namespace

TEST(DataLines, VectorLinesCutAtEverySingleSpace) {
    struct Case {
        const char* line;
        Vec3 before, expected;
    } cases[] = {
        {"1 2 3", {}, {1, 2, 3}},
        {"1 2 3 4", {}, {1, 2, 4}},          // a fourth number overwrites z
        {"1  2", {}, {1, 0, 2}},             // two spaces make an empty piece that counts as 0
        {"5", {7, 8, 9}, {5, 8, 9}},         // components without a piece keep their value
        {"-1.5e1 .25 +2", {}, {-15, 0.25f, 2}},
        {"x 3 inf", {1, 1, 1}, {0, 3, 0}},   // no number at the start reads as 0
    };
    for (const Case& c : cases) {
        // The parser writes into an existing vector, so each case starts from a chosen value. That
        // is how \"5\" over (7, 8, 9) can show y and z being kept.
        Vec3 v = c.before;
        ParseVectorLine(c.line, v);
        EXPECT_EQ(v, c.expected) << c.line;
    }
}

TEST(DataLines, NumbersAreReadFromTheStartOfTheLine) {
    EXPECT_EQ(ParseIntLine("  -42 joints"), -42);
    EXPECT_EQ(ParseIntLine("abc 5"), 0);
    // A number too large for an int stops at the largest 32-bit value instead of wrapping round.
    EXPECT_EQ(ParseIntLine("99999999999"), 2147483647);
    EXPECT_FLOAT_EQ(ParseFloatLine("3.5 rest"), 3.5f);
    EXPECT_FLOAT_EQ(ParseFloatLine("2e-2"), 0.02f);
    // An exponent without digits is ignored, and the 7 before it still counts.
    EXPECT_FLOAT_EQ(ParseFloatLine("7e"), 7.0f);
    // The word is treated like other text without a leading number, so it does not put a NaN into
    // the data.
    EXPECT_FLOAT_EQ(ParseFloatLine("nan"), 0.0f);
}

// In the sample text the link blocks come after both body lists: the box, then the sphere, then
// the box's links, then the sphere's. Reading a body's links directly after the body would take
// the sphere count for a link count and shift everything behind it.
TEST(ModelFile, ReadsTheWholeLayoutWithTheLinkBlockOrder) {
    ScopedWorkingDirectory dir;
    dir.Write("small.vxm", kSmallModel);
    Model model;
    ASSERT_TRUE(LoadModel(model, "small.vxm"));
    EXPECT_EQ(model.origin, Vec3(1, 2, 3));
    ASSERT_EQ(model.jointCount, 2);
    // The line reads \"0 2 0 trailing\": the fourth piece lands on z as 0, so the extra word
    // changes nothing here.
    EXPECT_EQ(model.joints[1].local, Vec3(0, 2, 0));
    EXPECT_EQ(model.joints[1].world, Vec3());
    EXPECT_FALSE(model.joints[1].strike);
    ASSERT_EQ(model.boxCount, 1);
    EXPECT_TRUE(model.boxes[0].animated);
    EXPECT_EQ(model.boxes[0].joint, 1);
    // Loading fills in the model only; -1 means that no body of a world belongs to this slot yet.
    EXPECT_EQ(model.boxes[0].bodyIndex, -1);
    ASSERT_EQ(model.sphereCount, 1);
    EXPECT_FALSE(model.spheres[0].animated);  // its flag line holds 2
    EXPECT_EQ(model.spheres[0].shape, 1);
    ASSERT_EQ(model.boxes[0].links.size(), 1u);
    // The block 18.5, 150, 2.25, 1, 0 is read in the order stiffness, damping, rest, sphere flag,
    // index of the other body.
    const Link& link = model.boxes[0].links[0];
    EXPECT_FLOAT_EQ(link.stiffness, 18.5f);
    EXPECT_FLOAT_EQ(link.damping, 150.0f);
    EXPECT_FLOAT_EQ(link.rest, 2.25f);
    EXPECT_TRUE(link.otherIsSphere);
    EXPECT_EQ(link.otherIndex, 0);
    ASSERT_EQ(model.spheres[0].links.size(), 1u);
    // The sphere's block is 7, 8, 9, 0, 0, so its rest is the third number, and the first 0 says
    // that the other end is a box.
    EXPECT_FLOAT_EQ(model.spheres[0].links[0].rest, 9.0f);
    EXPECT_FALSE(model.spheres[0].links[0].otherIsSphere);
}

TEST(ModelFile, EmptyAndNegativeCountsMeanNoEntries) {
    ScopedWorkingDirectory dir;
    // The three counts are 0 joints, 0 boxes and -3 spheres. The negative one must give an empty
    // list, not a failure or a huge size.
    dir.Write("empty.vxm", "Empty\n0 0 0\n0\n0\n-3\n");
    Model model;
    ASSERT_TRUE(LoadModel(model, "empty.vxm"));
    EXPECT_EQ(model.jointCount, 0);
    EXPECT_EQ(model.boxCount, 0);
    EXPECT_EQ(model.sphereCount, 0);
}

TEST(ModelFile, DamagedFilesFailAndLeaveTheModelAsItWas) {
    ScopedWorkingDirectory dir;
    const std::string full = kSmallModel;
    struct Case {
        // The cut falls just after \"18.5\", so the file ends with one link number read and the
        // rest of the block absent.
        const char* name;
        std::string text;
    } cases[] = {
        {"ends inside a link block", full.substr(0, full.find("150\n"))},
        {"announces more joints", "T\n0 0 0\n5\n1 1 1\n"},
        {"holds a 256-character line", "T\n" + std::string(256, '1') + "\n0\n0\n0\n"},
    };
    for (const Case& c : cases) {
        dir.Write("bad.vxm", c.text);
        Model model;
        // Marker values that occur in none of the files. The first two cases hold a readable
        // origin line before the damage, so a loader that filled the model as it went would
        // overwrite them.
        model.origin = Vec3(4, 5, 6);
        EXPECT_FALSE(LoadModel(model, "bad.vxm")) << c.name;
        EXPECT_EQ(model.origin, Vec3(4, 5, 6)) << c.name;
        EXPECT_EQ(model.jointCount, 0) << c.name;
    }
    Model model;
    EXPECT_FALSE(LoadModel(model, "missing.vxm"));
    dir.Write("long.vxm", "T\n" + std::string(255, '2') + "\n0\n0\n0\n");
    EXPECT_TRUE(LoadModel(model, "long.vxm"));  // 255 characters are still a line
}

// Only the vectors are resized, not the count fields, so the bounds tested here are those of the
// vectors. Index 0 is used for both links: it is out of range among the spheres, of which there
// are none, and valid among the boxes.
TEST(ModelFile, OutOfRangeNumbersAreNeverUsedAsIndices) {
    Model model;
    model.joints.resize(2);
    model.boxes.resize(1);
    EXPECT_EQ(model.JointAt(2), nullptr);
    EXPECT_EQ(model.JointAt(-1), nullptr);
    EXPECT_EQ(model.JointAt(1), &model.joints[1]);
    Link toSphere;
    toSphere.otherIsSphere = true;
    toSphere.otherIndex = 0;
    EXPECT_EQ(model.LinkTarget(toSphere), nullptr);
    Link toBox;
    toBox.otherIndex = 0;
    EXPECT_EQ(model.LinkTarget(toBox), &model.boxes[0]);
}

TEST(ModelTable, AFailedThugFileLeavesTheLaterKindsEmpty) {
    ScopedWorkingDirectory dir;
    ASSERT_EQ(std::system("mkdir -p models"), 0);
    // Every kind but the thug gets a good file, so an empty fodder, ninja or wildman entry can
    // only come from loading having stopped at the thug.
    for (const char* name : {"playermodel", "foddermodel", "ninjamodel", "wildmanmodel"})
        dir.Write(std::string("models/") + name + ".vxm", kSmallModel);
    ModelTable table;
    // One model, the player's, was loaded before the missing file ended the run.
    EXPECT_EQ(table.Load(), 1);
    EXPECT_EQ(table.models[PlayerModel].boxCount, 1);
    for (int kind : {ThugModel, FodderModel, NinjaModel, WildmanModel}) {
        EXPECT_EQ(table.models[kind].jointCount, 0) << kind;
        EXPECT_EQ(table.models[kind].boxCount, 0) << kind;
    }
}
