// The world pass: which walls the camera looks past, the arena tiles and inner faces, the
// bodies (buried boxes in their static buffers, loose boxes, spheres, bombs), and the late
// pass of outline rings, wicks and the goal markers on top of the walls.
#include <algorithm>
#include <system_error>
#include <thread>
#include "physics/World.h"
#include "core/DebugOverlay.h"
#include "render/Renderer.h"
#include "rules/StageRun.h"

namespace {
bool WallDrawn(int side, uint8_t wallMask) { return side > 3 || side < 0 || (wallMask & (1 << side)) != 0; }

bool InUse(const Body& body) { return body.index != -1; }

constexpr float kTileHalfSize = 3.0f;
// A sphere's outline ring is a square of half-side 1.5 facing the eye: its corners lie this
// far from the centre.
constexpr float kOutlineHalfSide = 1.5f;
constexpr float kOutlineReach = 2.13f;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The world corners of a cube of `halfSize` under `transform`.
void CubeCorners(const Matrix4& transform, float halfSize, Vec3 (&corners)[8]) {
    for (int c = 0; c < 8; ++c) corners[c] = TransformPoint(BoxBody::localCorners[c] * halfSize, transform);
}

// The inner face of each wall, from the floor up to the wall top, facing into the arena.
void WallQuad(int side, float top, WorldVertex (&quad)[4]) {
    const float f = 29.99f;
    switch (side) {
    case 0:
        quad[0] = {-f, -30, -30, 0, 1, 0, 0, 0}, quad[1] = {-f, top, -30, 0, 1, 0, 0, 1};
        quad[2] = {-f, -30, 30, 0, 1, 0, 1, 0}, quad[3] = {-f, top, 30, 0, 1, 0, 1, 1};
        break;
    case 1:
        quad[0] = {f, -30, -30, 0, 1, 0, 0, 0}, quad[1] = {f, -30, 30, 0, 1, 0, 1, 0};
        quad[2] = {f, top, -30, 0, 1, 0, 0, 1}, quad[3] = {f, top, 30, 0, 1, 0, 1, 1};
        break;
    case 2:
        quad[0] = {-30, -30, -f, 0, 1, 0, 0, 0}, quad[1] = {30, -30, -f, 0, 1, 0, 1, 0};
        quad[2] = {-30, top, -f, 0, 1, 0, 0, 1}, quad[3] = {30, top, -f, 0, 1, 0, 1, 1};
        break;
    default:
        quad[0] = {-30, -30, f, 0, 1, 0, 0, 0}, quad[1] = {-30, top, f, 0, 1, 0, 0, 1};
        quad[2] = {30, -30, f, 0, 1, 0, 1, 0}, quad[3] = {30, top, f, 0, 1, 0, 1, 1};
        break;
    }
}

constexpr WorldVertex kFloorQuad[4] = {{-30, -29.99f, -30, 0, 1, 0, 0, 0}, {-30, -29.99f, 30, 0, 1, 0, 1, 0},
                                       {30, -29.99f, -30, 0, 1, 0, 0, 1}, {30, -29.99f, 30, 0, 1, 0, 1, 1}};
}  // namespace

uint8_t ComputeWallMask(float eyeX, float eyeZ, float forwardX, float forwardZ) {
    const float pointX[4] = {-200, 200, 0, 0}, pointZ[4] = {0, 0, -200, 200};
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i)
        if (forwardX * (pointX[i] - eyeX) + forwardZ * (pointZ[i] - eyeZ) >= 0.45f) mask |= 1 << i;
    return mask;
}

bool ShellCulled(float x, float z, float margin, uint8_t wallMask) {
    return (x > margin - 30.0f || (wallMask & 1)) && (x < 30.0f - margin || (wallMask & 2)) &&
           (z > margin - 30.0f || (wallMask & 4)) && (z < 30.0f - margin || (wallMask & 8));
}

void Renderer::ToggleDebugDrawing(bool f1, bool f2, bool f3) {
    if (f1) {
        pass.showBoxes = !pass.showBoxes;
        debugOverlay.AddMessage("Show Boxes Toggled");
    }
    if (f2) {
        pass.showSpheres = !pass.showSpheres;
        debugOverlay.AddMessage("Show Spheres Toggled");
    }
    if (f3) {
        pass.shellCulling = !pass.shellCulling;
        debugOverlay.AddMessage("Shell Culling Toggled");
    }
}

