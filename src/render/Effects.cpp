// The four particle effects and their list. Every random number comes from the game's one
// generator, drawn in a fixed order (braced lists and named locals keep it so), because
// a recorded run must replay the same sequence.
#include "render/Effects.h"
#include <algorithm>
#include "common/Angles.h"
#include "common/Random.h"
#include "render/Renderer.h"

namespace {
constexpr int kDashParticles = 8;
constexpr int kSpikeParticles = 24;
constexpr int kSmokeParticles = 16;
constexpr int kSparkParticles = 16;

constexpr int kDust1Texture = 8, kDust2Texture = 9, kSpikeTexture = 10, kSmokeTexture = 12, kSparkTexture = 19;

// A roll step turns a positive roll further up and anything else further down.
void StepRoll(Particle& particle, float step) {
    particle.roll += particle.roll > 0.0f ? step : -step;
}

// A direction that never points down.
Vec3 UpwardDirection() {
    Vec3 d = RandomDirection();
    d.y = std::fabs(d.y);
    return d;
}

// A direction lifted by one unit upward.
Vec3 LiftedDirection() {
    Vec3 d = RandomDirection();
    d.y = std::fabs(d.y) + 1.0f;
    return d;
}

// The particles' indices nearest first; they are drawn from the last one down.
std::vector<int> NearestFirst(const std::vector<Particle>& particles, const Vec3& eye) {
    std::vector<int> order(particles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return LengthSquared(eye - particles[a].pos) < LengthSquared(eye - particles[b].pos);
    });
    return order;
}

void BeginBillboards(Renderer& renderer, int texture) {
    renderer.ResetMaterial();
    renderer.BindShape(Quad1);
    renderer.BindTexture(texture);
}
}  // namespace

void Effect::RefillParticles(int count) {
    particles.assign(static_cast<size_t>(count), Particle{});
    for (Particle& particle : particles) InitParticle(particle);
}

// Dash trail: dust kicked up behind a dash, pushed along the dash and fading out.

void DashTrail::Reset() {
    finished = false;
    position = Vec3();
    RefillParticles(kDashParticles);
}

void DashTrail::InitParticle(Particle& p) {
    p.pos = Vec3{4.0f * RandomUnit() - 1.0f, 2.0f * RandomUnit(), 4.0f * RandomUnit() - 1.0f};
    p.vel = UpwardDirection() * 0.01f;
    p.life = 25;
    p.r = p.g = p.b = 0.7f + 0.3f * RandomUnit();
}

void DashTrail::SetDirection(const Vec3& d, const Vec3& cameraForward) {
    const float s = SignedAngle(d.x, d.z, cameraForward.x, cameraForward.z) > 0.0f ? 1.0f : -1.0f;
    for (Particle& p : particles) {
        p.vel += d * (0.2f + 0.3f * RandomUnit());
        p.roll = RandomUnit() * s * TwoPi;
    }
}

void DashTrail::Update() {
    for (Particle& p : particles) {
        p.pos += p.vel;
        StepRoll(p, 0.06981317f);
        if (--p.life == 0) finished = true;
    }
}

namespace {
float DustOpacity(int life) {
    if (life < 10) return static_cast<float>(life) * 0.1f * 0.8f;
    if (life <= 20) return 0.8f;
    return 0.8f - static_cast<float>(life - 20) * 0.16f;
}
}  // namespace

void DashTrail::Draw(Renderer& renderer) const {
    BeginBillboards(renderer, kDust1Texture);
    const std::vector<int> order = NearestFirst(particles, renderer.camera.eye);
    const int count = static_cast<int>(order.size());
    for (int i = count - 1; i >= 0; --i) {
        const Particle& p = particles[order[i]];
        if (i == count / 2) renderer.BindTexture(kDust2Texture);
        renderer.SetMaterialColor(Rgba{p.r, p.g, p.b, DustOpacity(p.life)});
        const float q = LengthSquared(p.pos);
        renderer.DrawBillboardScaled(position + p.pos, q < 25.0f ? q * 0.04f : 1.0f, p.roll);
    }
}

