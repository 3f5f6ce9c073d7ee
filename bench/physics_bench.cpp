// Physics benchmark: our world step against Bullet's discrete dynamics world on the same
// drops (a box rain, a pile of boxes and spheres, and a big pile), one line per scene with
// the median microseconds per step. Optional arguments: scene names to run, and "--ours"
// to leave Bullet out (for instruction counting).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "core/ConfigFile.h"
#include "common/Random.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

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
    const char* name;
    int frames;
    std::vector<Drop> drops;
    // Reported frame windows [first, last): name and range.
    std::vector<std::pair<const char*, std::pair<int, int>>> windows;
};

constexpr int kWallRows = 2;  // wall tops at y = 18

float Jitter() { return RandomUnit() * 2.0f - 1.0f; }

// One box per frame, every 20th a sphere, spread over the arena from above the walls.
Scene RainScene() {
    Scene scene{"rain", 600, {}, {{"rain", {0, 600}}}};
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
    Scene scene{"pile", 900, {}, {{"pile", {0, 300}}, {"pile_settled", {600, 900}}}};
    DropLayers(scene, 1500, 50, 18, 12.0f);
    return scene;
}

Scene BigScene() {
    Scene scene{"big", 600, {}, {{"big", {0, 600}}}};
    DropLayers(scene, 5000, 0, 8, 12.0f);
    return scene;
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

// Microseconds of every step of our world on the scene.
std::vector<double> RunOurs(const Scene& scene) {
    static World world;
    world.missingWallRows = kWallRows;
    world.Init();
    world.BuildArena();
    std::vector<double> steps;
    size_t next = 0;
    for (int frame = 0; frame < scene.frames; ++frame) {
        for (; next < scene.drops.size() && scene.drops[next].frame == frame; ++next) {
            const Drop& d = scene.drops[next];
            if (d.sphere)
                world.SpawnSphere(d.at.x, d.at.y, d.at.z, false);
            else
                world.SpawnBox(d.at.x, d.at.y, d.at.z);
        }
        const auto start = Clock::now();
        world.Step();
        steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    int awake = 0;
    for (const BoxBody& box : world.boxPool) awake += box.index != -1 && !box.asleep;
    for (const SphereBody& sphere : world.spherePool) awake += sphere.index != -1 && !sphere.asleep;
    std::fprintf(stderr, "  ours %s: %d boxes, %d spheres, %d awake at the end, state %016llx\n", scene.name,
                 world.boxesInUse, world.spheresInUse, awake, static_cast<unsigned long long>(StateHash(world)));
    return steps;
}

#ifdef HAVE_BULLET
// The same scene in Bullet: default configuration, a static floor and four walls, unit-box
// and 1.4-radius sphere bodies, one fixed 1/30 s step per frame, units and gravity matched.
std::vector<double> RunBullet(const Scene& scene) {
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
    const float wallTop = 30.0f - 6.0f * kWallRows;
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

    std::vector<double> steps;
    size_t next = 0;
    for (int frame = 0; frame < scene.frames; ++frame) {
        for (; next < scene.drops.size() && scene.drops[next].frame == frame; ++next) {
            const Drop& d = scene.drops[next];
            btRigidBody* body = addBody(d.sphere ? static_cast<btCollisionShape*>(sphereShape) : boxShape, 1.0f,
                                        btVector3(d.at.x, d.at.y, d.at.z));
            body->setLinearVelocity(btVector3(0, -30, 0));  // our spawn speed, one unit per frame
        }
        const auto start = Clock::now();
        world.stepSimulation(1 / 30.f, 1, 1 / 30.f);
        steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    int active = 0;
    for (btRigidBody* body : bodies) active += body->getInvMass() > 0 && body->isActive();
    std::fprintf(stderr, "  bullet %s: %zu bodies, %d active at the end\n", scene.name, bodies.size() - 5, active);
    for (btRigidBody* body : bodies) {
        world.removeRigidBody(body);
        delete body->getMotionState();
        delete body;
    }
    for (btCollisionShape* shape : shapes) delete shape;
    return steps;
}
#endif

std::vector<double> Window(const std::vector<double>& steps, std::pair<int, int> range) {
    return std::vector<double>(steps.begin() + range.first, steps.begin() + range.second);
}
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

    SeedRandom(1);
    const Scene scenes[] = {RainScene(), PileScene(), BigScene()};
    for (const Scene& scene : scenes) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), scene.name) == wanted.end()) continue;
        SeedRandom(2);
        const std::vector<double> ours = RunOurs(scene);
        std::vector<double> bullet;
#ifdef HAVE_BULLET
        if (!oursOnly) bullet = RunBullet(scene);
#endif
        for (const auto& window : scene.windows) {
            const double oursUs = Median(Window(ours, window.second));
            if (bullet.empty()) {
                std::printf("scene=%s ours_us=%.1f bullet_us=n/a ratio=n/a\n", window.first, oursUs);
            } else {
                const double bulletUs = Median(Window(bullet, window.second));
                std::printf("scene=%s ours_us=%.1f bullet_us=%.1f ratio=%.3f\n", window.first, oursUs, bulletUs,
                            oursUs / bulletUs);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