void Renderer::DrawWorld(WorldPassInputs& in) {
    pass.outlinesPending = true;
    pass.wallMask = ComputeWallMask(camera.eye.x, camera.eye.z, camera.forward.x, camera.forward.z);
    if (!in.world) return;
    const bool panelShown = in.mode != StageRun::Showcase;
    const bool over = in.mode == StageRun::StageOver || in.mode == StageRun::GameOver;

    // The menu panel lies between the arena and the bodies, so there the arena goes first.
    if (!over && in.menuOverlayAlpha > 0.0f && panelShown && in.drawMenuPanel) {
        DrawArena(in, false);
        in.drawMenuPanel();
        DrawBodies(in);
        return;
    }
    // Otherwise the opaque bodies go first: the arena behind the pile, most of the floor
    // in play, then fails the depth test before it is textured and blended, which saves a
    // software rasteriser a third of its frame. The picture is the same.
    DrawBodies(in);
    DrawArena(in, true);
    if (!over) return;
    DrawLateWorld(in);
    pass.outlinesPending = false;
    if (in.drawMenuPanel) in.drawMenuPanel();
    device.ClearDepth();
    if (in.mode == StageRun::StageOver && in.drawPlayerOnTop) in.drawPlayerOnTop();
}

// The tiles, then in play the blended floor and wall faces over them. Drawn behind the
// bodies, tiles the pile covers are left out.
void Renderer::DrawArena(WorldPassInputs& in, bool behindBodies) {
    if (in.menuOverlayAlpha >= 1.0f || in.mode == StageRun::Showcase) return;
    const World& world = *in.world;
    const bool collapsing = in.mode == StageRun::Collapse || in.mode == StageRun::GameOver;
    if (collapsing) {
        BindTexture(0);
    } else {
        SetAmbient(0xFFFFFFFF);
        EnableMainLight(false);
        BindTexture(1);
    }
    pass.sharedTileFaces.Build(world.tiles, [this](const ArenaTile& tile) { return WallDrawn(tile.side, pass.wallMask); });
    Rgba lastColour{1, 1, 1, 1};
    for (const ArenaTile& tile : world.tiles) {
        if (!WallDrawn(tile.side, pass.wallMask)) continue;
        const Matrix4 placed = tile.inverseRotation * TranslationMatrix(tile.tilePos.x, tile.tilePos.y, tile.tilePos.z);
        const Rgba colours[4] = {RgbaOf(tile.colors[0]), RgbaOf(tile.colors[1]), RgbaOf(tile.colors[2]),
                                 RgbaOf(tile.colors[3])};
        const Rgba colour = SchemeBlend(colours, blendPosition);
        lastColour = colour;
        if (behindBodies && pass.shellCulling) {
            Vec3 corners[8];
            CubeCorners(placed, kTileHalfSize, corners);
            if (pass.coveredScreen.Hidden(pass.coveredScreen.See(corners))) continue;
        }
        cubeBatches.AddCube(placed, kTileHalfSize, colour, viewEye, pass.sharedTileFaces.Of(tile));
    }
    DrawCubeBatches();
    // The shading quads are tinted by the material the tiles leave behind, the last tile's
    // colour, as when every tile set its own material; the batch's vertex colours leave none.
    SetMaterialColor(lastColour);
    const bool stageShown = in.mode == StageRun::Playing || in.mode == StageRun::StageIntro ||
                            in.mode == StageRun::StageTally || in.mode == StageRun::BonusTally;
    if (stageShown) {
        device.SetTransform(TransformKind::World, identity);
        BindTexture(2);
        DrawFramingQuad(kFloorQuad, textures[2].clearMiddle);
        const int wallTexture = in.stage == 1 ? 4 : in.stage == 2 ? 3 : 2;
        BindTexture(wallTexture);
        const float top = 30.0f - 6.0f * static_cast<float>(world.missingWallRows);
        for (int side = 0; side < 4; ++side) {
            if (!WallDrawn(side, pass.wallMask)) continue;
            WorldVertex quad[4];
            WallQuad(side, top, quad);
            DrawFramingQuad(quad, textures[wallTexture].clearMiddle);
        }
    }
    if (!collapsing) {
        SetAmbient(0xFFC8C8C8);
        EnableMainLight(true);
    }
}

