// Blending the newest game frame with the one before for a picture between them. A body
// reused for something else, or thrown across the arena by a blast in one frame, and a
// camera cut are shown where they are rather than swept through the picture.
#include "render/InBetweenFrames.h"
#include "physics/World.h"

namespace {
// The furthest a thing may move between the two states and still be blended; past it the newest
// place is shown.
constexpr float kLongestBlend = 15.0f;

float Blend(float from, float to, float t) { return from + (to - from) * t; }

Vec3 Blend(const Vec3& from, const Vec3& to, float t) { return from + (to - from) * t; }

// Each element is blended by itself: t = 0 gives `from`, t = 1 gives `to`.
Matrix4 Blend(const Matrix4& from, const Matrix4& to, float t) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = from.m[r][c] + (to.m[r][c] - from.m[r][c]) * t;
    return m;
}

// Squared lengths are compared, which spares a square root. A move of (9, 12, 0) is 225 squared
// and still blends, as the limit itself is allowed; (10, 12, 0) is 244 and does not.
bool Blendable(const Vec3& from, const Vec3& to) { return LengthSquared(to - from) <= kLongestBlend * kLongestBlend; }
}  // namespace

// Copies by slot number, so entry i of two Places taken at different times stands for the same
// pool slot or tile. Effects have no lasting slot and are kept with their address instead.
void InBetweenFrames::Take(const World& world, const EffectList& effects, Places& places) {
    places.boxes.resize(world.boxPool.size());
    for (size_t i = 0; i < world.boxPool.size(); ++i) {
        const BoxBody& box = world.boxPool[i];
        BoxPlace& place = places.boxes[i];
        place.inUse = box.index != -1;
        // The other fields of an unused slot keep whatever an earlier call left, so readers must
        // test inUse first.
        if (!place.inUse) continue;
        place.pos = box.pos;
        for (int c = 0; c < 8; ++c) {
            place.cornerOffsets[c] = box.cornerOffsets[c];
            place.worldCorners[c] = box.worldCorners[c];
        }
        place.rotation = box.rotation;
    }
    // Unlike boxes, spheres have their position copied even when unused, which lets Restore write
    // every one back without a test.
    places.spheres.resize(world.spherePool.size());
    for (size_t i = 0; i < world.spherePool.size(); ++i) {
        places.spheres[i].inUse = world.spherePool[i].index != -1;
        places.spheres[i].pos = world.spherePool[i].pos;
    }
    places.tiles.resize(world.tiles.size());
    for (size_t i = 0; i < world.tiles.size(); ++i)
        places.tiles[i] = TilePlace{world.tiles[i].tilePos, world.tiles[i].rotation, world.tiles[i].inverseRotation};
    // The list is built anew each time. It keeps plain pointers that own nothing, while the
    // particles are full copies that later blending cannot touch.
    places.effects.clear();
    for (const auto& effect : effects.runningEffects)
        places.effects.push_back(EffectPlace{effect.get(), effect->position, effect->particles});
}

// A particle one update older is the same one moved on; one that was started afresh (a
// spark of a fuse) or not updated at all (the pause menu sliding) is shown where it is.
void InBetweenFrames::BlendParticles(const std::vector<Particle>& from, std::vector<Particle>& to, float t) {
    // Particles are paired by their place in the list, so lists of different length cannot be
    // matched and the newest one stays as it is.
    if (from.size() != to.size()) return;
    for (size_t i = 0; i < to.size(); ++i) {
        Particle& p = to[i];
        const Particle& was = from[i];
        // A life going from 30 to 29 is one update and blends; 29 to 29 was not updated, and 2 to
        // 30 was started afresh.
        if (p.life != was.life - 1 || !Blendable(was.pos, p.pos)) continue;
        p.pos = Blend(was.pos, p.pos, t);
        p.roll = Blend(was.roll, p.roll, t);
        p.size = Blend(was.size, p.size, t);
    }
}

void InBetweenFrames::Remember(const World& world, const Camera& camera, const EffectList& effects) {
    Take(world, effects, previous);
    previousCamera = camera;
    remembered = true;
}

