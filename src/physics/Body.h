// The two kinds of rigid body everything solid is made of: boxes (cubes of half-size 1) and
// spheres (radius 1.4). Records are plain and public because the grid, the renderer and the
// characters all read them; the world keeps them in fixed pools and hands out indices.
// Drawing stays with the renderer, which reads these records; the physics draws nothing.
#pragma once
#include <cstdint>
#include <vector>
#include "common/Matrix4.h"
#include "common/Quaternion.h"
#include "common/Vec3.h"

class Character;
class CharacterHooks;
class Effect;
struct Body;
struct Skeleton;

// What a moving body needs of the world that holds it: the characters' forces on its
// skeleton, and the way back to its pool once it has flown out of reach.
class BodyHost {
public:
    virtual CharacterHooks& Characters() = 0;
    virtual void FreeBox(int index) = 0;
    virtual void FreeSphere(int index) = 0;

protected:
    ~BodyHost() = default;
};

// A spring from a body to another one, made by a grab.
struct DynamicLink {
    float rest = 3.5f;
    float stiffness = 20.0f;
    float damping = 200.0f;
    Body* target = nullptr;
};

// Bit of contactFlags saying the body touched anything this frame; bits 0-7 are box corners.
constexpr uint16_t kTouched = 0x100;
// One frame moves a body by vel times this.
constexpr float kVelocityScale = 0.0005f;

struct Body {
    enum Kind { Box = 0, Sphere = 1 };

    int kind = Box;
    Vec3 prevPos;
    Vec3 pos;
    Vec3 disp;
    // How far the owner's own steps carried an attached body this frame; outside disp, so the
    // springs do not damp it, but it adds to the body's blows.
    Vec3 carried;
    Vec3 vel;
    Vec3 impulse;
    int quitCount = 0, twitchCount = 0, shakeCount = 0;
    bool asleep = false;
    uint16_t contactFlags = 0;
    Vec3 push;
    // Where the grid listed the body this frame: its cells for the whole cell pass.
    Vec3 binnedAt;
    bool collidable = true;
    bool buried = false;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float tint = 0.0f;
    bool attached = false;
    bool followsJoint = false;
    bool knocked = false;
    bool attacking = false;
    Character* thrower = nullptr;
    int index = -1;
    std::vector<int> boxContacts, sphereContacts, tileContacts;
    std::vector<DynamicLink> links;
    Skeleton* skeleton = nullptr;
    Character* owner = nullptr;
    int slot = -1;

    virtual ~Body() = default;
    // Turns this frame's contacts into a bounce (and, for a box, spin). Consumes impulse.
    virtual void ApplyContacts() {}
    // One frame of motion: forces, velocity clamp, position, arena bounds. May free the body.
    virtual void Integrate(BodyHost&) {}

    // Counts frames of contact with little motion and puts the body to sleep after enough
    // of them; moved is pos - prevPos before resolution copies pos into prevPos.
    void RestCheck(const Vec3& moved);
    void FallAsleep();
    // Freezes the body for good inside the pile (nothing happens to a character part).
    void PutToRest();

protected:
    Body() = default;
    explicit Body(int bodyKind) : kind(bodyKind) {}
    Body(const Body&) = default;
    Body& operator=(const Body&) = default;

    void FadeTint();
    // Gravity and the character forces; returns the sum of link directions when the body
    // hangs on its skeleton's links (a ragdoll part), which a box turns into orientation.
    bool UpdateVelocity(BodyHost& host, Vec3& linkDirections);
    void ClampAndMove();
    // Puts a body that went through a wall or the floor back inside; bombs never leave.
    void KeepInsideArena(bool isBomb);
    bool OutsideWorldLimits() const;
};

struct BoxBody : Body {
    // Cube corners in the order every corner table of the game uses: bit i of contactFlags
    // is corner i. These never change, so all boxes share them.
    static constexpr Vec3 localCorners[8] = {{-1, 1, 1},  {1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                             {-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    static constexpr Vec3 faceNormals[12] = {{0, 0, 1},  {0, 0, 1},  {1, 0, 0},  {1, 0, 0},
                                             {0, -1, 0}, {0, -1, 0}, {-1, 0, 0}, {-1, 0, 0},
                                             {0, 1, 0},  {0, 1, 0},  {0, 0, -1}, {0, 0, -1}};
    static constexpr int triangles[36] = {1, 0, 2, 1, 2, 3, 5, 1, 3, 5, 3, 7, 3, 2, 6, 3, 6, 7,
                                          0, 4, 6, 0, 6, 2, 5, 4, 0, 5, 0, 1, 4, 5, 7, 4, 7, 6};

    Vec3 cornerOffsets[8];
    Vec3 prevCornerOffsets[8];
    Vec3 worldCorners[8];
    Vec3 cornerSpin[8];
    Quaternion orientation;
    Quaternion prevOrientation;
    Matrix4 rotation;
    Quaternion spin;
    bool spinning = true;
    int paletteIndex = -1;

    BoxBody();
    BoxBody(const BoxBody&) = default;
    BoxBody& operator=(const BoxBody&) = default;

    void ApplyContacts() override;
    void Integrate(BodyHost& host) override;
    // The corners where the box now stands, as the contact tests read them.
    void PlaceCorners() {
        for (int i = 0; i < 8; ++i) worldCorners[i] = pos + cornerOffsets[i];
    }

    // Box axes in world space (rows of rotation).
    Vec3 Axis(int i) const { return {rotation.m[i][0], rotation.m[i][1], rotation.m[i][2]}; }
    // A world offset from pos turned into box coordinates.
    Vec3 ToBoxCoordinates(const Vec3& offset) const {
        return {Dot(offset, Axis(0)), Dot(offset, Axis(1)), Dot(offset, Axis(2))};
    }
    // Where the box is drawn and baked: rotate, then move to pos.
    Matrix4 WorldTransform() const;
    // Recomputes rotation and cornerOffsets from orientation.
    void UpdateRotation();
};

struct SphereBody : Body {
    static constexpr float kRadius = 1.4f;

    float radius = kRadius;
    bool isBomb = false;
    int fuse = -1;
    Effect* fuseEffect = nullptr;
    bool playerLaunched = false;
    float phaseColors[4][4] = {};
    // Pulse of a bomb's glow, kept with the bomb by its drawing.
    float bombPulse = 0.0f;

    SphereBody();
    SphereBody(const SphereBody&) = default;
    SphereBody& operator=(const SphereBody&) = default;

    void ApplyContacts() override;
    void Integrate(BodyHost& host) override;
};
