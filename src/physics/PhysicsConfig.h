// The physics settings of the PHYConfig section, read once at start-up. Every body, contact
// and resolution step reads them from here; fields keep the section's key names.
#pragma once

class ConfigFile;

struct PhysicsConfig {
    float GRAVITY = 0.0f;
    int ITERATION_GIVE_UP = 0;
    float MIN_POWER_BOX = 0.0f;
    float MIN_POWER_SPHERE = 0.0f;
    // Our own key: a sleeper is woken only by a body moving faster than this (the sum of its
    // velocity components) besides the pair kind's power above; slower jostles inside the
    // pile leave it asleep, or the pile never comes to rest.
    float JOSTLE_POWER = 0.0f;
    float MIN_COMP_POWER = 0.0f;
    float COLL_FORCE_COMP = 0.0f;
    float COLL_FORCE_COMP_ATT = 0.0f;
    float BASE_ATTACK = 0.0f;
    float BASE_THROW = 0.0f;
    float SCALE_ATTACK = 0.0f;
    float SCALE_THROW = 0.0f;
    float BOUNCE_BOX = 0.0f;
    float BOUNCE_SPHERE = 0.0f;
    float TERMINAL_VELOCITY = 0.0f;
    // Our own keys. The calm limit above keeps the pile settling; a knocked skeleton flies
    // under this one instead (never below TERMINAL_VELOCITY).
    float FLIGHT_VELOCITY = 0.0f;
    // Upward share of a blow's knock-back: a hit lifts its victim by this times the blow's
    // horizontal strength, so blows send enemies up and over rather than along the floor.
    float ATTACK_LIFT = 0.0f;
    float ROT_THRESHOLD = 0.0f;
    int STATIONARY_COUNT = 0;
    int YOU_NEED_TO_QUIT = 0;
    int TWITCH_COUNTER = 0;
    int SHAKE_COUNTER = 0;
    float BIG_BOX_FADE_RATE = 0.0f;
    int TOTAL_BOXES = 0;
    int TOTAL_SPHERES = 0;
};

// The process-wide settings. A missing key reads as 0; there are no other defaults.
extern PhysicsConfig physicsConfig;

// Fills physicsConfig from a loaded section.
void LoadPhysicsConfig(const ConfigFile& section);
