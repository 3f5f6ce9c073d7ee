// Test fixture: a physics world with the shipped settings, models and animations, and a
// cast to spawn fighters into, stepped the way the game steps a stage frame.
#pragma once
#include "core/ConfigFile.h"
#include "core/Input.h"
#include "core/KeyCodes.h"
#include "characters/Animation.h"
#include "characters/Cast.h"
#include "characters/CastPhysicsHooks.h"
#include "characters/CharacterActions.h"
#include "characters/Model.h"
#include "common/Random.h"
#include "physics/CharacterBodies.h"
#include "physics/PhysicsConfig.h"
#include "physics/World.h"
#include "platform/HeadlessPlatform.h"

struct CharacterWorld {
    World world;
    ModelTable models;
    AnimationTable animations;
    Cast cast{world, models, animations};
    CastPhysicsHooks physicsHooks{cast};
    ScriptedKeyboard keyboard;
    Input input;

    explicit CharacterWorld(int stage = 2) {
        // The same draws in every test, whichever tests ran before it.
        SeedRandom(1);
        LoadPhysicsConfig(ConfigFile("PHYConfig"));
        world.Init();
        world.missingWallRows = 8;
        world.BuildArena();
        world.characters = &physicsHooks;
        models.Load();
        animations.Load();
        cast.stage = stage;
        input.Initialise(&keyboard);
        cast.input = &input;
    }

    // A listed character of the spawn code standing at `at`, facing along +x.
    Character& Add(int code, const Vec3& at) {
        Character templateCharacter;
        templateCharacter.position = at;
        return *AddCharacter(cast, templateCharacter, code);
    }

    void SpawnPlayer(const Vec3& at) {
        cast.player.position = at;
        SpawnCharacter(cast.player, KindPlayer);
    }

    // Presses a key for one frame and lets it go.
    void Tap(int scanCode) {
        keyboard.Press(scanCode);
        Step();
        keyboard.Release(scanCode);
    }

    // One stage frame: characters, then physics.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.Poll();
            UpdateCast(cast);
            world.Step();
        }
    }
};