// Blast spikes: fire shooting out of a bomb, slowing, then snapping back to the centre.

void BlastSpikes::Reset() {
    finished = false;
    position = Vec3();
    drawLast = true;
    RefillParticles(kSpikeParticles);
}

void BlastSpikes::InitParticle(Particle& p) {
    p.pos = Vec3{2.0f * RandomUnit() - 1.0f, RandomUnit(), 2.0f * RandomUnit() - 1.0f};
    const Vec3 direction = UpwardDirection();
    p.vel = direction * (2.5f + 4.0f * RandomUnit());
    p.life = 34;
    p.roll = 0.0f;
}

void BlastSpikes::Update() {
    for (Particle& p : particles) {
        const float speed = Length(p.vel);
        if (p.vel != Vec3() && speed < 0.3f) {
            p.vel = p.vel * (-8.0f / speed);
            p.roll = 1.0f;
        }
        p.vel *= 0.8f;
        p.pos += p.vel;
        if (p.pos.y < 1.0f) {
            p.pos.y = 1.0f;
            if (p.vel.y < 0.0f) p.vel = Vec3();
        }
        if (p.roll == 1.0f) p.a = std::max(p.a - 0.3f, 0.0f);
        const float d = Length(p.pos);
        if (d > 15.0f) {
            const float t = (d - 15.0f) * 0.1f;
            p.g = std::clamp(1.0f - 0.3f * t, 0.0f, 1.0f);
            p.b = std::clamp(1.0f - 0.4f * t, 0.0f, 1.0f);
        }
        if (--p.life == 0) finished = true;
    }
}

void BlastSpikes::Draw(Renderer& renderer) const {
    renderer.ResetMaterial();
    renderer.BindTexture(kSpikeTexture);
    renderer.device.SetTransform(TransformKind::World, Matrix4::Identity());
    for (int i = static_cast<int>(particles.size()) - 1; i >= 0; --i) {
        const Particle& p = particles[i];
        renderer.SetMaterialColor(Rgba{p.r, p.g, p.b, p.a});
        DrawSpike(renderer, position + p.pos, position, 2.0f);
    }
}

void DrawSpike(Renderer& renderer, const Vec3& apex, const Vec3& centre, float w) {
    const Vec3& c = centre;
    const WorldVertex fan[6] = {{apex.x, apex.y, apex.z, 0, 0, 0, 0, 1},  {c.x - w, c.y, c.z - w, 0, 0, 0, 0, 0},
                                {c.x - w, c.y, c.z + w, 0, 0, 0, 1, 0},  {c.x + w, c.y, c.z + w, 0, 0, 0, 0, 0},
                                {c.x + w, c.y, c.z - w, 0, 0, 0, 1, 0},  {c.x - w, c.y, c.z - w, 0, 0, 0, 0, 0}};
    // The device draws lists and strips only: the fan's four triangles as a list.
    WorldVertex list[12];
    for (int t = 0; t < 4; ++t) {
        list[t * 3] = fan[0];
        list[t * 3 + 1] = fan[t + 1];
        list[t * 3 + 2] = fan[t + 2];
    }
    renderer.device.DrawPrimitiveFromMemory(Primitive::TriangleList, 4, list, sizeof(WorldVertex));
}

// Blast smoke: a billowing grey cloud with the BOOM lettering in front of it.

void BlastSmoke::Reset() {
    finished = false;
    position = Vec3();
    RefillParticles(kSmokeParticles);
    letterSpread = letterSize = 0.0f;
}

void BlastSmoke::InitParticle(Particle& p) {
    p.pos = Vec3{10.0f * RandomUnit() - 5.0f, 5.0f * RandomUnit(), 10.0f * RandomUnit() - 5.0f};
    p.vel = LiftedDirection() * 0.1f;
    p.life = 40;
    p.a = 1.0f;
    p.r = p.g = p.b = 0.6f + 0.4f * RandomUnit();
    p.roll = TwoPi * RandomUnit() - Pi;
    p.size = 0.3f * RandomUnit() + 0.1f;
}

