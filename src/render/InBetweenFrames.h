// Where a picture drawn between two game frames shows things: every body, arena tile,
// effect (with its particles) and the camera part of the way from where the previous game
// frame left them to where the newest one put them. The game's own state is put back
// exactly after the picture, so how often pictures are drawn never changes a game frame.
#pragma once
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"
#include "core/ConfigFile.h"
#include "render/Camera.h"
#include "render/Effects.h"

class World;

class InBetweenFrames {
public:
    // Keeps what the next game frame starts from, to blend from once it has run.
    void Remember(const World& world, const Camera& camera, const EffectList& effects);
    // Moves everything `fraction` (0..1) of the way from the remembered state to the
    // current one; 1 leaves it all as it is. Restore must follow before the game goes on.
    void Apply(World& world, Camera& camera, EffectList& effects, float fraction);
    void Restore(World& world, Camera& camera);

private:
    struct BoxPlace {
        bool inUse = false;
        Vec3 pos;
        Vec3 cornerOffsets[8];
        Vec3 worldCorners[8];
        Matrix4 rotation;
    };
    struct SpherePlace {
        bool inUse = false;
        Vec3 pos;
    };
    struct TilePlace {
        Vec3 pos;
        Matrix4 rotation, inverseRotation;
    };
    struct EffectPlace {
        Effect* effect = nullptr;
        Vec3 position;
        std::vector<Particle> particles;
    };
    struct Places {
        std::vector<BoxPlace> boxes;
        std::vector<SpherePlace> spheres;
        std::vector<TilePlace> tiles;
        std::vector<EffectPlace> effects;
    };
    static void Take(const World& world, const EffectList& effects, Places& places);

    static void BlendParticles(const std::vector<Particle>& from, std::vector<Particle>& to, float t);

    Places previous, current;
    Camera previousCamera{ConfigFile()}, currentCamera{ConfigFile()};
    bool remembered = false;
    bool applied = false;
};
