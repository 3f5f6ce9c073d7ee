// Reading the physics section into the process-wide settings.
#include "physics/PhysicsConfig.h"
#include "core/ConfigFile.h"

PhysicsConfig physicsConfig;

void LoadPhysicsConfig(const ConfigFile& section) {
    PhysicsConfig& c = physicsConfig;
    c.GRAVITY = section.GetFloat("GRAVITY");
    c.ITERATION_GIVE_UP = section.GetInt("ITERATION_GIVE_UP");
    c.MIN_POWER_BOX = section.GetFloat("MIN_POWER_BOX");
    c.MIN_POWER_SPHERE = section.GetFloat("MIN_POWER_SPHERE");
    c.JOSTLE_POWER = section.GetFloat("JOSTLE_POWER");
    c.MIN_COMP_POWER = section.GetFloat("MIN_COMP_POWER");
    c.COLL_FORCE_COMP = section.GetFloat("COLL_FORCE_COMP");
    c.COLL_FORCE_COMP_ATT = section.GetFloat("COLL_FORCE_COMP_ATT");
    c.BASE_ATTACK = section.GetFloat("BASE_ATTACK");
    c.BASE_THROW = section.GetFloat("BASE_THROW");
    c.SCALE_ATTACK = section.GetFloat("SCALE_ATTACK");
    c.SCALE_THROW = section.GetFloat("SCALE_THROW");
    c.BOUNCE_BOX = section.GetFloat("BOUNCE_BOX");
    c.BOUNCE_SPHERE = section.GetFloat("BOUNCE_SPHERE");
    c.TERMINAL_VELOCITY = section.GetFloat("TERMINAL_VELOCITY");
    c.FLIGHT_VELOCITY = section.GetFloat("FLIGHT_VELOCITY");
    c.ATTACK_LIFT = section.GetFloat("ATTACK_LIFT");
    c.ROT_THRESHOLD = section.GetFloat("ROT_THRESHOLD");
    c.STATIONARY_COUNT = section.GetInt("STATIONARY_COUNT");
    c.YOU_NEED_TO_QUIT = section.GetInt("YOU_NEED_TO_QUIT");
    c.TWITCH_COUNTER = section.GetInt("TWITCH_COUNTER");
    c.SHAKE_COUNTER = section.GetInt("SHAKE_COUNTER");
    c.BIG_BOX_FADE_RATE = section.GetFloat("BIG_BOX_FADE_RATE");
    c.TOTAL_BOXES = section.GetInt("TOTAL_BOXES");
    c.TOTAL_SPHERES = section.GetInt("TOTAL_SPHERES");
}