// A textured quad strip (texture coordinates 0 to 1 across it) without the part that shows
// only the see-through middle of its texture: the frame around that middle in four strips.
void Renderer::DrawFramingQuad(const WorldVertex (&quad)[4], const TextureWindow& middle) {
    if (middle.Empty()) {
        device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(WorldVertex));
        return;
    }
    // The quad's point at texture coordinates (u, v); it is a flat parallelogram.
    const WorldVertex* corner[2][2] = {};
    for (const WorldVertex& c : quad) corner[c.u > 0.5f][c.v > 0.5f] = &c;
    const WorldVertex &o = *corner[0][0], &du = *corner[1][0], &dv = *corner[0][1];
    auto at = [&](float u, float v) {
        return WorldVertex{o.x + u * (du.x - o.x) + v * (dv.x - o.x), o.y + u * (du.y - o.y) + v * (dv.y - o.y),
                           o.z + u * (du.z - o.z) + v * (dv.z - o.z), o.nx, o.ny, o.nz, u, v};
    };
    const TextureWindow strips[4] = {{0, 0, 1, middle.v0},
                                     {0, middle.v1, 1, 1},
                                     {0, middle.v0, middle.u0, middle.v1},
                                     {middle.u1, middle.v0, 1, middle.v1}};
    for (const TextureWindow& strip : strips) {
        // Each corner where the whole quad has it, so the strip winds as the quad does.
        WorldVertex piece[4];
        for (int i = 0; i < 4; ++i)
            piece[i] = at(quad[i].u > 0.5f ? strip.u1 : strip.u0, quad[i].v > 0.5f ? strip.v1 : strip.v0);
        device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, piece, sizeof(WorldVertex));
    }
}

bool Renderer::SphereHidden(const SphereBody& sphere, float buryMargin) const {
    if (!pass.shellCulling) return false;
    if (pass.coveredScreen.BallHidden(sphere.pos, kOutlineReach)) return true;
    return sphere.buried && ShellCulled(sphere.pos.x, sphere.pos.z, buryMargin, pass.wallMask);
}

void Renderer::DrawBodies(WorldPassInputs& in) {
    World& world = *in.world;
    ToggleDebugDrawing(in.toggleBoxes, in.toggleSpheres, in.toggleShellCulling);
    pass.coveredScreen.Begin(camera.view, projection, camera.nearClip, camera.farClip);
    // In play the player comes last, after its hidden parts are drawn through the pile.
    const Character* last = in.mode == StageRun::Playing ? in.player : nullptr;
    if (pass.showBoxes) DrawLooseBoxes(world, last);
    if (pass.showSpheres) DrawLooseSpheres(world, last);
    if (last) DrawSeenThroughPile(world, *last);
}

// Culling the loose boxes nearest first and the driver's work on the faces kept run side by
// side: a helper thread fills chunks of boxes in order while this thread draws the buried
// boxes, then each chunk as soon as it is filled. The helper alone touches the covered
// screen until it is joined, this thread alone the device.
void Renderer::DrawLooseBoxes(const World& world, const Character* left) {
    std::vector<std::pair<float, int>>& order = pass.boxesByDistance;
    order.clear();
    for (const BoxBody& box : world.boxPool) {
        if (!InUse(box) || box.buried || (left && box.owner == left)) continue;
        order.emplace_back(LengthSquared(box.pos - viewEye), box.index);
    }
    std::sort(order.begin(), order.end());
    const size_t mostChunks = (order.size() + kBoxesPerChunk - 1) / kBoxesPerChunk;
    if (boxChunks.size() < mostChunks) boxChunks.resize(mostChunks);
    boxHandover.Reset();
    {
        std::thread helper;
        try {
            helper = std::thread([this, &world] { FillBoxChunks(world); });
        } catch (const std::system_error&) {
            // No thread to be had: the chunks are filled here, then drawn.
            FillBoxChunks(world);
        }
        // The helper never waits for this thread, so joining it always ends, even when a
        // draw below throws.
        struct JoinOnExit {
            std::thread& thread;
            ~JoinOnExit() {
                if (thread.joinable()) thread.join();
            }
        } joinOnExit{helper};
        DrawBuriedBoxes();
        SetAmbient(0xFFC8C8C8);
        EnableMainLight(true);
        BindTexture(0);
        device.SetTransform(TransformKind::World, identity);
        for (size_t chunk = 0; boxHandover.WaitFor(chunk); ++chunk) {
            boxChunks[chunk].Draw(device);
            boxChunks[chunk].Clear();
        }
    }
    boxHandover.RethrowFailure();
}

