// Chase, orbit and debug flight of the camera; every step is bounded so no mode change cuts.
#include "render/Camera.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include "core/ConfigFile.h"
#include "core/Log.h"
#include "common/Angles.h"
#include "rules/StageRun.h"

namespace {
float Clamp(float v, float limit) { return std::clamp(v, -limit, limit); }

// Lands exactly on `to` once the gap is within the limit: from 3 towards 10 with limit 0.5 gives
// 3.5, from 9.8 gives 10.
float StepTowards(float from, float to, float limit) { return from + Clamp(to - from, limit); }

// Each update steps on from the previous target, so a single NaN let in here would stay in it for
// good.
float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

Camera::Camera(const ConfigFile& config)
    : catchUp(config.GetFloat("DecelerationAmount")),
      angleAdjust(config.GetFloat("DefaultAngleAdjust")),
      heightAdjust(config.GetFloat("DefaultHeightAdjust")),
      zoomAdjust(config.GetFloat("DefaultZoomAdjust")),
      nearClip(config.GetFloat("NearClip")),
      farClip(config.GetFloat("FarClip")),
      rotSpeed(config.GetFloat("RotSpeed")),
      transSpeed(config.GetFloat("TransSpeed")) {
    // Uses the members' default pose, so the view, side and forward vectors are set before the
    // first update.
    SetLookAt(eye, up, target);
    projection = PerspectiveFovLH(Pi / 4.0f, 1.0f, nearClip, farClip);
}

void Camera::SetLookAt(const Vec3& newEye, const Vec3& newUp, const Vec3& newTarget) {
    eye = newEye;
    up = newUp;
    target = newTarget;
    forward = Normalize(target - eye);
    side = Cross(forward, up);
    view = LookAtLH(eye, target, up);
    // The view's rotation part is orthonormal, so its inverse is its transpose.
    inverseRotation = Transpose(view);
    // Transposing moves the view's translation from row 3 to column 3. Both are reset so that only
    // the rotation is left and billboards are not displaced.
    for (int c = 0; c < 4; ++c) inverseRotation.m[3][c] = c == 3 ? 1.0f : 0.0f;
    for (int r = 0; r < 3; ++r) inverseRotation.m[r][3] = 0.0f;
}

void Camera::MoveEye(float dx, float dy, float dz) { SetLookAt(eye + Vec3(dx, dy, dz), up, target); }

// The angle is kept, so the eye starts wherever the last orbit or chase had turned to, at the
// distance and height stored here.
void Camera::Reset() {
    distance = 40.0f;
    height = 10.0f;
    target = Vec3(0, -24, 0);
    eye = Vec3(std::cos(angle) * 40.0f, 10.0f, std::sin(angle) * 40.0f);
}

void Camera::UpdateCamera(const CameraInputs& inputs) {
    switch (inputs.mode) {
    case StageRun::Playing:
    case StageRun::StageIntro:
        Chase(inputs);
        break;
    case StageRun::Showcase:
        // These three describe the same eye as the fixed pose below (cos 0 * 40 = 40), so the next
        // mode steps on from it.
        height = -15.0f;
        angle = 0.0f;
        distance = 40.0f;
        SetLookAt(Vec3(40, -15, 0), up, Vec3(5, -20, 0));
        break;
    case StageRun::PlayerDown:
    case StageRun::Paused:
        Orbit(50.0f, inputs);
        break;
    case StageRun::Collapse:
    case StageRun::GameOver:
        // Distance grows by at most 1 per update, so pulling back from 40 to 300 takes 260
        // updates.
        Orbit(300.0f, inputs);
        break;
    default:
        Orbit(40.0f, inputs);
        break;
    }
}

void Camera::Chase(const CameraInputs& inputs) {
    const CameraKeys& keys = inputs.keys;
    // Free flight moves only the eye. Angle, distance and height stay as they were, so the first
    // chase update after it puts the eye back on its circle.
    if (keys.debugHotKeys && keys.leftShift) {
        if (keys.w) MoveEye(0, 5, 0);
        if (keys.a) MoveEye(-5, 0, 0);
        if (keys.s) MoveEye(0, -5, 0);
        if (keys.d) MoveEye(5, 0, 0);
        if (keys.q) MoveEye(0, 0, -5);
        if (keys.e) MoveEye(0, 0, 5);
        return;
    }
    if (keys.debugHotKeys) {
        if (keys.cameraLeft) angleAdjust -= rotSpeed;
        if (keys.cameraRight) angleAdjust += rotSpeed;
        if (keys.cameraUp) heightAdjust += transSpeed;
        if (keys.cameraDown) heightAdjust -= transSpeed;
    }

    CrowdMeasures crowd = MeasureCrowd(inputs.player, inputs.enemies);
    const Vec3 g(FiniteOrZero(crowd.centre.x), FiniteOrZero(crowd.centre.y), FiniteOrZero(crowd.centre.z));

    // Swing to the far side only when that is clearly better than where we are heading.
    const float r = distance;
    // Squared ground distance from the crowd's centre to the point at angle `a` on the camera's
    // present circle.
    auto gapTo = [&](float a) {
        float dx = std::cos(a) * r - g.x, dz = std::sin(a) * r - g.z;
        return dx * dx + dz * dz;
    };
    // With distance 40 and the centre at x = 5, angle pi scores 2025 and angle 0 scores 1225, so
    // the target angle swings over. A centre at the origin scores the same everywhere and leaves
    // it alone.
    if (gapTo(crowd.oppositeAngle) - gapTo(targetAngle) > 10.0f) targetAngle = crowd.oppositeAngle;

    // Picks the shorter way round. From 0.5 to 6 the direct turn is 5.5 but the way back through 0
    // is 0.78, so d becomes -0.78. From 6 to 0.5 only the sign is flipped, which is enough because
    // the clamp then cuts the size to 0.0125.
    float d = targetAngle - angle;
    const float around = TwoPi - targetAngle + angle;
    if (d > around) d = -around;
    if (std::fabs(d) > Pi) d = -d;
    d = Clamp(d, 0.0125f);
    angle += d * catchUp;
    if (angle > TwoPi)
        angle -= TwoPi;
    else if (angle < 0.0f)
        angle += TwoPi;
    // Fades the turn: after ten updates with no new value, about 0.35 of the rate is left.
    catchUp *= 0.9f;

    const float wanted = std::max(crowd.spread, 50.0f);
    // The zoom offset sits inside the clamp, so it shifts where the distance settles: a spread of
    // 30 and an offset of 5 end at 55.
    distance += Clamp(wanted - distance + zoomAdjust, 1.0f);

    target = Vec3(StepTowards(target.x, g.x, 0.5f), StepTowards(target.y, g.y, 0.5f), StepTowards(target.z, g.z, 0.5f));

    // Settles 40 above the crowd's centre, at most 1 per update, and ignores gaps up to 0.1.
    const float h = g.y + 40.0f - height;
    if (std::fabs(h) > 0.1f) height += h > 1.0f ? 1.0f : std::max(h, -1.0f);

    // The adjustments are added only here and never stored in angle or height, so they do not
    // build up from update to update.
    const Vec3 newEye(std::cos(angle + angleAdjust) * distance, height + heightAdjust,
                      std::sin(angle + angleAdjust) * distance);
    SetLookAt(newEye, up, target);
}

void Camera::Orbit(float wanted, const CameraInputs& inputs) {
    const int mode = inputs.mode;
    const bool following = inputs.interstitial || mode == StageRun::PlayerDown || mode == StageRun::Collapse ||
                           mode == StageRun::StageTally || mode == StageRun::BonusTally || mode == StageRun::Paused;
    const Vec3& p = inputs.player;
    height += Clamp((following ? p.y + 20.0f : -10.0f) - height, 4.0f);
    distance += Clamp(wanted - distance, 1.0f);
    const Vec3 aim = following ? Vec3(p.x, p.y + 6.0f, p.z) : Vec3(0, -30, 0);
    Vec3 newTarget(StepTowards(target.x, aim.x, 2.0f), StepTowards(target.y, aim.y, 2.0f),
                   StepTowards(target.z, aim.z, 2.0f));
    // The wanted distance also selects the speed: exactly 50 turns five times as fast as any other
    // value.
    angle += wanted == 50.0f ? 0.025f : 0.005f;
    if (angle > TwoPi) angle -= TwoPi;
    float eyeX = std::cos(angle) * distance, eyeZ = std::sin(angle) * distance;
    if (following) {
        eyeX += p.x;
        eyeZ += p.z;
    }
    // Height was already limited above; x and z are limited here because the circle's centre may
    // jump between the player and the origin.
    const Vec3 newEye(StepTowards(eye.x, eyeX, 2.0f), height, StepTowards(eye.z, eyeZ, 2.0f));
    SetLookAt(newEye, up, newTarget);
}

float PolarAngle(float x, float z) {
    // Also keeps a point at the origin from dividing by zero below.
    if (x == 0.0f || z == 0.0f) return 0.0f;
    // Angle away from the z axis, 0 to pi/2, which each quadrant adds to or takes from its own
    // axis: (-1, 1) gives pi/2 + pi/4.
    const float fromZ = std::acos(std::fabs(z) / std::sqrt(x * x + z * z));
    if (x > 0.0f && z > 0.0f) return Pi / 2.0f - fromZ;
    if (x < 0.0f && z > 0.0f) return Pi / 2.0f + fromZ;
    if (x < 0.0f) return 3.0f * Pi / 2.0f - fromZ;
    return 3.0f * Pi / 2.0f + fromZ;
}

CrowdMeasures MeasureCrowd(const Vec3& player, const std::vector<CrowdMember>& enemies) {
    CrowdMeasures crowd;
    // Starting from the player makes the centre the player's own position when there are no
    // enemies.
    Vec3 sum = player * 2.0f;
    float weights = 2.0f;
    Vec3 low(std::clamp(player.x, -10000.0f, 10000.0f), std::clamp(player.y, -10000.0f, 10000.0f),
             std::clamp(player.z, -10000.0f, 10000.0f));
    Vec3 high = low;
    float angles = PolarAngle(player.x, player.z);
    for (const CrowdMember& enemy : enemies) {
        const Vec3& q = enemy.position;
        sum += q * enemy.weight;
        weights += enemy.weight;
        low = Vec3(std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z));
        high = Vec3(std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z));
        angles += PolarAngle(q.x, q.z);
    }
    crowd.centre = sum / weights;
    const float diagonal = Length(high - low);
    // Zero means that everyone stands on one point, or that the player is alone.
    crowd.spread = diagonal == 0.0f ? 40.0f : diagonal;
    // A plain average: the weights count for the centre but not for the angle.
    const float mean = angles / static_cast<float>(enemies.size() + 1);
    if (mean < -1000.0f || mean > 1000.0f) {
        std::ostringstream text;
        text << "Total Angle was :  " << mean;
        WriteLog(text.str());
    }
    crowd.oppositeAngle = mean + Pi;
    // The mean of angles in 0..2pi plus pi stays below 3pi, so one subtraction is enough: 4
    // becomes 7.14, then 0.86.
    if (crowd.oppositeAngle > TwoPi) crowd.oppositeAngle -= TwoPi;
    return crowd;
}
