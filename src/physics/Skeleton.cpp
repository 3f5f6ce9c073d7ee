// Joint and link look-ups that check the numbers a model file gave them.
#include "physics/Skeleton.h"

const Joint* Skeleton::JointAt(int number) const {
    if (number < 0 || number >= static_cast<int>(joints.size())) return nullptr;
    return &joints[number];
}

const BodySlot* Skeleton::LinkTarget(const Link& link) const {
    const std::vector<BodySlot>& slots = link.otherIsSphere ? spheres : boxes;
    if (link.otherIndex < 0 || link.otherIndex >= static_cast<int>(slots.size())) return nullptr;
    return &slots[link.otherIndex];
}