// Nearest first: the boxes are opaque, so the picture is the same, but hidden faces then
// fail the depth test before they are textured, which halves a software rasteriser's work
// on a big pile. The chunks keep that order.
void Renderer::FillBoxChunks(const World& world) {
    try {
        const std::vector<std::pair<float, int>>& order = pass.boxesByDistance;
        pass.coveredBoxes = 0;
        size_t chunk = 0, inChunk = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            // Nearest first visits the pool out of its order; the boxes a few places ahead
            // are fetched while this one is worked on.
            constexpr size_t kAhead = 4;
            if (i + kAhead < order.size()) {
                const BoxBody& next = world.boxPool[order[i + kAhead].second];
                __builtin_prefetch(&next.pos);
                __builtin_prefetch(&next.cornerOffsets[7]);
                __builtin_prefetch(&next.rotation);
            }
            const BoxBody& box = world.boxPool[order[i].second];
            Vec3 corners[8];
            BoxCorners(box, corners);
            const CoveredScreen::SeenBox seen = pass.coveredScreen.See(corners);
            if (pass.shellCulling && pass.coveredScreen.Hidden(seen)) {
                ++pass.coveredBoxes;
                continue;
            }
            const Rgba colour = BoxColour(box);
            // Faces hidden by the nearer boxes are left out too: a box that shows a corner
            // between its neighbours often hides one or two whole faces behind them.
            uint8_t hiddenFaces = 0;
            if (pass.shellCulling)
                for (size_t face = 0; face < CubeBatches::FaceCorners().size(); ++face)
                    if (pass.coveredScreen.FaceHidden(seen, CubeBatches::FaceCorners()[face])) hiddenFaces |= 1 << face;
            boxChunks[chunk].AddBox(box, corners, colour, viewEye, hiddenFaces);
            if (colour.a >= 1.0f) pass.coveredScreen.Cover(seen);
            if (++inChunk == kBoxesPerChunk) {
                boxHandover.Publish();
                ++chunk;
                inChunk = 0;
            }
        }
        if (inChunk > 0) boxHandover.Publish();
        boxHandover.Finish();
    } catch (...) {
        boxHandover.Finish(std::current_exception());
    }
}

void Renderer::DrawLooseSpheres(World& world, const Character* left) {
    pass.culledSpheres = 0;
    bool bombs = false;
    BeginSpheres(1);
    for (const SphereBody& sphere : world.spherePool) {
        if (!InUse(sphere) || (left && sphere.owner == left)) continue;
        if (sphere.isBomb) {
            bombs = true;
        } else if (SphereHidden(sphere, world.buryMargin)) {
            ++pass.culledSpheres;
        } else {
            DrawSphere(sphere);
        }
    }
    EndSpheres();
    if (!bombs) return;
    BeginBombs();
    for (SphereBody& sphere : world.spherePool)
        if (InUse(sphere) && sphere.isBomb) DrawBomb(sphere);
    EndBombs();
}

void Renderer::DrawLateWorld(WorldPassInputs& in) {
    if (!pass.showSpheres || !pass.outlinesPending || !in.world) return;
    World& world = *in.world;
    ResetMaterial();
    BindTexture(5);
    bool bombs = false;
    for (const SphereBody& sphere : world.spherePool) {
        if (!InUse(sphere)) continue;
        if (sphere.isBomb) {
            bombs = true;
            continue;
        }
        if (!SphereHidden(sphere, world.buryMargin)) outlineRings.Add(sphere.pos, kOutlineHalfSide, camera.inverseRotation, kWhite);
    }
    device.SetTransform(TransformKind::World, identity);
    outlineRings.Draw(device);
    outlineRings.Clear();
    if (bombs) {
        BindShape(Quad15);
        for (const SphereBody& sphere : world.spherePool)
            if (InUse(sphere) && sphere.isBomb) DrawBombOutline(sphere);
        ResetMaterial();
        BindShape(Quad1);
        BindTexture(18);
        for (const SphereBody& sphere : world.spherePool)
            if (InUse(sphere) && sphere.isBomb) DrawBillboardScaled(sphere.pos + Vec3(0, 1.5f, 0), 2.5f, 0.0f);
    }
    if (in.goalReachable) *in.goalReachable = false;
    pass.exitsMarked = 0;
    pass.markerContrast = 0.0f;
    pass.marksSeen.clear();
    if (in.mode != StageRun::Playing) return;
    if (in.player) {
        DrawPlayerMarker(world, *in.player);
        DrawHeldHighlight(world, *in.player);
    }
    DrawGoalMarkers(in);
}
