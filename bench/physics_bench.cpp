// Physics benchmark: our world step against Bullet's discrete dynamics world on the same
// drops (a box rain, a pile of boxes and spheres, a big pile), on a pile disturbed every
// frame as play disturbs it, and on the saved world of a late stage-three run. Each scene
// runs with three seeds, the two engines taking turns; one line per scene window with the
// median microseconds per step and the median count of awake bodies of each engine.
// Optional arguments: scene names to run, and "--ours" to leave Bullet out (for
// instruction counting).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "core/ConfigFile.h"
#include "common/Random.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"
#include "physics/WorldSnapshot.h"

#ifdef HAVE_BULLET
#include <btBulletDynamicsCommon.h>
#endif

namespace {
struct Drop {
    int frame;
    bool sphere;
    Vec3 at;
};

struct Scene {
    const char* name = "";
    int frames = 0;
    std::vector<Drop> drops;
    // Reported frame windows [first, last): name and range.
    std::vector<std::pair<const char*, std::pair<int, int>>> windows;
    // A walker kicks the bodies under it every frame, as a character in play does.
    bool disturbed = false;
    // The saved world the scene starts from (empty: an empty arena).
    std::string snapshot;
    int wallRows = 2;  // wall tops at y = 18
};

using Windows = std::vector<std::pair<const char*, std::pair<int, int>>>;

Scene MakeScene(const char* name, int frames, Windows windows) {
    Scene scene;
    scene.name = name;
    scene.frames = frames;
    scene.windows = std::move(windows);
    return scene;
}

// The late stage-three world the bot saved (autoplay --stage 3 --seed 1 --frames 9500
// --save-world bench/late_stage3.world).
const char* const kLateWorld = VORPEX_BENCH_DIR "/late_stage3.world";

float Jitter() { return RandomUnit() * 2.0f - 1.0f; }

// One box per frame, every 20th a sphere, spread over the arena from above the walls.
Scene RainScene() {
    Scene scene = MakeScene("rain", 600, {{"rain", {0, 600}}});
    for (int frame = 0; frame < 250; ++frame) {
        const float x = (RandomUnit() - 0.5f) * 50.0f, z = (RandomUnit() - 0.5f) * 50.0f;
        scene.drops.push_back({frame, frame % 20 == 19, {x, 40.0f, z}});
    }
    return scene;
}

// Layers of a 10 x 10 grid over the floor, one layer every `interval` frames.
void DropLayers(Scene& scene, int boxes, int spheres, int interval, float height) {
    const int total = boxes + spheres;
    const int sphereEvery = spheres > 0 ? total / spheres : total + 1;
    for (int n = 0; n < total; ++n) {
        const int layer = n / 100, i = (n / 10) % 10, j = n % 10;
        const bool sphere = spheres > 0 && n % sphereEvery == sphereEvery - 1;
        const float x = 6.0f * i - 27.0f + Jitter(), z = 6.0f * j - 27.0f + Jitter();
        scene.drops.push_back({layer * interval, sphere, {x, height, z}});
    }
}

Scene PileScene() {
    Scene scene = MakeScene("pile", 900, {{"pile", {0, 300}}, {"pile_settled", {600, 900}}});
    DropLayers(scene, 1500, 50, 18, 12.0f);
    return scene;
}

Scene BigScene() {
    Scene scene = MakeScene("big", 600, {{"big", {0, 600}}});
    DropLayers(scene, 5000, 0, 8, 12.0f);
    return scene;
}

// A 2000-box pile built under the walker's kicks; measured once it stands.
Scene DisturbedScene() {
    Scene scene = MakeScene("disturbed", 450, {{"disturbed", {300, 450}}});
    DropLayers(scene, 2000, 0, 12, 12.0f);
    scene.disturbed = true;
    return scene;
}

Scene LateScene() {
    Scene scene = MakeScene("late", 240, {{"late", {90, 240}}});
    scene.disturbed = true;
    scene.snapshot = kLateWorld;
    scene.wallRows = 5;
    return scene;
}

// What play does to the pile, the same for both engines: a walker goes round the arena over
// the pile, each frame pushing the bodies near the top of the pile under its feet along its
// way and a little up, and every 150th frame a bomb goes off where it stands, throwing
// everything within 9 units up and away as a blast does. Velocities in our units.
struct Kick {
    float x, z, reach;
    bool blast;
    Vec3 along;  // added to a body the walker pushes
};

Kick WalkerKick(int frame) {
    const float angle = static_cast<float>(frame) * 0.02f;
    const float radius = 14.0f + 6.0f * std::sin(static_cast<float>(frame) * 0.013f);
    const Vec3 tangent(-std::sin(angle), 0.0f, std::cos(angle));
    const bool blast = frame % 150 == 149;
    return {radius * std::cos(angle), radius * std::sin(angle), blast ? 9.0f : 2.5f, blast,
            tangent * 1200.0f + Vec3(0, 600.0f, 0)};
}

// Applies the kick through forEach, which calls its visitor with each body's position and
// adds the velocity returned: the walker pushes the bodies in horizontal reach within 4
// units of the highest of them; a blast reaches everything within its reach of that top.
template <typename ForEach>
void ApplyKick(const Kick& kick, ForEach forEach) {
    auto inReach = [&](const Vec3& p) {
        const float dx = p.x - kick.x, dz = p.z - kick.z;
        return dx * dx + dz * dz < kick.reach * kick.reach;
    };
    float top = -1000.0f;
    forEach([&](const Vec3& p) {
        if (inReach(p)) top = std::max(top, p.y);
        return Vec3();
    });
    forEach([&](const Vec3& p) {
        if (!inReach(p)) return Vec3();
        if (!kick.blast) return p.y < top - 4.0f ? Vec3() : kick.along;
        const float dx = p.x - kick.x, dy = p.y - top, dz = p.z - kick.z;
        if (dx * dx + dy * dy + dz * dz > kick.reach * kick.reach) return Vec3();
        return Vec3(dx, 30.0f, dz) * (1000.0f / std::sqrt(dx * dx + dz * dz + 900.0f));
    });
}

using Clock = std::chrono::steady_clock;

// A fingerprint of every body's place and motion: a faster step must leave it unchanged.
uint64_t StateHash(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (const BoxBody& box : world.boxPool) {
        mix(&box.index, sizeof box.index);
        mix(&box.pos, sizeof box.pos);
        mix(&box.vel, sizeof box.vel);
        mix(&box.orientation, sizeof box.orientation);
        mix(&box.asleep, sizeof box.asleep);
        mix(&box.buried, sizeof box.buried);
    }
    for (const SphereBody& sphere : world.spherePool) {
        mix(&sphere.index, sizeof sphere.index);
        mix(&sphere.pos, sizeof sphere.pos);
        mix(&sphere.vel, sizeof sphere.vel);
        mix(&sphere.asleep, sizeof sphere.asleep);
    }
    return hash;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    std::vector<double> stepUs;
    std::vector<int> awake;  // after every step
};

int AwakeIn(const World& world) {
    int awake = 0;
    for (const BoxBody& box : world.boxPool) awake += box.index != -1 && !box.asleep;
    for (const SphereBody& sphere : world.spherePool) awake += sphere.index != -1 && !sphere.asleep;
    return awake;
}

// The kick on our bodies: handed over as a contact would, waking the ones it reaches
// (a frozen box stays frozen).
void KickOurs(World& world, const Kick& kick) {
    ApplyKick(kick, [&](auto visit) {
        auto each = [&](Body& body) {
            if (body.index == -1 || body.buried) return;
            const Vec3 v = visit(body.pos);
            if (v.IsZero()) return;
            body.vel += v;
            body.asleep = false;
        };
        for (BoxBody& box : world.boxPool) each(box);
        for (SphereBody& sphere : world.spherePool) each(sphere);
    });
}

// Microseconds of every step of our world on the scene.
Run RunOurs(const Scene& scene, unsigned seed) {
    static World world;
    world.missingWallRows = scene.wallRows;
    world.Init();
    world.BuildArena();
    if (!scene.snapshot.empty() && !LoadWorldSnapshot(world, scene.snapshot)) {
        std::fprintf(stderr, "cannot load %s\n", scene.snapshot.c_str());
        std::exit(1);
    }
    SeedRandom(seed + 100);
    Run run;
    size_t next = 0;
    for (int frame = 0; frame < scene.frames; ++frame) {
        if (scene.disturbed) KickOurs(world, WalkerKick(frame + static_cast<int>(seed) * 1000));
        for (; next < scene.drops.size() && scene.drops[next].frame == frame; ++next) {
            const Drop& d = scene.drops[next];
            if (d.sphere)
                world.SpawnSphere(d.at.x, d.at.y, d.at.z, false);
            else
                world.SpawnBox(d.at.x, d.at.y, d.at.z);
        }
        const auto start = Clock::now();
        world.Step();
        run.stepUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        run.awake.push_back(AwakeIn(world));
    }
    std::fprintf(stderr, "  ours %s seed %u: %d boxes, %d spheres, %d awake at the end, state %016llx\n", scene.name,
                 seed, world.boxesInUse, world.spheresInUse, run.awake.back(),
                 static_cast<unsigned long long>(StateHash(world)));
    return run;
}

#ifdef HAVE_BULLET
// The same scene in Bullet: default configuration, a static floor and four walls, unit-box
// and 1.4-radius sphere bodies, one fixed 1/30 s step per frame, units and gravity matched.
// The bodies a scene starts with, as Bullet gets them: each loose body of the saved world.
struct Placed {
    bool sphere;
    Vec3 at;
    Quaternion orientation;
};

std::vector<Placed> StartingBodies(const Scene& scene) {
    std::vector<Placed> placed;
    if (scene.snapshot.empty()) return placed;
    static World world;
    world.Init();
    if (!LoadWorldSnapshot(world, scene.snapshot)) return placed;
    for (const BoxBody& box : world.boxPool)
        if (box.index != -1) placed.push_back({false, box.pos, box.orientation});
    for (const SphereBody& sphere : world.spherePool)
        if (sphere.index != -1) placed.push_back({true, sphere.pos, Quaternion()});
    return placed;
}

Run RunBullet(const Scene& scene, unsigned seed, const std::vector<Placed>& starting) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Our gravity is in 1/2000 unit per frame per frame; Bullet's in units per second squared.
    world.setGravity(btVector3(0, physicsConfig.GRAVITY / 2000.0f * 900.0f, 0));

