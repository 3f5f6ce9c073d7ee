// Colour schemes (".csc": backdrop, checkerboard tile colours and weighted random box
// colour ranges), the character part colours of "SpecialColors.ccs", the random colour
// picks, and which schemes each stage shows with which colour animation.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ConfigFile;

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

struct ColorRange {
    Rgba min, max;
    int weight = 0;
};

struct ColorScheme {
    Rgba backdrop, bigBox1, bigBox2;
    std::vector<ColorRange> ranges;
    // Each range repeated by its weight; held as the running end of every range's run
    // (parallel to `ranges`), so a huge weight costs no memory.
    std::vector<int64_t> pickEnds;
    // Colours no pick may come near: the player's own, so the player stands out of the pile.
    std::vector<Rgba> reserved;

    int64_t PickListSize() const { return pickEnds.empty() ? 0 : pickEnds.back(); }
};

// Empties the ranges (the three colours keep their values until the file sets them) and
// reads "data/Colors/" + name + ".csc"; the player's colours of the special colours file
// become the reserved ones. False when the file cannot be opened.
bool LoadScheme(ColorScheme& scheme, const std::string& name);
// The same from an explicit path. Reading stops at the end or at the first read that
// fails; what was read before counts, and a range entry cut short is not added.
bool LoadSchemeFile(ColorScheme& scheme, const std::string& path);

// A colour from the scheme's ranges, drawn with RandomUnit and kept clear of the reserved
// colours; opaque black without ranges.
Rgba PickColor(const ColorScheme& scheme);
// How far (red, green, blue distance) a picked colour stays from every reserved one.
constexpr float kReservedClearance = 0.2f;
// The colour moved out to the clearance from each reserved colour it comes nearer to, the
// way that keeps it a colour; unchanged when it is clear. Draws nothing.
Rgba KeepClear(Rgba colour, const std::vector<Rgba>& reserved);
// Four RandomUnit draws, applied to alpha, blue, green and red in that order.
Rgba RandomColorInRange(const ColorRange& range);

using SpecialColorTable = std::map<std::string, Rgba>;

// Reads name / separator / r g b a records ("#" words start a comment line); the first
// record of a name counts. A missing file gives an empty table; reading stops at a record
// cut short.
SpecialColorTable LoadSpecialColors(const std::string& path = "data/Colors/SpecialColors.ccs");
// The part colour, opaque white for a name the table lacks.
Rgba GetSpecialColor(const SpecialColorTable& table, const std::string& name);
// The colours of the player's parts ("PLAYER_" names) in the table.
std::vector<Rgba> PlayerColours(const SpecialColorTable& table);

enum ColourAnimation { ByProgress = 0, Stormy = 1, FastSwing = 2, SlowSwing = 3, Strobe = 4 };

struct StageColours {
    std::array<std::string, 4> schemes;
    int colourAnimation = ByProgress;
};

// The schemes a stage shows: stages 0 to 6 the four named by the display settings
// ("ColorScheme1" .. "ColorScheme4"), the bonus stages their own. False for stages
// outside 0..15, which keep whatever is loaded.
bool StageColourSchemes(int stage, const ConfigFile& graphicsConfig, StageColours& colours);