void InBetweenFrames::Apply(World& world, Camera& camera, EffectList& effects, float t) {
    // Cleared before the early return, so a Restore after an Apply that moved nothing does nothing
    // either.
    applied = false;
    if (!remembered || t >= 1.0f) return;
    // Taken before anything is moved: this copy is both the end point of the box and sphere blends
    // and what Restore writes back.
    Take(world, effects, current);
    currentCamera = camera;
    applied = true;

    // The pool may have grown since Remember, and slots past the remembered ones have no start
    // point. `current` was sized from this same world just now, so it needs no bound.
    for (size_t i = 0; i < world.boxPool.size() && i < previous.boxes.size(); ++i) {
        const BoxPlace& from = previous.boxes[i];
        const BoxPlace& to = current.boxes[i];
        if (!from.inUse || !to.inUse || !Blendable(from.pos, to.pos)) continue;
        BoxBody& box = world.boxPool[i];
        box.pos = Blend(from.pos, to.pos, t);
        for (int c = 0; c < 8; ++c) {
            box.cornerOffsets[c] = Blend(from.cornerOffsets[c], to.cornerOffsets[c], t);
            box.worldCorners[c] = Blend(from.worldCorners[c], to.worldCorners[c], t);
        }
        box.rotation = Blend(from.rotation, to.rotation, t);
    }
    for (size_t i = 0; i < world.spherePool.size() && i < previous.spheres.size(); ++i) {
        const SpherePlace& from = previous.spheres[i];
        const SpherePlace& to = current.spheres[i];
        if (from.inUse && to.inUse && Blendable(from.pos, to.pos)) world.spherePool[i].pos = Blend(from.pos, to.pos, t);
    }
    for (size_t i = 0; i < world.tiles.size() && i < previous.tiles.size(); ++i) {
        const TilePlace& from = previous.tiles[i];
        ArenaTile& tile = world.tiles[i];
        // The tile itself still holds its newest values here, so each is read as the end point and
        // then overwritten.
        if (!Blendable(from.pos, tile.tilePos)) continue;
        tile.tilePos = Blend(from.pos, tile.tilePos, t);
        tile.rotation = Blend(from.rotation, tile.rotation, t);
        tile.inverseRotation = Blend(from.inverseRotation, tile.inverseRotation, t);
    }
    // Effects are matched by identity: one started in the newest frame has nowhere to come from.
    for (const EffectPlace& from : previous.effects)
        for (auto& effect : effects.runningEffects) {
            if (effect.get() != from.effect) continue;
            // Position and particles are judged apart: an effect that jumped too far can still
            // have its particles blended.
            if (Blendable(from.position, effect->position)) effect->position = Blend(from.position, effect->position, t);
            BlendParticles(from.particles, effect->particles, t);
        }

    // A cut to another view (a new stage, the showcase) is shown as a cut.
    if (Blendable(previousCamera.eye, camera.eye) && Blendable(previousCamera.target, camera.target))
        camera.SetLookAt(Blend(previousCamera.eye, camera.eye, t), camera.up, Blend(previousCamera.target, camera.target, t));
}

void InBetweenFrames::Restore(World& world, Camera& camera) {
    // Boxes, spheres, tiles and effects are matched to the copies from Apply, so pools must keep
    // their size and effects must stay alive between the two calls.
    if (!applied) return;
    applied = false;
    for (size_t i = 0; i < world.boxPool.size(); ++i) {
        const BoxPlace& place = current.boxes[i];
        if (!place.inUse) continue;
        BoxBody& box = world.boxPool[i];
        box.pos = place.pos;
        for (int c = 0; c < 8; ++c) {
            box.cornerOffsets[c] = place.cornerOffsets[c];
            box.worldCorners[c] = place.worldCorners[c];
        }
        box.rotation = place.rotation;
    }
    for (size_t i = 0; i < world.spherePool.size(); ++i) world.spherePool[i].pos = current.spheres[i].pos;
    for (size_t i = 0; i < world.tiles.size(); ++i) {
        world.tiles[i].tilePos = current.tiles[i].pos;
        world.tiles[i].rotation = current.tiles[i].rotation;
        world.tiles[i].inverseRotation = current.tiles[i].inverseRotation;
    }
    // Saved values are copied back rather than the blend undone by arithmetic, so no rounding
    // error reaches the game's state.
    for (const EffectPlace& place : current.effects) {
        place.effect->position = place.position;
        place.effect->particles = place.particles;
    }
    camera = currentCamera;
}