    std::vector<btCollisionShape*> shapes;
    std::vector<btRigidBody*> bodies;
    auto addBody = [&](btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btTransform transform;
        transform.setIdentity();
        transform.setOrigin(at);
        auto* motion = new btDefaultMotionState(transform);
        auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, motion, shape, inertia));
        world.addRigidBody(body);
        bodies.push_back(body);
        return body;
    };
    const float wallTop = 30.0f - 6.0f * static_cast<float>(scene.wallRows);
    const float wallHalfHeight = (wallTop + 36.0f) / 2.0f, wallCentre = wallTop - wallHalfHeight;
    shapes.push_back(new btBoxShape(btVector3(36, 3, 36)));
    addBody(shapes.back(), 0, btVector3(0, -33, 0));
    shapes.push_back(new btBoxShape(btVector3(3, wallHalfHeight, 36)));
    addBody(shapes.back(), 0, btVector3(-33, wallCentre, 0));
    addBody(shapes.back(), 0, btVector3(33, wallCentre, 0));
    shapes.push_back(new btBoxShape(btVector3(36, wallHalfHeight, 3)));
    addBody(shapes.back(), 0, btVector3(0, wallCentre, -33));
    addBody(shapes.back(), 0, btVector3(0, wallCentre, 33));
    auto* boxShape = new btBoxShape(btVector3(1, 1, 1));
    auto* sphereShape = new btSphereShape(1.4f);
    shapes.push_back(boxShape);
    shapes.push_back(sphereShape);

    for (const Placed& p : starting) {
        btRigidBody* body = addBody(p.sphere ? static_cast<btCollisionShape*>(sphereShape) : boxShape, 1.0f,
                                    btVector3(p.at.x, p.at.y, p.at.z));
        btTransform transform = body->getWorldTransform();
        transform.setRotation(btQuaternion(p.orientation.x, p.orientation.y, p.orientation.z, p.orientation.w));
        body->setWorldTransform(transform);
    }
    // Our velocities are 1/2000 unit per frame, Bullet's units per second.
    constexpr float kToBullet = 30.0f / 2000.0f;
    auto kick = [&](const Kick& k) {
        ApplyKick(k, [&](auto visit) {
            for (btRigidBody* body : bodies) {
                if (body->getInvMass() == 0) continue;
                const btVector3& o = body->getWorldTransform().getOrigin();
                const Vec3 v = visit(Vec3(o.x(), o.y(), o.z()));
                if (v.IsZero()) continue;
                body->setLinearVelocity(body->getLinearVelocity() + btVector3(v.x, v.y, v.z) * kToBullet);
                body->activate();
            }
        });
    };
    auto active = [&] {
        int count = 0;
        for (btRigidBody* body : bodies) count += body->getInvMass() > 0 && body->isActive();
        return count;
    };

    Run run;
    size_t next = 0;
    for (int frame = 0; frame < scene.frames; ++frame) {
        for (; next < scene.drops.size() && scene.drops[next].frame == frame; ++next) {
            const Drop& d = scene.drops[next];
            btRigidBody* body = addBody(d.sphere ? static_cast<btCollisionShape*>(sphereShape) : boxShape, 1.0f,
                                        btVector3(d.at.x, d.at.y, d.at.z));
            body->setLinearVelocity(btVector3(0, -30, 0));  // our spawn speed, one unit per frame
        }
        if (scene.disturbed) kick(WalkerKick(frame + static_cast<int>(seed) * 1000));
        const auto start = Clock::now();
        world.stepSimulation(1 / 30.f, 1, 1 / 30.f);
        run.stepUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        run.awake.push_back(active());
    }
    std::fprintf(stderr, "  bullet %s seed %u: %zu bodies, %d active at the end\n", scene.name, seed,
                 bodies.size() - 5, run.awake.back());
    for (btRigidBody* body : bodies) {
        world.removeRigidBody(body);
        delete body->getMotionState();
        delete body;
    }
    for (btCollisionShape* shape : shapes) delete shape;
    return run;
}
#endif

