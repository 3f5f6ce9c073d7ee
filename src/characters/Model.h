// A character kind's skeleton: joints that animations move, box and sphere slots that the
// world fills with bodies, and one-way spring links between the slots. Five are read from
// the model files at start-up; every character works on its own copy.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "common/Vec3.h"

struct Joint {
    Vec3 local;
    Vec3 world;
    bool strike = false;
};

struct Link {
    float rest = 10.0f;
    float stiffness = 10.0f;
    float damping = 100.0f;
    bool otherIsSphere = false;
    int otherIndex = -1;
};

struct BodySlot {
    int bodyIndex = -1;
    int shape = 0;  // 0 box, 1 sphere
    bool animated = false;
    int joint = 0;  // read for every slot; may name a joint the model lacks
    std::vector<Link> links;
    Vec3 offset;
};

struct Model {
    Vec3 origin;
    int jointCount = 0;
    std::vector<Joint> joints;
    int boxCount = 0;
    std::vector<BodySlot> boxes;
    int sphereCount = 0;
    std::vector<BodySlot> spheres;
    int frame = 0;
    int currentKey = -1;  // index of the next keyframe to apply; -1 when none

    // The joint a slot follows, or null when its number is out of range.
    const Joint* JointAt(int number) const;
    // The slot a link points at, or null when its number is out of range.
    const BodySlot* LinkTarget(const Link& link) const;
};

// Reads a model file. False when the file cannot be opened or is damaged (it ends before
// the data its counts announce, or has a line of 256 characters or more); the model is
// then left unchanged. Joint numbers and link targets are kept as read and checked on use.
bool LoadModel(Model& model, const std::string& path);

enum ModelKind { PlayerModel, FodderModel, ThugModel, NinjaModel, WildmanModel, ModelKindCount };

struct ModelTable {
    std::array<Model, ModelKindCount> models;

    // Loads player, thug, fodder, ninja and wildman in that order and stops at the first
    // file that fails; the kinds not loaded stay without joints and slots. Returns the
    // number of models loaded.
    int Load();
};
