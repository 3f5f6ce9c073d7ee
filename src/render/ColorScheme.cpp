// Colour scheme and part colour files, read as streams of blank-separated words, and
// the random colour picks that share the game's one generator.
#include "render/ColorScheme.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/ConfigFile.h"
#include "common/Random.h"
#include "core/Log.h"
#include "core/Problems.h"
#include "platform/RegularFile.h"

namespace {

// Stops at the first number that fails, so the channels after it keep their former values.
bool ReadRgb(std::istream& in, Rgba& colour) {
    return static_cast<bool>(in >> colour.r) && static_cast<bool>(in >> colour.g) &&
           static_cast<bool>(in >> colour.b);
}

bool ReadRgba(std::istream& in, Rgba& colour) {
    return ReadRgb(in, colour) && static_cast<bool>(in >> colour.a);
}

// Reads what follows the word "Min": four numbers, a word, four numbers, a word and the weight.
// The two words are consumed without being compared to anything.
bool ReadRange(std::istream& in, ColorRange& range) {
    std::string label;
    return ReadRgba(in, range.min) && static_cast<bool>(in >> label) && ReadRgba(in, range.max) &&
           static_cast<bool>(in >> label) && static_cast<bool>(in >> range.weight);
}

// Weights 3, 0, -2 and 1 give the ends 3, 3, 4 and 5, a list of five entries. The sum is 64 bits
// wide because several large int weights could overflow an int.
void BuildPickList(ColorScheme& scheme) {
    int64_t end = 0;
    for (const ColorRange& range : scheme.ranges) {
        // A negative weight still puts the range in once; 0 leaves it out.
        end += range.weight > 0 ? range.weight : (range.weight < 0 ? 1 : 0);
        // A range left out still gets an end, equal to the one before it, so that both vectors
        // keep the same indices.
        scheme.pickEnds.push_back(end);
    }
}

float RgbDistance(const Rgba& a, const Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The point at the clearance from `from` along (dr, dg, db), or toward mid grey when that
// way leaves the colour cube (from inside the cube, toward its middle always stays in).
Rgba OutTo(const Rgba& from, float dr, float dg, float db, float alpha) {
    const auto inside = [](float v) { return v >= 0.0f && v <= 1.0f; };
    float length = std::sqrt(dr * dr + dg * dg + db * db);
    Rgba out{from.r + dr / length * kReservedClearance, from.g + dg / length * kReservedClearance,
             from.b + db / length * kReservedClearance, alpha};
    // The length is tested first: when the colour coincides with `from` the divisions above mean
    // nothing and `out` must not be used. From red 0.9 toward 0.95 the point would be red 1.1,
    // outside the cube, so the way toward grey gives 0.7 instead.
    if (length > 1e-4f && inside(out.r) && inside(out.g) && inside(out.b)) return out;
    dr = 0.5f - from.r, dg = 0.5f - from.g, db = 0.5f - from.b;
    length = std::sqrt(dr * dr + dg * dg + db * db);
    // `from` is mid grey itself, so there is no way toward the middle; red is taken, and 0.2 along
    // it stays inside the cube.
    if (length < 1e-4f) dr = 1.0f, dg = db = 0.0f, length = 1.0f;
    return {from.r + dr / length * kReservedClearance, from.g + dg / length * kReservedClearance,
            from.b + db / length * kReservedClearance, alpha};
}
}  // namespace

bool LoadScheme(ColorScheme& scheme, const std::string& name) {
    // Set before the scheme file is read, so the reserved colours are in place even when that read
    // fails; LoadSchemeFile leaves them alone.
    scheme.reserved = PlayerColours(LoadSpecialColors());
    return LoadSchemeFile(scheme, "data/Colors/" + name + ".csc");
}

Rgba KeepClear(Rgba colour, const std::vector<Rgba>& reserved) {
    // A few rounds: a colour pushed out of one reserved colour's reach may land in another's.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const Rgba& kept : reserved) {
            if (RgbDistance(colour, kept) >= kReservedClearance) continue;
            colour = OutTo(kept, colour.r - kept.r, colour.g - kept.g, colour.b - kept.b, colour.a);
            moved = true;
        }
        // A whole round without a move means the colour is clear of every reserved one. After the
        // fourth round it is returned as it stands.
        if (!moved) break;
    }
    return colour;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test;
// "PLAYER_" further inside a name does not count.
std::vector<Rgba> PlayerColours(const SpecialColorTable& table) {
    std::vector<Rgba> colours;
    for (const auto& [name, colour] : table)
        if (name.rfind("PLAYER_", 0) == 0) colours.push_back(colour);
    return colours;
}

bool LoadSchemeFile(ColorScheme& scheme, const std::string& path) {
    // Both lists are emptied before the read, so a file that cannot be read leaves no old ranges
    // behind and PickColor falls back to black.
    scheme.ranges.clear();
    scheme.pickEnds.clear();
    std::string text;
    if (!ReadDataFile(path, FileLimit::kText, text, "that colour scheme is all black")) return false;
    std::istringstream in(text);
    std::string word;
    bool readable = true;
    bool backdrop = false;
    // Words other than these four are skipped one at a time, numbers included, so unknown entries
    // do no harm to the ones after them.
    while (readable && in >> word) {
        backdrop = backdrop || word == "Backdrop";
        if (word == "Backdrop") {
            readable = ReadRgb(in, scheme.backdrop);
        } else if (word == "BigBox1") {
            readable = ReadRgb(in, scheme.bigBox1);
        } else if (word == "BigBox2") {
            readable = ReadRgb(in, scheme.bigBox2);
        } else if (word == "Min") {
            ColorRange range;
            readable = ReadRange(in, range);
            if (readable) scheme.ranges.push_back(range);
        }
    }
    if (!readable)
        ReportProblem(path + " is damaged: the colours after the damage are left out");
    else if (scheme.ranges.empty() || !backdrop)
        ReportProblem(path + " holds no " + (backdrop ? "box colour ranges" : "backdrop") +
                 ": what it lacks is drawn black");
    // Built after damage too, so the ranges read before it can still be picked.
    BuildPickList(scheme);
    return true;
}

