// The world hash: positions of the player and of every live box and sphere, and the defeats.
#include "app/EndState.h"
#include <cstring>
#include "app/Game.h"

namespace {
uint64_t Mix(uint64_t hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}
}  // namespace

uint64_t WorldHash(const Game& game) {
    uint64_t hash = 1469598103934665603ull;
    const Vec3& p = game.cast.player.position;
    hash = Mix(Mix(Mix(hash, p.x), p.y), p.z);
    for (const BoxBody& box : game.world.boxPool)
        if (box.index != -1) hash = Mix(Mix(Mix(hash, box.pos.x), box.pos.y), box.pos.z);
    for (const SphereBody& sphere : game.world.spherePool)
        if (sphere.index != -1) hash = Mix(Mix(Mix(hash, sphere.pos.x), sphere.pos.y), sphere.pos.z);
    return Mix(hash, static_cast<float>(game.run.knockdowns));
}
