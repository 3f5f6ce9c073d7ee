// Reading the physics section: settings that would freeze the frame loop or exhaust memory
// are clamped with a log line; the shipped settings pass through unchanged.
#include <gtest/gtest.h>
#include <cmath>
#include "core/ConfigFile.h"
#include "core/Log.h"
#include "physics/PhysicsConfig.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Feeds LoadPhysicsConfig a section of absurd values and then the shipped one, and checks what
// lands in the process-wide physicsConfig. The fixture copies those settings before a test body
// runs and puts them back afterwards, so neither load leaks into other tests. The clamping test
// also reads the log back, which needs the log opened before the load and closed before the read.
class PhysicsSettings : public ::testing::Test {
protected:
    void TearDown() override { physicsConfig = saved; }
    PhysicsConfig saved = physicsConfig;
};
}  // namespace

TEST_F(PhysicsSettings, ExtremeValuesAreClampedAndLogged) {
    ScopedWorkingDirectory dir;
    // Both 2000000000 entries still fit a 32-bit int, while -1e39 lies beyond the range of a
    // float. BOUNCE_BOX is the ordinary value that has to come through untouched and unlogged.
    dir.Write("Data/PHYConfig.dat",
              "ITERATION_GIVE_UP = 2000000000\n"
              "TERMINAL_VELOCITY = 1e30\n"
              "FLIGHT_VELOCITY = -5\n"
              "GRAVITY = -1e39\n"
              "BASE_THROW = 1e20\n"
              "TOTAL_BOXES = 2000000000\n"
              "TOTAL_SPHERES = -7\n"
              "BOUNCE_BOX = 0.2\n");
    OpenLog();
    LoadPhysicsConfig(ConfigFile("PHYConfig"));
    CloseLog();
    const PhysicsConfig& c = physicsConfig;
    // The bounds don't pin the exact limit: a clamp to anything from 10 to 64 passes.
    EXPECT_LE(c.ITERATION_GIVE_UP, 64);
    EXPECT_GE(c.ITERATION_GIVE_UP, 10);
    EXPECT_LE(c.TERMINAL_VELOCITY, 40000.0f);
    EXPECT_GE(c.TERMINAL_VELOCITY, 2400.0f);
    EXPECT_EQ(c.FLIGHT_VELOCITY, 0.0f);
    // Finite alone would accept 0, so the next check also demands a strong downward pull.
    EXPECT_TRUE(std::isfinite(c.GRAVITY));
    EXPECT_LT(c.GRAVITY, -80.0f);
    EXPECT_TRUE(std::isfinite(c.BASE_THROW));
    EXPECT_LE(c.TOTAL_BOXES, 65536);
    EXPECT_GE(c.TOTAL_BOXES, 7500);
    EXPECT_EQ(c.TOTAL_SPHERES, 0);
    EXPECT_FLOAT_EQ(c.BOUNCE_BOX, 0.2f);

    const std::string log = dir.Read("log.txt");
    for (const char* key : {"ITERATION_GIVE_UP", "TERMINAL_VELOCITY", "FLIGHT_VELOCITY", "GRAVITY", "BASE_THROW",
                            "TOTAL_BOXES", "TOTAL_SPHERES"})
        EXPECT_NE(log.find(std::string("PHYConfig: ") + key + " = "), std::string::npos) << key;
    EXPECT_EQ(log.find("BOUNCE_BOX"), std::string::npos);
}

TEST_F(PhysicsSettings, TheShippedSettingsAreKeptAsWritten) {
    ConfigFile section("PHYConfig");
    // With an empty section the comparisons below would say nothing about the shipped values.
    ASSERT_FALSE(section.Entries().empty());
    LoadPhysicsConfig(section);
    EXPECT_EQ(physicsConfig.ITERATION_GIVE_UP, section.GetInt("ITERATION_GIVE_UP"));
    EXPECT_EQ(physicsConfig.TERMINAL_VELOCITY, section.GetFloat("TERMINAL_VELOCITY"));
    EXPECT_EQ(physicsConfig.FLIGHT_VELOCITY, section.GetFloat("FLIGHT_VELOCITY"));
    EXPECT_EQ(physicsConfig.GRAVITY, section.GetFloat("GRAVITY"));
    EXPECT_EQ(physicsConfig.TOTAL_BOXES, section.GetInt("TOTAL_BOXES"));
    EXPECT_EQ(physicsConfig.TOTAL_SPHERES, section.GetInt("TOTAL_SPHERES"));
}
