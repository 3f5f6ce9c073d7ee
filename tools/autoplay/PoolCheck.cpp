// Walks both pools and their free lists once per call.
#include "PoolCheck.h"
#include <cmath>
#include <deque>
#include <vector>
#include "physics/World.h"

namespace {
// False for NaN as well as for either infinity, so one bad component is enough to report the body.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Counts the live records first, then ticks off the free list against the same pool, and returns
// at the first fault found, so later ones stay unreported until it is gone.
template <typename BodyType>
std::string PoolFault(const char* what, const std::vector<BodyType>& pool, const std::deque<int>& freeList, int inUse) {
    const std::string name(what);
    int live = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const BodyType& body = pool[i];
        // An index of -1 marks a free record; its position and velocity are not looked at.
        if (body.index == -1) continue;
        ++live;
        if (body.index != static_cast<int>(i))
            return name + " " + std::to_string(i) + " carries index " + std::to_string(body.index);
        if (!Finite(body.pos) || !Finite(body.vel)) return name + " " + std::to_string(i) + " is not finite";
    }
    if (live != inUse)
        return name + "s in use: counted " + std::to_string(inUse) + ", records say " + std::to_string(live);
    std::vector<bool> listed(pool.size(), false);
    for (int index : freeList) {
        // The range test must come first, as the two tests below use the entry as a subscript.
        if (index < 0 || index >= static_cast<int>(pool.size())) return name + " free list holds " + std::to_string(index);
        if (listed[index]) return name + " " + std::to_string(index) + " is twice on the free list";
        if (pool[index].index != -1) return name + " " + std::to_string(index) + " is on the free list but in use";
        listed[index] = true;
    }
    // Entries are now known to be distinct and free, so a shortfall means a free record nobody
    // listed: 10 records with 6 live and 3 listed leave one over.
    if (freeList.size() + live != pool.size())
        return name + " pool of " + std::to_string(pool.size()) + " has " + std::to_string(freeList.size()) +
               " free and " + std::to_string(live) + " in use";
    return "";
}
}  // namespace

std::string PoolAccountingFault(const World& world) {
    const std::string boxes = PoolFault("box", world.boxPool, world.freeBoxes, world.boxesInUse);
    if (!boxes.empty()) return boxes;
    return PoolFault("sphere", world.spherePool, world.freeSpheres, world.spheresInUse);
}
