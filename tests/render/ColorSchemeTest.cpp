// The colour scheme and part colour formats, the weighted picks and their share of the
// random sequence, and the stage scheme table.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/ConfigFile.h"
#include "common/Random.h"
#include "core/ShippedSettings.h"
#include "render/ColorScheme.h"
#include "support/ScopedWorkingDirectory.h"

namespace {
// Writes small colour texts into a scratch folder, loads them and compares the parsed colours,
// ranges and weights, then checks what random picks make of them. The random generator is shared
// by the whole program, so tests that draw from it seed it first to get repeatable numbers.
// LoadText works on relative paths, so the caller's ScopedWorkingDirectory must be in place; two
// tests call it again in the same folder, where the folders already exist and the new text takes
// the old one's place. The last test uses the data/Colors folder of the directory the tests run
// in.
ColorScheme LoadText(const ScopedWorkingDirectory& dir, const std::string& text) {
    mkdir("data", 0755);
    mkdir("data/Colors", 0755);
    dir.Write("data/Colors/Test.csc", text);
    ColorScheme scheme;
    EXPECT_TRUE(LoadScheme(scheme, "Test"));
    return scheme;
}
}  // namespace

// Keywords count only as whole words, so "Minimum" and "Minor" start no range. The words between
// the numbers are free as well: the last line has "to" and "w" where the first has Max and Weight,
// and still gives a full range.
TEST(ColorScheme, ReadsEntriesInAnyOrderAmongFreeText) {
    ScopedWorkingDirectory dir;
    ColorScheme scheme = LoadText(dir,
                                  "A warm scheme. Minimum words like Minor are text.\n"
                                  "Min 0.2 0.2 0.8 1 Max 0.4 0.4 1 1 Weight 3\n"
                                  "BigBox2 0.5 0.6 0.7 Backdrop 0.1 0.2 0.3\n"
                                  "Min 1 0 0 1 to 1 0.5 0 1 w -2\n");
    EXPECT_FLOAT_EQ(scheme.backdrop.r, 0.1f);
    EXPECT_FLOAT_EQ(scheme.backdrop.b, 0.3f);
    // The text gives Backdrop three numbers, so its alpha is filled in as opaque.
    EXPECT_FLOAT_EQ(scheme.backdrop.a, 1.0f);
    EXPECT_FLOAT_EQ(scheme.bigBox2.g, 0.6f);
    EXPECT_FLOAT_EQ(scheme.bigBox1.r, 0.0f);
    ASSERT_EQ(scheme.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(scheme.ranges[0].max.b, 1.0f);
    EXPECT_EQ(scheme.ranges[0].weight, 3);
    EXPECT_FLOAT_EQ(scheme.ranges[1].max.g, 0.5f);
    // Weight 3 puts the first range in three times, the negative weight the second once.
    EXPECT_EQ(scheme.PickListSize(), 4);
}

TEST(ColorScheme, AReadThatFailsEndsTheFileKeepingWhatCameBefore) {
    ScopedWorkingDirectory dir;
    ColorScheme scheme = LoadText(dir,
                                  "Min 0 0 0 1 Max 1 1 1 1 Weight 1\n"
                                  "Backdrop 0.5 oops 0.9\n"
                                  "BigBox1 0.3 0.3 0.3\n");
    EXPECT_EQ(scheme.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(scheme.backdrop.r, 0.5f);
    EXPECT_FLOAT_EQ(scheme.backdrop.b, 0.0f);
    EXPECT_FLOAT_EQ(scheme.bigBox1.r, 0.0f);

    // Max lacks its alpha here, and a range cut short is dropped whole rather than kept with part
    // of its numbers.
    scheme = LoadText(dir, "Min 0 0 0 1 Max 1 1 1");
    EXPECT_TRUE(scheme.ranges.empty());
}

TEST(ColorScheme, MissingFileEmptiesTheRangesButKeepsTheColours) {
    ScopedWorkingDirectory dir;
    ColorScheme scheme = LoadText(dir, "Backdrop 0.5 0.5 0.5 Min 0 0 0 1 Max 1 1 1 1 Weight 2");
    // The same scheme object is loaded again, so this shows what a failed load leaves behind: no
    // ranges to pick from, but the backdrop of the earlier load.
    EXPECT_FALSE(LoadScheme(scheme, "NoSuchScheme"));
    EXPECT_TRUE(scheme.ranges.empty());
    EXPECT_EQ(scheme.PickListSize(), 0);
    EXPECT_FLOAT_EQ(scheme.backdrop.g, 0.5f);
}

TEST(ColorScheme, PicksWithoutWeightAreOpaqueBlackAndDrawNothing) {
    ScopedWorkingDirectory dir;
    for (const char* text : {"", "Min 1 1 1 1 Max 1 1 1 1 Weight 0"}) {
        ColorScheme scheme = LoadText(dir, text);
        SeedRandom(7);
        const Rgba colour = PickColor(scheme);
        // The state still equals the seed, so a pick with nothing to choose from takes no number
        // and leaves the sequence unmoved for whatever draws next.
        EXPECT_EQ(RandomState(), 7u) << text;
        EXPECT_FLOAT_EQ(colour.r, 0.0f);
        EXPECT_FLOAT_EQ(colour.g, 0.0f);
        EXPECT_FLOAT_EQ(colour.b, 0.0f);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
}

TEST(ColorScheme, RangeDrawsAlphaBlueGreenRedInThatOrder) {
    // With every minimum at 0 and the maxima 1, 2, 4 and 8 all different, each component is its
    // own draw times its own maximum, and two draws that changed places would show.
    ColorRange range{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 4.0f, 8.0f}, 1};
    SeedRandom(1234);
    const float u1 = RandomUnit(), u2 = RandomUnit(), u3 = RandomUnit(), u4 = RandomUnit();
    // Seeding again with the same number replays the four draws above, so u1 is the number the
    // alpha must have used and u4 the one for red.
    SeedRandom(1234);
    const Rgba colour = RandomColorInRange(range);
    EXPECT_FLOAT_EQ(colour.a, u1 * 8.0f);
    EXPECT_FLOAT_EQ(colour.b, u2 * 4.0f);
    EXPECT_FLOAT_EQ(colour.g, u3 * 2.0f);
    EXPECT_FLOAT_EQ(colour.r, u4 * 1.0f);
}

TEST(ColorScheme, WeightsSetTheOddsOfEachRange) {
    ScopedWorkingDirectory dir;
    ColorScheme scheme = LoadText(dir,
                                  "Min 1 0 0 1 Max 1 0 0 1 Weight 1\n"
                                  "Min 0 0 0 1 Max 0 0 0 1 Weight 0\n"
                                  "Min 0 0 1 1 Max 0 0 1 1 Weight 3\n");
    SeedRandom(99);
    int blue = 0;
    const int picks = 4000;
    for (int i = 0; i < picks; ++i) {
        const Rgba colour = PickColor(scheme);
        // Red and blue ranges have equal ends, so their picks are exact colours. The weight-0
        // range is black, with neither component at 1, and would fail here.
        EXPECT_TRUE(colour.r == 1.0f || colour.b == 1.0f) << "the weight-0 range was picked";
        blue += colour.b == 1.0f;
    }
    // The weights 1, 0 and 3 give four entries, three of them blue, hence 0.75. Over 4000 picks
    // the standard deviation is about 0.007, so 0.03 leaves room for chance but not for a wrong
    // weight.
    EXPECT_NEAR(blue / double(picks), 0.75, 0.03);
}

TEST(SpecialColors, CommentsFirstRecordWinsAndWhiteForUnknownNames) {
    ScopedWorkingDirectory dir;
    dir.Write("parts.ccs",
              "# player colours: PLAYER_9 = 0 0 0 1\n"
              "PLAYER_0 = 0.1 0.2 0.3 1\n"
              "PLAYER_0 = 0.9 0.9 0.9 1\n"
              "THUG_1 : 1 0 0 0.5\n"
              "NINJA_2 = 0.5 0.5\n"
              "WILDMAN_0 = 1 1 1 1\n");
    const SpecialColorTable table = LoadSpecialColors("parts.ccs");
    // Only PLAYER_0 and THUG_1 count: the commented PLAYER_9, the repeated PLAYER_0, the NINJA_2
    // record with two numbers and the WILDMAN_0 line after it add nothing.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_FLOAT_EQ(GetSpecialColor(table, "PLAYER_0").b, 0.3f);
    EXPECT_FLOAT_EQ(GetSpecialColor(table, "THUG_1").a, 0.5f);
    const Rgba unknown = GetSpecialColor(table, "PLAYER_9");
    // White with full alpha is four components of 1, which sum to 4.
    EXPECT_FLOAT_EQ(unknown.r + unknown.g + unknown.b + unknown.a, 4.0f);
    EXPECT_TRUE(LoadSpecialColors("missing.ccs").empty());
}

TEST(StageColourSchemes, MainStagesUseTheDisplaySettingsAndBonusStagesTheirOwn) {
    ScopedWorkingDirectory dir;
    dir.Write("Data/GFXConfig.dat", "ColorScheme1 = A\nColorScheme2 = B\nColorScheme3 = C\n");
    const ConfigFile config("GFXConfig");
    StageColours colours;
    ASSERT_TRUE(StageColourSchemes(3, config, colours));
    // The scheme the file does not name is the shipped one, never a black scheme without a name.
    EXPECT_EQ(colours.schemes[0], "A");
    EXPECT_EQ(colours.schemes[2], "C");
    EXPECT_EQ(colours.schemes[3], ShippedSection("GFXConfig")->at("ColorScheme4"));
    EXPECT_FALSE(colours.schemes[3].empty());
    EXPECT_EQ(colours.colourAnimation, ByProgress);

    ASSERT_TRUE(StageColourSchemes(7, config, colours));
    EXPECT_EQ(colours.schemes, (std::array<std::string, 4>{"Lava1", "Lava2", "Lava1", "Lava2"}));
    EXPECT_EQ(colours.colourAnimation, SlowSwing);
    ASSERT_TRUE(StageColourSchemes(14, config, colours));
    EXPECT_EQ(colours.schemes, (std::array<std::string, 4>{"Flame1", "Flame2", "Flame3", "Flame2"}));
    ASSERT_TRUE(StageColourSchemes(15, config, colours));
    EXPECT_EQ(colours.schemes[1], "House");
    EXPECT_EQ(colours.colourAnimation, Stormy);

    // Strobe is a marker no earlier call left here; finding it unchanged shows that a refused
    // stage number does not touch the caller's animation kind.
    colours.colourAnimation = Strobe;
    EXPECT_FALSE(StageColourSchemes(16, config, colours));
    EXPECT_FALSE(StageColourSchemes(-1, config, colours));
    EXPECT_EQ(colours.colourAnimation, Strobe);
}

TEST(ColorScheme, NoShippedSchemeGivesABoxThePlayersColours) {
    std::vector<Rgba> player;
    for (const auto& [name, colour] : LoadSpecialColors())
        if (name.rfind("PLAYER_", 0) == 0) player.push_back(colour);
    // Without player colours nearest would stay at 10 and every scheme would pass.
    ASSERT_FALSE(player.empty());
    int schemes = 0;
    for (const auto& file : std::filesystem::directory_iterator("data/Colors")) {
        if (file.path().extension() != ".csc") continue;
        ++schemes;
        ColorScheme scheme;
        ASSERT_TRUE(LoadScheme(scheme, file.path().stem().string()));
        // Seeding for each scheme keeps its picks the same whatever order the folder is listed in,
        // as directory_iterator promises none.
        SeedRandom(3);
        float nearest = 10.0f;
        for (int pick = 0; pick < 500; ++pick) {
            const Rgba c = PickColor(scheme);
            for (const Rgba& p : player)
                nearest = std::min(nearest, std::sqrt((c.r - p.r) * (c.r - p.r) + (c.g - p.g) * (c.g - p.g) +
                                                      (c.b - p.b) * (c.b - p.b)));
        }
        // Distance is measured over red, green and blue, without alpha. The closest of 500 picks
        // must stay 0.2 away from every player colour; the 1e-4 allows for float rounding.
        EXPECT_GE(nearest, 0.2f - 1e-4f) << file.path().stem().string();
    }
    // A folder without any .csc file would otherwise pass with nothing checked.
    EXPECT_GT(schemes, 0);
}
