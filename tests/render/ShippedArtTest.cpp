// The visual data shipped in game/, read through the game's own loaders: every texture of
// the slot table, the three sphere meshes, every colour scheme a stage can ask for, the
// part colours, the font at its three sizes, the credits and the two effect files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigFile.h"
#include "frontend/CreditsFile.h"
#include "platform/FontFace.h"
#include "platform/ImageFile.h"
#include "render/ColorScheme.h"
#include "render/SphereMeshFile.h"
#include "render/TextureTable.h"

namespace {

bool AnyVisiblePixel(const ImageData& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 0) return true;
    }
    return false;
}

// Slots drawn on 3-D quads, billboards and cubes map the whole texture, so their pictures
// must fill it: power-of-two squares. The others are 2-D sprites drawn from a corner.
bool DrawnInTheWorld(int slot) { return slot <= 19 || slot == 25 || slot == 46; }

}  // namespace

TEST(ShippedArt, EveryTextureSlotLoadsAsA32BitPictureWithinTheSizeRules) {
    for (int slot = 0; slot < kTextureSlotCount; ++slot) {
        SCOPED_TRACE(kTextureFiles[slot]);
        ImageData image;
        ASSERT_TRUE(LoadImageFile(kTextureFiles[slot], image));
        EXPECT_EQ(image.bitsPerPixel, 32);
        EXPECT_GT(TextureSide(image.width, image.height), 0);
        EXPECT_TRUE(AnyVisiblePixel(image));
        if (DrawnInTheWorld(slot)) {
            EXPECT_EQ(image.width, image.height);
            EXPECT_EQ(TextureSide(image.width, image.height), image.width);
        }
    }
}

TEST(ShippedArt, TallyPiecesShareTheSizesTheTallyLayoutAssumes) {
    // Chips are all drawn at the first chip's size, and the gauge is centred on its top
    // piece's width.
    ImageData first, other;
    ASSERT_TRUE(LoadImageFile(kTextureFiles[32], first));
    for (int slot = 33; slot <= 36; ++slot) {
        ASSERT_TRUE(LoadImageFile(kTextureFiles[slot], other));
        EXPECT_EQ(std::make_pair(other.width, other.height), std::make_pair(first.width, first.height));
    }
    ImageData top, bottom;
    ASSERT_TRUE(LoadImageFile("graphics/gauge_top.png", top));
    ASSERT_TRUE(LoadImageFile("graphics/gauge_bottom.png", bottom));
    EXPECT_EQ(top.width, bottom.width);
}

TEST(ShippedArt, LogosAndIconLoad) {
    for (const char* path : {"graphics/KQ_Logo.png", "graphics/new_logo.png", "graphics/IDI_ICON1.png"}) {
        ImageData image;
        ASSERT_TRUE(LoadImageFile(path, image)) << path;
        EXPECT_EQ(image.bitsPerPixel, 32) << path;
        EXPECT_GT(TextureSide(image.width, image.height), 0) << path;
    }
}

TEST(ShippedArt, SphereMeshesAreClosedSpheresOfThePhysicsRadiusWoundForCulling) {
    const struct {
        const char* path;
        int triangles;
    } meshes[] = {{"models/sphere120.vxm", 120}, {"models/sphere224.vxm", 224}, {"models/sphere528.vxm", 528}};
    for (const auto& m : meshes) {
        SCOPED_TRACE(m.path);
        SphereMeshData mesh;
        ASSERT_TRUE(LoadSphereMeshFile(m.path, mesh));
        ASSERT_EQ(mesh.triangleCount, m.triangles);
        float topU = 0.0f, bottomU = 1.0f;
        // Each directed edge must appear once, and its reverse once: a closed surface
        // whose triangles all wind the same way.
        std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> edges;
        auto key = [](const float* v) {
            return std::make_pair(static_cast<int>(std::lround(v[0] * 1000)),
                                  static_cast<int>(std::lround(v[1] * 1000)) * 10000 +
                                      static_cast<int>(std::lround(v[2] * 1000)));
        };
        for (int t = 0; t < mesh.triangleCount; ++t) {
            const float* v[3];
            for (int k = 0; k < 3; ++k) v[k] = &mesh.vertices[(t * 3 + k) * kFloatsPerMeshVertex];
            for (int k = 0; k < 3; ++k) {
                const float* p = v[k];
                EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.4f, 1e-4f);
                for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(p[3 + axis], p[axis] / 1.4f, 1e-4f);
                EXPECT_GE(p[6], 0.0f);
                EXPECT_LE(p[6], 1.0f);
                if (p[1] > 1.39f) topU = p[6];
                if (p[1] < -1.39f) bottomU = p[6];
                ++edges[{key(v[k]), key(v[(k + 1) % 3])}];
            }
            // Clockwise seen from outside: the edge cross product points outward.
            const float a[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
            const float b[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
            const float cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            float outward = 0.0f;
            for (int axis = 0; axis < 3; ++axis) outward += cross[axis] * (v[0][axis] + v[1][axis] + v[2][axis]);
            EXPECT_GT(outward, 0.0f) << "triangle " << t;
        }
        for (const auto& edge : edges) {
            EXPECT_EQ(edge.second, 1);
            EXPECT_EQ(edges.count({edge.first.second, edge.first.first}), 1u);
        }
        // The shading ramp is indexed by the light: the top (lit from above) is bright.
        EXPECT_GT(topU, 0.9f);
        EXPECT_LT(bottomU, 0.1f);
    }
}

TEST(ShippedArt, EverySchemeAStageAsksForLoadsWithUsableColours) {
    const ConfigFile graphicsConfig("GFXConfig");
    for (int stage = 0; stage <= 15; ++stage) {
        StageColours colours;
        ASSERT_TRUE(StageColourSchemes(stage, graphicsConfig, colours));
        for (const std::string& name : colours.schemes) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " scheme " + name);
            ColorScheme scheme;
            ASSERT_TRUE(LoadScheme(scheme, name));
            EXPECT_GT(scheme.PickListSize(), 0);
            for (const Rgba& c : {scheme.backdrop, scheme.bigBox1, scheme.bigBox2}) {
                for (float channel : {c.r, c.g, c.b}) {
                    EXPECT_GE(channel, 0.0f);
                    EXPECT_LE(channel, 1.0f);
                }
            }
            for (const ColorRange& range : scheme.ranges) {
                EXPECT_GT(range.weight, 0);
                // Opaque, and dark enough that a box's lit top (about 1.6 times its colour)
                // keeps its hue instead of burning out to white.
                EXPECT_EQ(range.min.a, 1.0f);
                EXPECT_EQ(range.max.a, 1.0f);
                for (float channel : {range.min.r, range.min.g, range.min.b, range.max.r, range.max.g, range.max.b}) {
                    EXPECT_GE(channel, 0.0f);
                    EXPECT_LE(channel, 0.66f);
                }
            }
        }
    }
}

