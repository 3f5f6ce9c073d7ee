// A fighter in the arena, the player or an enemy: where it stands and faces, its private
// copy of its kind's skeleton, the pool bodies that fill it, and the controller that
// decides what it does each frame. Fields are public: physics, rules and drawing read them.
#pragma once
#include <memory>
#include "characters/Model.h"
#include "common/Matrix4.h"
#include "common/Quaternion.h"
#include "common/Vec3.h"

class Cast;
class Character;
struct Animation;

// Kind codes, also the bits of kind masks. A bodder is spawned with its own code but
// lives as a fodder whose head is a bomb.
enum CharacterKind {
    KindPlayer = 1, KindFodder = 2, KindThug = 4, KindNinja = 8, KindWildman = 16, KindBodder = 32
};
constexpr int AnyKind = 0xFFFF;

class CharacterController {
public:
    virtual ~CharacterController() = default;
    // Once per frame while the character stands.
    virtual void Update(Character& character) = 0;

    // In the middle of a blow (the player cannot climb out of the box then).
    virtual bool IsAttacking() const { return false; }
    // The character was hurt: its controller drops what it was doing.
    virtual void TakeHit(Character&) {}

    int state = 0;
    int move = 0;
};

class Character {
public:
    Character() = default;
    // A copy of a spawn template: every field but the controller, which each spawned
    // character gets for itself.
    Character(const Character& other);
    Character& operator=(const Character&) = delete;

    Vec3 position;
    Vec3 velocity;
    float lockedFacing = 0.0f;
    float facing = 0.0f;
    float targetFacing = 0.0f;
    float yawOffset = 0.0f;
    Quaternion orientation;
    Matrix4 orientationMatrix = Matrix4::Identity();
    int kind = 0;
    int downTimer = 0;
    int thrownTimer = 0;
    bool animationDone = false;
    bool grabContact = false;
    bool active = false;
    bool hitTaken = false;
    Model model;
    const Animation* animation = nullptr;
    Character* grabTarget = nullptr;
    Character* heldLeft = nullptr;
    Character* heldRight = nullptr;
    std::unique_ptr<CharacterController> controller;
    bool hasMoved = false;
    int spawnDelay = 0;
    int cameraWeight = 1;

    // The cast the character belongs to: its world, tables, fellow characters and hooks.
    Cast* cast = nullptr;

    bool IsPlayer() const;
};

// Resets every field to a character that has never been spawned (keeps the cast).
void InitCharacter(Character& character);

// Makes animation `number` current and restarts it from its first key.
void SetAnimation(Character& character, int number);

// The facing matrix of a heading quaternion (cos h/2, 0, sin h/2, 0): local +x (forward)
// goes to (cos h, 0, sin h), the character's heading, and local +z (its left) to
// (-sin h, 0, cos h).
Matrix4 FacingMatrix(const Quaternion& orientation);

// Turns at once to face along d (normalised in place); FacePoint ignores a point it stands on.
void FaceDirection(Character& character, Vec3& d);
void FacePoint(Character& character, const Vec3& point);
// The heading (in [0, 2pi)) of a horizontal direction.
float HeadingOf(float x, float z);

// Knock-down frames a character of this kind deals when it strikes someone.
int KnockDownFramesOfKind(int kind);
