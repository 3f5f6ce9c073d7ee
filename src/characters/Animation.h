// Keyframed joint animations. A keyframe snaps one joint to a new local position on one
// frame of the cycle; the bodies catch up through their springs, so there is no tweening.
// All 63 animations are read once at start-up and chosen by number.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"

struct Model;

struct Keyframe {
    int frame = 0;
    int joint = 0;
    Vec3 position;
    bool strike = false;
};

struct Animation {
    int lastFrame = 0;
    std::vector<Keyframe> keys;
    float reach = 0.0f;  // largest horizontal distance of any key position from the body
};

// Appends the keys of an animation file and sets lastFrame and reach. False when the file
// cannot be opened or holds a line of 256 characters or more (the animation is then left
// unchanged). A file that ends before its closing "*" line keeps the complete keys read.
bool LoadAnimation(Animation& animation, const std::string& path);

// One frame of playback: advances the model's frame, applies the keys of that frame and
// recomputes the joints' world positions through the facing matrix. True on the frame the
// last key of the list is applied. Keys naming a joint the model lacks are skipped.
bool StepAnimation(Model& model, const Matrix4& facing, const Animation& animation);

// The joints' world positions from their local ones, the facing and the model origin.
void UpdateJointWorldPositions(Model& model, const Matrix4& facing);

constexpr int AnimationCount = 63;

struct AnimationTable {
    std::array<Animation, AnimationCount> animations;

    // Loads every file in the table's loading order and stops at the first that cannot be
    // read; entries not loaded stay empty. Returns the number loaded.
    int Load();
    static const char* FileName(int number);
};
