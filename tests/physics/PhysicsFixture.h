// Shared set-up of the physics tests: known settings (restored afterwards, since the settings
// are process-wide), a small world with its arena, and a few helpers to place bodies.
#pragma once
#include <gtest/gtest.h>
#include "common/Random.h"
#include "physics/Grid.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = physicsConfig;
        physicsConfig = PhysicsConfig();
        physicsConfig.GRAVITY = -80.0f;
        physicsConfig.ITERATION_GIVE_UP = 10;
        physicsConfig.MIN_POWER_BOX = 600.0f;
        physicsConfig.MIN_POWER_SPHERE = 600.0f;
        physicsConfig.MIN_COMP_POWER = 500.0f;
        physicsConfig.COLL_FORCE_COMP = 0.5f;
        physicsConfig.COLL_FORCE_COMP_ATT = 1.5f;
        physicsConfig.BASE_ATTACK = 6000.0f;
        physicsConfig.BOUNCE_BOX = 0.3f;
        physicsConfig.BOUNCE_SPHERE = 0.5f;
        physicsConfig.TERMINAL_VELOCITY = 3000.0f;
        physicsConfig.ROT_THRESHOLD = 0.02f;
        physicsConfig.YOU_NEED_TO_QUIT = 300;
        physicsConfig.TWITCH_COUNTER = 20;
        physicsConfig.SHAKE_COUNTER = 40;
        physicsConfig.TOTAL_BOXES = 64;
        physicsConfig.TOTAL_SPHERES = 16;
        SeedRandom(12345);
    }
    void TearDown() override { physicsConfig = saved; }

    // A world with pools and arena built from the current settings.
    void BuildWorld(int missingWallRows = 2) {
        world.missingWallRows = missingWallRows;
        world.Init();
        world.BuildArena();
    }

    // An awake, unrotated box at rest at p (no spawn tumble, no fall speed).
    int PlaceBox(const Vec3& p) {
        BoxBody box;
        box.prevPos = box.pos = p;
        box.spinning = false;
        const int index = world.AllocateBox(box);
        if (index >= 0) world.boxPool[index].PlaceCorners();
        return index;
    }
    int PlaceSphere(const Vec3& p) {
        SphereBody sphere;
        sphere.prevPos = sphere.pos = p;
        return world.AllocateSphere(sphere);
    }
    BoxBody& Box(int index) { return world.boxPool[index]; }
    SphereBody& Sphere(int index) { return world.spherePool[index]; }

    World world;
    PhysicsConfig saved;
};
