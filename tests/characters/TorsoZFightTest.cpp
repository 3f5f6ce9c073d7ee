// Boxes that follow joints keep the world's axes while their character turns, so two of
// them from one skeleton that sink into each other with a pair of faces in one plane show
// stripes where the depth test flips between two colours. Every shipped animation is played
// through the real model files at every heading, and such a pair is reported.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "characters/Animation.h"
#include "characters/Character.h"
#include "characters/Model.h"
#include "render/ColorScheme.h"

namespace {
constexpr float kFaceGap = 0.01f;  // faces closer than this are drawn as one plane

// Part colours the game gives each box slot (boxes come first in the part numbers).
bool SameColour(const SpecialColorTable& colours, const char* prefix, int a, int b) {
    const Rgba ca = GetSpecialColor(colours, std::string(prefix) + "_" + std::to_string(a));
    const Rgba cb = GetSpecialColor(colours, std::string(prefix) + "_" + std::to_string(b));
    return ca.r == cb.r && ca.g == cb.g && ca.b == cb.b;
}

// Two axis-aligned cubes of edge 2 that overlap while one offset component is (almost) zero.
bool StripedPair(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    const float x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
    return x < 2.0f && y < 2.0f && z < 2.0f && std::fmin(x, std::fmin(y, z)) < kFaceGap;
}
}  // namespace

TEST(TorsoZFight, NoTwoDifferentlyColouredBoxesOfOneSkeletonShareAFacePlane) {
    struct Kind {
        ModelKind model;
        const char* colourPrefix;
        const char* animationPrefix;
    } kinds[] = {{FodderModel, "FODDER", "fodder"}, {ThugModel, "THUG", "thug"},
                 {NinjaModel, "NINJA", "ninja"}, {WildmanModel, "WILDMAN", "wildman"}};
    ModelTable models;
    ASSERT_EQ(models.Load(), ModelKindCount);
    AnimationTable animations;
    ASSERT_EQ(animations.Load(), AnimationCount);
    const SpecialColorTable colours = LoadSpecialColors();
    for (const Kind& kind : kinds) {
        int played = 0;
        for (int n = 0; n < AnimationCount; ++n) {
            const std::string file = AnimationTable::FileName(n);
            if (file.find(std::string("//") + kind.animationPrefix) == std::string::npos) continue;
            ++played;
            // Quarter turns map the axes onto themselves, so one quarter covers every heading.
            for (int degrees = 0; degrees < 90; ++degrees) {
                Model model = models.models[kind.model];
                model.frame = 0;
                model.currentKey = -1;
                const float half = degrees * 3.14159265f / 360.0f;
                const Matrix4 facing = FacingMatrix(Quaternion(std::cos(half), 0.0f, std::sin(half), 0.0f));
                const Animation& animation = animations.animations[n];
                for (int frame = 0; frame <= animation.lastFrame; ++frame) {
                    StepAnimation(model, facing, animation);
                    for (int a = 0; a < model.boxCount; ++a) {
                        const Joint* ja = model.boxes[a].animated ? model.JointAt(model.boxes[a].joint) : nullptr;
                        for (int b = a + 1; ja && b < model.boxCount; ++b) {
                            const Joint* jb = model.boxes[b].animated ? model.JointAt(model.boxes[b].joint) : nullptr;
                            if (!jb || SameColour(colours, kind.colourPrefix, a, b)) continue;
                            EXPECT_FALSE(StripedPair(ja->world, jb->world))
                                << file << " frame " << model.frame << " heading " << degrees << ": boxes " << a
                                << " and " << b;
                        }
                    }
                }
            }
        }
        EXPECT_GT(played, 0) << kind.animationPrefix;
    }
}
