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

float FloatSetting(const ConfigFile& section, const char* key, float low = -kLargestFloat, float high = kLargestFloat) {
    return Clamped(key, section.GetFloat(key), low, high);
}

int IntSetting(const ConfigFile& section, const char* key, int low, int high) {
    return Clamped(key, section.GetInt(key), low, high);
}
}  // namespace

void LoadPhysicsConfig(const ConfigFile& section) {
    PhysicsConfig& c = physicsConfig;
    c.GRAVITY = FloatSetting(section, "GRAVITY");
    c.ITERATION_GIVE_UP = IntSetting(section, "ITERATION_GIVE_UP", 0, kMostProbes);
    c.MIN_POWER_BOX = FloatSetting(section, "MIN_POWER_BOX");
    c.MIN_POWER_SPHERE = FloatSetting(section, "MIN_POWER_SPHERE");
    c.JOSTLE_POWER = FloatSetting(section, "JOSTLE_POWER");
    c.MIN_COMP_POWER = FloatSetting(section, "MIN_COMP_POWER");
    c.COLL_FORCE_COMP = FloatSetting(section, "COLL_FORCE_COMP");
    c.COLL_FORCE_COMP_ATT = FloatSetting(section, "COLL_FORCE_COMP_ATT");
    c.BASE_ATTACK = FloatSetting(section, "BASE_ATTACK");
    c.BASE_THROW = FloatSetting(section, "BASE_THROW");
    c.SCALE_ATTACK = FloatSetting(section, "SCALE_ATTACK");
    c.SCALE_THROW = FloatSetting(section, "SCALE_THROW");
    c.BOUNCE_BOX = FloatSetting(section, "BOUNCE_BOX");
    c.BOUNCE_SPHERE = FloatSetting(section, "BOUNCE_SPHERE");
    c.TERMINAL_VELOCITY = FloatSetting(section, "TERMINAL_VELOCITY", 0.0f, kFastestVelocity);
    c.FLIGHT_VELOCITY = FloatSetting(section, "FLIGHT_VELOCITY", 0.0f, kFastestVelocity);
    c.ATTACK_LIFT = FloatSetting(section, "ATTACK_LIFT");
    c.ROT_THRESHOLD = FloatSetting(section, "ROT_THRESHOLD");
    c.STATIONARY_COUNT = section.GetInt("STATIONARY_COUNT");
    c.YOU_NEED_TO_QUIT = section.GetInt("YOU_NEED_TO_QUIT");
    c.TWITCH_COUNTER = section.GetInt("TWITCH_COUNTER");
    c.SHAKE_COUNTER = section.GetInt("SHAKE_COUNTER");
    c.BIG_BOX_FADE_RATE = FloatSetting(section, "BIG_BOX_FADE_RATE");
    c.TOTAL_BOXES = IntSetting(section, "TOTAL_BOXES", 0, kMostBoxes);
    c.TOTAL_SPHERES = IntSetting(section, "TOTAL_SPHERES", 0, kMostSpheres);
}
