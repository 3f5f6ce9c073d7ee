// The cast: the player and the list of everyone else in the arena, with what they share:
// the world, the model and animation tables, the keyboard, and the hooks through which the
// characters reach scoring, stage rules, sound, effects and the camera.
#pragma once
#include <functional>
#include <list>
#include <memory>
#include <string>
#include "characters/Animation.h"
#include "characters/Character.h"
#include "characters/Model.h"

class Input;
class World;

// Calls out of the character code into subsystems that sit above it. An unset hook does
// nothing; an unset query answers as a game with no such subsystem would.
struct CastHooks {
    std::function<void(int sound)> playSound;
    // The player climbed out of the box: the stage is won.
    std::function<void()> stageWon;
    // A standing enemy went down (the stage counts knock-downs).
    std::function<void()> enemyKnockedDown;
    // One hit on the player's health; true when health has run out.
    std::function<bool()> damagePlayer;
    // The front end shows the game itself (not a menu or a showcase).
    std::function<bool()> inGame;
    // The game's play mode is the running stage (bombs are lit only then).
    std::function<bool()> inPlay;
    // The camera's view direction and the news that the player is on the move.
    std::function<Vec3()> cameraView;
    std::function<void()> playerMoving;
    std::function<void(const Vec3& position, const Vec3& direction)> dashTrail;
    // Scoring: a grab, a throw that ends a swing, a queued bonus event, the player's blows.
    std::function<void()> scoreGrab;
    std::function<void()> resetSwing;
    std::function<void(int kind, int value, int frames)> queueBonus;
    std::function<void(Character& victim)> enemyDefeated;
    std::function<void()> countBowlingHit;
    std::function<void()> countWhirlwindHit;
    // Tutorial hints.
    std::function<void(int hint)> hintDone;
    std::function<void()> hintsOn;
    // The colour of a named character part (opaque white when it has none).
    std::function<void(const std::string& part, float (&rgba)[4])> partColor;
};

class Cast {
public:
    Cast(World& world, const ModelTable& models, const AnimationTable& animations);
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    World& world;
    const ModelTable& models;
    const AnimationTable& animations;
    const Input* input = nullptr;
    CastHooks hooks;
    // Stage number, for the player's first animation and controller state.
    int stage = 1;

    Character player;
    std::list<std::unique_ptr<Character>> characters;
    int standingCount = 0;
    bool playerWalked = false;

    // The list entry holding this character, or end() when it is not listed.
    std::list<std::unique_ptr<Character>>::iterator Find(const Character* character);
};

// Spawning: SpawnCharacter fills a record's skeleton and gives it its first animation and a
// controller; AddCharacter appends a spawned copy of a template; SpawnCharacterAt brings an
// enemy in through the wall at `entry`, passing through it while its shape gathers.
// The ModelTable entry of a character kind, or -1 for a kind without a model.
int ModelIndexOfKind(int kind);
void SpawnCharacter(Character& character, int code);
Character* AddCharacter(Cast& cast, const Character& templateCharacter, int code);
Character* SpawnCharacterAt(Cast& cast, const Character& templateCharacter, int code,
                            const Vec3& entry, const Vec3& lookOffset);
// Releases the character's bodies into the pile and removes it from the list.
void RemoveCharacter(Cast& cast, Character& character);

// One frame for every listed character, then the player; finished enemies are removed.
void UpdateCast(Cast& cast);
// One frame of one character; true when it has finished and should be removed.
bool UpdateCharacter(Character& character);
// Behaviour and animation only, for figures shown off the playing field.
void StepCharacter(Character& character);
