// Reading the physics section into the process-wide settings. Values far outside what the
// game can run with are clamped, with a log line: a huge probe count or speed limit would
// freeze the frame loop, and a huge pool would not fit in memory.
#include "physics/PhysicsConfig.h"
#include <algorithm>
#include "core/ConfigFile.h"
#include "core/Log.h"

PhysicsConfig physicsConfig;

namespace {
// Bodies may cross at most half the arena in one frame at this speed (1/2000 unit per frame).
constexpr float kFastestVelocity = 40000.0f;
// Any other float setting: far beyond every sensible value, but finite.
constexpr float kLargestFloat = 1.0e6f;
constexpr int kMostProbes = 64;
constexpr int kMostBoxes = 65536;
constexpr int kMostSpheres = 16384;

// A float read from text is never NaN (the reader takes no "nan"), but may be infinite.
template <typename T>
T Clamped(const char* key, T value, T low, T high) {
    const T result = std::min(std::max(value, low), high);
    if (result != value)
        WriteLog(std::string("PHYConfig: ") + key + " = " + std::to_string(value) + " is out of range, using " +
                 std::to_string(result));
    return result;
}

float ClampedFloat(const char* key, float value) { return Clamped(key, value, -kLargestFloat, kLargestFloat); }
}  // namespace

void LoadPhysicsConfig(const ConfigFile& section) {
    PhysicsConfig& c = physicsConfig;
    c.GRAVITY = ClampedFloat("GRAVITY", section.GetFloat("GRAVITY"));
    c.ITERATION_GIVE_UP = Clamped("ITERATION_GIVE_UP", section.GetInt("ITERATION_GIVE_UP"), 0, kMostProbes);
    c.MIN_POWER_BOX = ClampedFloat("MIN_POWER_BOX", section.GetFloat("MIN_POWER_BOX"));
    c.MIN_POWER_SPHERE = ClampedFloat("MIN_POWER_SPHERE", section.GetFloat("MIN_POWER_SPHERE"));
    c.JOSTLE_POWER = ClampedFloat("JOSTLE_POWER", section.GetFloat("JOSTLE_POWER"));
    c.MIN_COMP_POWER = ClampedFloat("MIN_COMP_POWER", section.GetFloat("MIN_COMP_POWER"));
    c.COLL_FORCE_COMP = ClampedFloat("COLL_FORCE_COMP", section.GetFloat("COLL_FORCE_COMP"));
    c.COLL_FORCE_COMP_ATT = ClampedFloat("COLL_FORCE_COMP_ATT", section.GetFloat("COLL_FORCE_COMP_ATT"));
    c.BASE_ATTACK = ClampedFloat("BASE_ATTACK", section.GetFloat("BASE_ATTACK"));
    c.BASE_THROW = ClampedFloat("BASE_THROW", section.GetFloat("BASE_THROW"));
    c.SCALE_ATTACK = ClampedFloat("SCALE_ATTACK", section.GetFloat("SCALE_ATTACK"));
    c.SCALE_THROW = ClampedFloat("SCALE_THROW", section.GetFloat("SCALE_THROW"));
    c.BOUNCE_BOX = ClampedFloat("BOUNCE_BOX", section.GetFloat("BOUNCE_BOX"));
    c.BOUNCE_SPHERE = ClampedFloat("BOUNCE_SPHERE", section.GetFloat("BOUNCE_SPHERE"));
    c.TERMINAL_VELOCITY = Clamped("TERMINAL_VELOCITY", section.GetFloat("TERMINAL_VELOCITY"), 0.0f, kFastestVelocity);
    c.FLIGHT_VELOCITY = Clamped("FLIGHT_VELOCITY", section.GetFloat("FLIGHT_VELOCITY"), 0.0f, kFastestVelocity);
    c.ATTACK_LIFT = ClampedFloat("ATTACK_LIFT", section.GetFloat("ATTACK_LIFT"));
    c.ROT_THRESHOLD = ClampedFloat("ROT_THRESHOLD", section.GetFloat("ROT_THRESHOLD"));
    c.STATIONARY_COUNT = section.GetInt("STATIONARY_COUNT");
    c.YOU_NEED_TO_QUIT = section.GetInt("YOU_NEED_TO_QUIT");
    c.TWITCH_COUNTER = section.GetInt("TWITCH_COUNTER");
    c.SHAKE_COUNTER = section.GetInt("SHAKE_COUNTER");
    c.BIG_BOX_FADE_RATE = ClampedFloat("BIG_BOX_FADE_RATE", section.GetFloat("BIG_BOX_FADE_RATE"));
    c.TOTAL_BOXES = Clamped("TOTAL_BOXES", section.GetInt("TOTAL_BOXES"), 0, kMostBoxes);
    c.TOTAL_SPHERES = Clamped("TOTAL_SPHERES", section.GetInt("TOTAL_SPHERES"), 0, kMostSpheres);
}