TEST(ShippedArt, EveryCharacterKindHasOpaquePartColours) {
    const SpecialColorTable table = LoadSpecialColors();
    for (const std::string kind : {"PLAYER_", "FODDER_", "THUG_", "NINJA_", "WILDMAN_"}) {
        EXPECT_EQ(table.count(kind + "0"), 1u) << kind;
    }
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.first);
        const Rgba& c = entry.second;
        EXPECT_EQ(c.a, 1.0f);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
}

TEST(ShippedArt, FontRendersEveryPrintableCharacterAtTheThreeSizes) {
    for (int size : {50, 40, 30}) {
        SCOPED_TRACE(size);
        const std::unique_ptr<FontFace> face = FontFace::Open("TREBUCBD.TTF", size);
        ASSERT_TRUE(face);
        for (char32_t code = 33; code <= 126; ++code) {
            SCOPED_TRACE(static_cast<char>(code));
            GlyphImage glyph;
            ASSERT_TRUE(face->Render(code, glyph));
            EXPECT_EQ(glyph.image.bitsPerPixel, 32);
            EXPECT_GT(TextureSide(glyph.image.width, glyph.image.height), 0);
            EXPECT_GT(glyph.advance, 0);
            EXPECT_GT(glyph.maxY, glyph.minY);
            // Text is placed by the glyph's bottom row standing at minY: a picture taller than
            // the glyph would drop every descender below the line.
            EXPECT_EQ(glyph.image.height, glyph.maxY - glyph.minY);
            EXPECT_TRUE(AnyVisiblePixel(glyph.image));
        }
    }
}

TEST(ShippedArt, CreditLinesFitTheRollUncut) {
    const std::vector<std::string> lines = LoadCredits();
    ASSERT_GT(lines.size(), 10u);
    std::ifstream file("Data/credits.vxc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t start = 0, longest = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        longest = std::max(longest, end - start);
    }
    longest = std::max(longest, text.size() - start);
    EXPECT_LE(longest, kCreditLineLength);
    EXPECT_FALSE(lines.back().empty()) << "the roll should end on its last words, not a blank";
}

TEST(ShippedArt, EffectFilesHoldBothStagesAndTheParametersTheRendererSets) {
    // The sphere effect takes each sphere's place and colour from its card's vertices.
    const struct {
        const char* path;
        std::vector<const char*> parameters;
    } effects[] = {{"fx/sphereVS.fx", {"View", "Projection"}},
                   {"fx/bombVS.fx", {"World", "View", "Projection", "MatColor", "DarkColor"}}};
    for (const auto& [path, parameters] : effects) {
        std::ifstream file(path);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << path;
        // Each stage follows its marker line and opens with its own version line.
        const size_t vertex = text.find("\n// @vertex\n#version 120\n");
        const size_t fragment = text.find("\n// @fragment\n#version 120\n");
        ASSERT_NE(vertex, std::string::npos) << path;
        ASSERT_NE(fragment, std::string::npos) << path;
        EXPECT_LT(vertex, fragment) << path;
        for (const std::string name : parameters) {
            const bool declared = text.find("uniform mat4 " + name + ";", vertex) != std::string::npos ||
                                  text.find("uniform vec4 " + name + ";", vertex) != std::string::npos;
            EXPECT_TRUE(declared) << path << " never declares " << name;
        }
        EXPECT_NE(text.find("void main()", fragment), std::string::npos) << path;
    }
}
