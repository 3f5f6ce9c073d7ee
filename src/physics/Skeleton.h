// What the physics needs to know of a character's shape: joints that pull animated parts,
// box and sphere slots the world fills with pool bodies, and one-way springs between slots.
// The characters fill it from their model files and move its joints; the physics only reads
// it and records which pool body fills each slot.
#pragma once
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
    int joint = 0;  // read for every slot; may name a joint the skeleton lacks
    std::vector<Link> links;
    Vec3 offset;
};

struct Skeleton {
    Vec3 origin;
    int jointCount = 0;
    std::vector<Joint> joints;
    int boxCount = 0;
    std::vector<BodySlot> boxes;
    int sphereCount = 0;
    std::vector<BodySlot> spheres;

    // The joint a slot follows, or null when its number is out of range.
    const Joint* JointAt(int number) const;
    // The slot a link points at, or null when its number is out of range.
    const BodySlot* LinkTarget(const Link& link) const;
};