void BlastSmoke::Update() {
    for (Particle& p : particles) {
        p.pos += p.vel;
        StepRoll(p, 0.02617994f);
        p.a -= 0.022f;
        if (p.size < 2.6f) p.size += 0.2f;
        if (--p.life == 0) finished = true;
    }
}

namespace {
// The lettering grows over the first ten draws and shrinks once the smoke is half gone.
void RampLetter(float& value, bool growing) {
    if (growing && value < 1.0f) value += 0.1f;
    if (!growing && value > 0.0f) value -= 0.1f;
    value = std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

// Every smoke particle is as old as the others.
void BlastSmoke::StepLettering() {
    const bool growing = !particles.empty() && particles[0].life > 20;
    RampLetter(letterSpread, growing);
    RampLetter(letterSize, growing);
    for (auto& shake : letterShake) {
        shake[0] = 2.0f * RandomUnit() - 1.0f;
        shake[1] = 2.0f * RandomUnit() - 1.0f;
    }
}

void BlastSmoke::Draw(Renderer& renderer) const {
    BeginBillboards(renderer, kSmokeTexture);
    const std::vector<int> order = NearestFirst(particles, renderer.camera.eye);
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        const Particle& p = particles[order[i]];
        renderer.SetMaterialColor(Rgba{p.r, p.g, p.b, p.a});
        renderer.DrawBillboardScaled(position + p.pos, p.size, p.roll);
    }
    DrawBoomLetters(renderer, position, letterSpread, letterSize, letterShake);
}

void DrawBoomLetters(Renderer& renderer, const Vec3& at, float spread, float size,
                     const float (&shake)[kBoomLetters][2]) {
    struct Letter {
        int texture;
        float scale, alongSide, towardViewer;
    };
    static const Letter kLetters[kBoomLetters] = {
        {17, 3.0f, -8.0f, 0.1f}, {16, 3.0f, -4.0f, 0.2f}, {15, 2.5f, 0.0f, 0.3f},
        {14, 2.5f, 4.0f, 0.4f},  {13, 3.0f, 8.0f, 0.5f}};
    const Camera& camera = renderer.camera;
    renderer.ResetMaterial();
    renderer.BindShape(Quad1);
    const Vec3 base = at - camera.forward * 10.0f + Vec3(0.0f, 4.0f, 0.0f);
    // Softened, the letters stand still at their full size and fade in and out instead.
    const bool gentle = renderer.reduceFlashing;
    if (gentle) {
        renderer.SetMaterialColor(Rgba{1, 1, 1, size});
        spread = size = 1.0f;
    }
    for (int i = 0; i < kBoomLetters; ++i) {
        const Letter& letter = kLetters[i];
        const float jx = gentle ? 0.0f : shake[i][0], jy = gentle ? 0.0f : shake[i][1];
        const float length = std::sqrt(jx * jx + jy * jy);
        const float k = length > 0.0f ? 0.1f / length : 0.0f;
        const Vec3 shake = camera.up * (spread * jy * k) + camera.side * (spread * jx * k);
        const Vec3 place = base + camera.side * (letter.alongSide * spread) + shake - camera.forward * letter.towardViewer;
        renderer.BindTexture(letter.texture);
        renderer.DrawBillboardScaled(place, letter.scale * size, 0.0f);
    }
}

// Fuse spark: white smoke and yellow sparks spraying from a lit wick until its bomb goes.

void FuseSpark::Reset() {
    finished = false;
    position = Vec3();
    RefillParticles(kSparkParticles);
}

void FuseSpark::InitParticle(Particle& p) {
    p.pos = Vec3{0.2f * RandomUnit() - 0.1f, 0.1f * RandomUnit(), 0.2f * RandomUnit() - 0.1f};
    p.vel = LiftedDirection() * 0.2f;
    p.life = RandomInt() % 7 + 8;
    p.r = 1.0f;
    p.g = (RandomUnit() + 1.0f) * 0.5f;
    p.b = 0.0f;
    p.a = 1.0f;
    p.roll = TwoPi * RandomUnit() - Pi;
    p.size = 0.4f * RandomUnit() + 0.2f;
}

void FuseSpark::Update() {
    for (Particle& p : particles) {
        p.pos += p.vel;
        StepRoll(p, 0.1f);
        if (--p.life == 0) InitParticle(p);
    }
}

void FuseSpark::Draw(Renderer& renderer) const {
    BeginBillboards(renderer, kSmokeTexture);
    const std::vector<int> order = NearestFirst(particles, renderer.camera.eye);
    const int count = static_cast<int>(order.size());
    bool smoke = true;
    for (int i = count - 1; i >= 0; --i) {
        const Particle& p = particles[order[i]];
        if (i == count / 2) {
            renderer.BindTexture(kSparkTexture);
            smoke = false;
        }
        renderer.SetMaterialColor(smoke ? Rgba{p.r, p.r, p.r, 1.0f} : Rgba{p.r, p.g, p.b, p.a});
        renderer.DrawBillboardScaled(position + p.pos, p.size, p.roll);
    }
}

// The list.

Effect* EffectList::CreateEffect(int type, const Vec3& position) {
    std::unique_ptr<Effect> effect;
    switch (type) {
    case DashTrailEffect: effect = std::make_unique<DashTrail>(); break;
    case BlastSpikesEffect: effect = std::make_unique<BlastSpikes>(); break;
    case BlastSmokeEffect: effect = std::make_unique<BlastSmoke>(); break;
    case FuseSparkEffect: effect = std::make_unique<FuseSpark>(); break;
    default: return nullptr;
    }
    effect->Reset();
    effect->position = position;
    runningEffects.push_back(std::move(effect));
    return runningEffects.back().get();
}

void EffectList::UpdateEffects() {
    for (auto it = runningEffects.begin(); it != runningEffects.end();) {
        Effect& effect = **it;
        effect.Update();
        if (effect.finished) {
            effect.Clear();
            it = runningEffects.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// Blast spikes last, the others nearest the eye first.
bool DrawnBefore(const Effect& a, const Effect& b, const Vec3& eye) {
    if (a.drawLast != b.drawLast) return b.drawLast;
    return LengthSquared(a.position - eye) < LengthSquared(b.position - eye);
}
}  // namespace

// The list keeps the order the frame's picture draws in because the effects update in it,
// and that order decides which sparks a fuse takes with it when it ends, and so how many
// fresh sparks later frames draw from the game's generator.
void EffectList::StepShown(const Vec3& eye) {
    std::stable_sort(runningEffects.begin(), runningEffects.end(),
                     [&eye](const std::unique_ptr<Effect>& a, const std::unique_ptr<Effect>& b) {
                         return DrawnBefore(*a, *b, eye);
                     });
    for (auto& effect : runningEffects) effect->StepLettering();
}

void EffectList::DrawEffects(Renderer& renderer) const {
    const Vec3 eye = renderer.camera.eye;
    std::vector<const Effect*> order;
    for (const auto& effect : runningEffects) order.push_back(effect.get());
    std::stable_sort(order.begin(), order.end(),
                     [&eye](const Effect* a, const Effect* b) { return DrawnBefore(*a, *b, eye); });
    // Sprites leave the depth buffer alone: the clear corners of a letter or a smoke puff
    // would otherwise cut holes in whatever is drawn behind it afterwards.
    renderer.device.SetRenderState(RenderState::DepthWrite, 0);
    for (const Effect* effect : order) effect->Draw(renderer);
    renderer.device.SetRenderState(RenderState::DepthWrite, 1);
}

void EffectList::ClearEffects() {
    for (auto& effect : runningEffects) effect->Clear();
    runningEffects.clear();
}