// The window's frames of every seed's run, pooled.
template <typename T>
std::vector<double> Pooled(const std::vector<Run>& runs, std::vector<T> Run::*field, std::pair<int, int> range) {
    std::vector<double> values;
    for (const Run& run : runs)
        for (int i = range.first; i < range.second; ++i) values.push_back(static_cast<double>((run.*field)[i]));
    return values;
}

constexpr unsigned kSeeds[] = {1, 2, 3};
}  // namespace

int main(int argc, char** argv) {
    bool oursOnly = false;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ours") == 0)
            oursOnly = true;
        else
            wanted.push_back(argv[i]);
    }
    // The shipped settings, from the game folder beside the build or the working directory.
    ConfigFile settings;
    if (!settings.LoadFile(VORPEX_GAME_DIR "/Data/PHYConfig.dat") && !settings.Load("PHYConfig")) {
        std::fprintf(stderr, "cannot read PHYConfig\n");
        return 1;
    }
    LoadPhysicsConfig(settings);
    physicsConfig.TOTAL_BOXES = std::max(physicsConfig.TOTAL_BOXES, 5000);

    Scene (*const makers[])() = {RainScene, PileScene, BigScene, DisturbedScene, LateScene};
    for (auto make : makers) {
        // Each seed lays its own drops, and the engines take turns so that a busier spell of
        // the shared machine falls on both.
        std::vector<Run> ours, bullet;
        Windows windows;
        for (unsigned seed : kSeeds) {
            SeedRandom(seed);
            const Scene scene = make();
            windows = scene.windows;
            if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), scene.name) == wanted.end()) break;
            ours.push_back(RunOurs(scene, seed));
#ifdef HAVE_BULLET
            if (!oursOnly) bullet.push_back(RunBullet(scene, seed, StartingBodies(scene)));
#endif
        }
        if (ours.empty()) continue;
        for (const auto& window : windows) {
            const double oursUs = Median(Pooled(ours, &Run::stepUs, window.second));
            const int oursAwake = static_cast<int>(Median(Pooled(ours, &Run::awake, window.second)));
            if (bullet.empty()) {
                std::printf("scene=%s ours_us=%.1f bullet_us=n/a ratio=n/a ours_awake=%d bullet_awake=n/a\n",
                            window.first, oursUs, oursAwake);
            } else {
                const double bulletUs = Median(Pooled(bullet, &Run::stepUs, window.second));
                const int bulletAwake = static_cast<int>(Median(Pooled(bullet, &Run::awake, window.second)));
                std::printf("scene=%s ours_us=%.1f bullet_us=%.1f ratio=%.3f ours_awake=%d bullet_awake=%d\n",
                            window.first, oursUs, bulletUs, oursUs / bulletUs, oursAwake, bulletAwake);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