// Takes five RandomUnit draws, one for the range and four for the channels, but none when the list
// is empty. Changing that count shifts what every later user of the generator gets.
Rgba PickColor(const ColorScheme& scheme) {
    const int64_t size = scheme.PickListSize();
    if (size == 0) return Rgba{0.0f, 0.0f, 0.0f, 1.0f};
    const float u = RandomUnit();
    // Float rounding of a large list may land on its very end: keep the pick inside.
    const int64_t entry = std::min(static_cast<int64_t>(u * static_cast<float>(size)), size - 1);
    // Finds the first range whose end lies beyond the entry. With the ends 3, 3, 4 and 5, a draw
    // of 0.7 gives entry 3, which passes both ends of 3 and stops at the third range; the second,
    // of weight 0, cannot be hit.
    size_t range = 0;
    while (range + 1 < scheme.pickEnds.size() && scheme.pickEnds[range] <= entry) ++range;
    return KeepClear(RandomColorInRange(scheme.ranges[range]), scheme.reserved);
}

// Each channel has its own draw, so the colour may lie anywhere in the box between min and max,
// not just on the line joining them. Separate statements fix the order of the draws.
Rgba RandomColorInRange(const ColorRange& range) {
    const float u1 = RandomUnit();
    const float u2 = RandomUnit();
    const float u3 = RandomUnit();
    const float u4 = RandomUnit();
    Rgba colour;
    colour.a = range.min.a + u1 * (range.max.a - range.min.a);
    colour.b = range.min.b + u2 * (range.max.b - range.min.b);
    colour.g = range.min.g + u3 * (range.max.g - range.min.g);
    colour.r = range.min.r + u4 * (range.max.r - range.min.r);
    return colour;
}

SpecialColorTable LoadSpecialColors(const std::string& path) {
    SpecialColorTable table;
    std::string text;
    const bool read = ReadDataFile(path, FileLimit::kText, text, "every character part keeps its own colour");
    std::istringstream in(text);
    std::string name, separator;
    while (in >> name) {
        // Only a word standing where a name is due can start a comment; inside a record it would
        // be taken as the separator or fail as a number.
        if (name[0] == '#') {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            continue;
        }
        Rgba colour;
        if (!(in >> separator) || !ReadRgba(in, colour)) {
            ReportProblem(path + " is damaged at \"" + Printable(name) + "\": the colours from there on are left out");
            break;
        }
        table.emplace(name, colour);   // keeps the first record of a name
    }
    // Only a file that was read is reported as holding nothing; `read` tells that case from a
    // failed read.
    if (read && table.empty()) ReportProblem(path + " holds no colours: every character part keeps its own colour");
    return table;
}

Rgba GetSpecialColor(const SpecialColorTable& table, const std::string& name) {
    const auto found = table.find(name);
    return found == table.end() ? Rgba{1.0f, 1.0f, 1.0f, 1.0f} : found->second;
}

// When the stage is out of range `colours` is left untouched, so the caller must check the result
// before using it.
bool StageColourSchemes(int stage, const ConfigFile& graphicsConfig, StageColours& colours) {
    struct BonusStage { const char* schemes[4]; int animation; };
    static const BonusStage kBonusStages[] = {
        {{"Lava1", "Lava2", "Lava1", "Lava2"}, SlowSwing},          // 7
        {{"Neon", "Neon", "Neon", "Neon"}, FastSwing},              // 8
        {{"Checks", "Pastels", "Pastels", "Pastels"}, ByProgress},  // 9
        {{"Sky", "Sky", "Sky", "Sky"}, SlowSwing},                  // 10
        {{"Sepia", "Sepia", "Sepia", "Sepia"}, ByProgress},         // 11
        {{"Disco", "Disco", "Disco", "Disco"}, Strobe},             // 12
        {{"Noir", "Noir", "Noir", "Noir"}, ByProgress},             // 13
        {{"Flame1", "Flame2", "Flame3", "Flame2"}, FastSwing},      // 14
        {{"Dark", "House", "House", "House"}, Stormy},              // 15
    };
    if (stage < 0 || stage > 15) return false;
    if (stage <= 6) {
        for (int i = 0; i < 4; ++i) colours.schemes[i] = graphicsConfig.GetString("ColorScheme" + std::to_string(i + 1));
        colours.colourAnimation = ByProgress;
        return true;
    }
    // The rows follow the stage numbers from 7, so stage 9 takes row 2. The range check above
    // keeps the index within 0 to 8, and a new stage needs both a row and a wider check.
    const BonusStage& bonus = kBonusStages[stage - 7];
    for (int i = 0; i < 4; ++i) colours.schemes[i] = bonus.schemes[i];
    colours.colourAnimation = bonus.animation;
    return true;
}
