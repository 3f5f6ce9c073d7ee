// The short-lived decorations of the arena that own particles: the dust of a dash, the
// spikes and smoke of a bomb blast with its BOOM lettering, and the spark on a lit fuse.
// They never touch the simulation; they count updates and are drawn full-bright after the
// world. Drawing changes nothing in them, so a game frame may be drawn any number of times.
// The list owns its effects; holders of a pointer may move or finish one.
#pragma once
#include <memory>
#include <vector>
#include "common/Vec3.h"

class Renderer;

struct Particle {
    Vec3 pos;  // offset from the effect's position
    Vec3 vel;
    int life = 0;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float roll = 0.0f;  // billboard roll in radians; the blast spikes keep a turned-back flag here
    float size = 1.0f;
};

constexpr int kBoomLetters = 5;

enum EffectType { DashTrailEffect = 0, BlastSpikesEffect = 1, BlastSmokeEffect = 2, FuseSparkEffect = 3 };

class Effect {
public:
    virtual ~Effect() = default;
    virtual void Reset() {}
    virtual void Clear() {}
    virtual void Update() {}
    // Once a game frame while the world is shown, after the frame's rules: the BOOM
    // lettering's ramp and shake.
    virtual void StepLettering() {}
    virtual void Draw(Renderer&) const {}
    // Only the dash trail takes a direction; it rolls its dust against the camera's view.
    virtual void SetDirection(const Vec3&, const Vec3& /*cameraForward*/) {}
    virtual void InitParticle(Particle&) {}

    Vec3 position;
    bool finished = false;
    bool drawLast = false;
    std::vector<Particle> particles;

protected:
    // Empties the particles, refills them with `count` default ones and initialises each in order.
    void RefillParticles(int count);
};

class DashTrail : public Effect {
public:
    void Reset() override;
    void Clear() override { particles.clear(); }
    void Update() override;
    void Draw(Renderer& renderer) const override;
    void SetDirection(const Vec3& direction, const Vec3& cameraForward) override;
    void InitParticle(Particle& particle) override;
};

class BlastSpikes : public Effect {
public:
    void Reset() override;
    void Clear() override { particles.clear(); }
    void Update() override;
    void Draw(Renderer& renderer) const override;
    void InitParticle(Particle& particle) override;
};

class BlastSmoke : public Effect {
public:
    void Reset() override;
    void Clear() override { particles.clear(); }
    void Update() override;
    void Draw(Renderer& renderer) const override;
    void InitParticle(Particle& particle) override;
    void StepLettering() override;

    float letterSpread = 0.0f;
    float letterSize = 0.0f;
    // Each letter's shake this frame, before it is scaled to the spread: two draws in -1..1.
    float letterShake[kBoomLetters][2] = {};
};

class FuseSpark : public Effect {
public:
    void Reset() override;
    void Clear() override { particles.clear(); }
    void Update() override;
    void Draw(Renderer& renderer) const override;
    void InitParticle(Particle& particle) override;
};

class EffectList {
public:
    EffectList() = default;
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // Appends a reset effect of the type (0..3) placed at `position`; null for any other
    // type. The list keeps ownership.
    Effect* CreateEffect(int type, const Vec3& position);
    // Updates every effect in list order and then drops those that are finished, so an
    // effect finished from outside is updated once more before it goes.
    void UpdateEffects();
    // Once a game frame while the world is shown, after the frame's rules: puts the list in
    // the order the frame's picture draws in, as seen from `eye`, and steps the lettering.
    void StepShown(const Vec3& eye);
    // Blast spikes last, the others nearest the camera first.
    void DrawEffects(Renderer& renderer) const;
    void ClearEffects();

    std::vector<std::unique_ptr<Effect>> runningEffects;
};

// The BOOM lettering of a blast at P with the spread and size of its ramp and its letters' shake.
void DrawBoomLetters(Renderer& renderer, const Vec3& at, float spread, float size,
                     const float (&shake)[kBoomLetters][2]);
// A four-sided pyramid from the apex down to a square of half width `halfWidth` at `centre`.
void DrawSpike(Renderer& renderer, const Vec3& apex, const Vec3& centre, float halfWidth);
