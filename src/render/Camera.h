// The camera: during play it circles the arena outside the walls, turns to stay opposite
// the crowd (the player and the live enemies), zooms out as the crowd spreads and moves in
// small steps so it never jumps; in menus and result screens it orbits slowly. It also
// gives the view matrix, its inverse rotation for billboards, the eye and the forward vector.
#pragma once
#include <vector>
#include "common/Matrix4.h"
#include "common/Vec3.h"

class ConfigFile;

// A character the camera keeps in view, with its weight in the crowd's centre.
struct CrowdMember {
    Vec3 position;
    float weight = 1.0f;
};

// Keys the camera reads, taken by the caller from the current input state.
struct CameraKeys {
    bool debugHotKeys = false;
    bool leftShift = false;
    bool w = false, a = false, s = false, d = false, q = false, e = false;
    bool cameraLeft = false, cameraRight = false, cameraUp = false, cameraDown = false;
};

// What one camera update needs from the game.
struct CameraInputs {
    int mode = 0;                    // the game's play mode
    bool interstitial = false;       // the front end shows the interstitial screen
    Vec3 player;                     // the player's position
    std::vector<CrowdMember> enemies;  // enemies still in play
    CameraKeys keys;
};

struct CrowdMeasures {
    Vec3 centre;
    float spread = 40.0f;
    float oppositeAngle = 0.0f;
};

class Camera {
public:
    // Reads CAMConfig (every key a float, missing keys 0).
    explicit Camera(const ConfigFile& config);

    void SetLookAt(const Vec3& newEye, const Vec3& newUp, const Vec3& newTarget);
    void MoveEye(float dx, float dy, float dz);
    // The menus' starting pose; the view follows at the next update.
    void Reset();
    void Orbit(float wanted, const CameraInputs& inputs);
    void UpdateCamera(const CameraInputs& inputs);

    float distance = 40.0f;
    float height = 10.0f;
    float angle = 0.0f;
    float targetAngle = 0.0f;
    float catchUp = 0.0f;
    float angleAdjust = 0.0f;
    float heightAdjust = 0.0f;
    float zoomAdjust = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float rotSpeed = 0.0f;
    float transSpeed = 0.0f;
    Vec3 eye{5, 5, 5}, target{0, 0, 0}, up{0, 1, 0};
    Vec3 forward, side;
    Matrix4 view;
    Matrix4 inverseRotation;
    Matrix4 projection;

private:
    void Chase(const CameraInputs& inputs);
};

// Weighted centre (the player counts twice), the diagonal of the box around everyone and
// the angle opposite their mean polar angle.
CrowdMeasures MeasureCrowd(const Vec3& player, const std::vector<CrowdMember>& enemies);
// atan2(z, x) in 0..2pi, worked out per quadrant; 0 when x or z is exactly 0.
float PolarAngle(float x, float z);
