// Frame time of the real renderer, drawn by the game's own frame in a real window (1024x768
// unless "--size WxH" says otherwise), on three scenes: a settled pile of 1500 boxes (most of
// them buried in the static buffers) and 50 spheres in the stage-one arena, and the world of
// a late stage-three run saved by the bot (bench/late_stage3.world), seen from above the arena
// ("late") and from where the camera chases the player in play ("late_play"). Prints
// "scene=<name> size=<WxH> scale=<percent> frame_ms=<median> cpu_ms=<median> main_cpu_ms=<median>":
// the CPU time per frame of all the process's threads, then of the game's own thread alone,
// which the rasteriser's threads wait for.
// "--scene <name>" runs one scene; "--frames <n>" measures n frames instead of 200 (a run under
// valgrind, whose instruction counts do not depend on the machine's load, needs only a few);
// "--scale P[,Q...]" draws the 3-D view at these render scales (percent, 100 by default),
// taking turns frame by frame so that a busy machine weighs on each alike;
// "--screenshot <file.png>" also writes a frame of the last scene run as a picture (at the
// last scale).
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <string>
#include <vector>
#include "core/ConfigFile.h"
#include "app/Game.h"
#include "common/Random.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlClock.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlWindow.h"
#include "physics/WorldSnapshot.h"

namespace {
// A jumbled mound over the whole floor, highest in the middle: boxes at random places under
// the mound's surface, never closer than 2 units to each other, each turned at random.
// They lie still (asleep), as a settled pile does; the world's bury check then freezes the
// cells deep inside it.
void BuildPile(World& world, int boxes, int spheres) {
    SeedRandom(1);
    std::vector<Vec3> placed;
    std::map<std::tuple<int, int, int>, std::vector<int>> buckets;
    auto bucket = [](const Vec3& p) {
        return std::make_tuple(static_cast<int>(std::floor(p.x / 2)), static_cast<int>(std::floor(p.y / 2)),
                               static_cast<int>(std::floor(p.z / 2)));
    };
    auto clear = [&](const Vec3& p) {
        const auto [bx, by, bz] = bucket(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = buckets.find(std::make_tuple(bx + dx, by + dy, bz + dz));
                    if (it == buckets.end()) continue;
                    for (int other : it->second)
                        if (LengthSquared(placed[other] - p) < 4.0f) return false;
                }
        return true;
    };
    for (int tries = 0; static_cast<int>(placed.size()) < boxes && tries < 1000000; ++tries) {
        const float x = RandomUnit() * 58.0f - 29.0f, z = RandomUnit() * 58.0f - 29.0f;
        const float top = -30.0f + 34.0f * (1.0f - std::sqrt(x * x + z * z) / 60.0f);
        const Vec3 p(x, -29.0f + RandomUnit() * (top + 29.0f), z);
        if (!clear(p)) continue;
        buckets[bucket(p)].push_back(static_cast<int>(placed.size()));
        placed.push_back(p);
        BoxBody box;
        box.pos = box.prevPos = p;
        box.orientation = NormalizeQuaternion(Quaternion(1.0f, RandomUnit() - 0.5f, RandomUnit() - 0.5f, RandomUnit() - 0.5f));
        box.UpdateRotation();
        box.spinning = false;
        box.asleep = true;
        world.AllocateBox(box);
    }
    for (int n = 0; n < spheres; ++n) {
        SphereBody sphere;
        const float angle = 6.2831853f * static_cast<float>(n) / static_cast<float>(spheres);
        const float radius = 8.0f + 20.0f * RandomUnit();
        const float top = -30.0f + 34.0f * (1.0f - radius / 60.0f);
        sphere.pos = sphere.prevPos = Vec3(std::cos(angle) * radius, top + 1.0f, std::sin(angle) * radius);
        sphere.asleep = true;
        world.AllocateSphere(sphere);
    }
    // The first step measures the columns, the next ones bury the cells deep in the mound.
    for (int i = 0; i < 3; ++i) world.Step();
}

// The saved world, with the boxes of its frozen cells handed to the renderer's static
// buffers as the bury check hands them in play.
// The bench's own folder, found before the program moves into the game folder: the compiler
// may name this file by a path relative to where it ran.
const std::filesystem::path kBenchFolder = std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path());

bool LoadLateWorld(World& world) {
    const std::filesystem::path file = kBenchFolder / "late_stage3.world";
    if (!LoadWorldSnapshot(world, file.string())) return false;
    const float open = 30.0f - world.buryMargin;
    std::vector<int> baked;
    for (const BoxBody& box : world.boxPool)
        if (box.index != -1 && box.buried &&
            !(box.pos.x > -open && box.pos.x < open && box.pos.z > -open && box.pos.z < open))
            baked.push_back(box.index);
    if (world.hooks.buryBoxes) world.hooks.buryBoxes(baked);
    return true;
}

// CPU time of the whole process, the rasteriser's threads included: on a shared machine the
// wall clock also counts the time other programs had the cores.
double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Frames drawn before measuring: the first ones compile the rasteriser's shaders.
constexpr int kWarmUpFrames = 10;

std::filesystem::path GameFolder() { return kBenchFolder.parent_path() / "game"; }

void UseScale(Renderer& renderer, int percent) {
    RenderScaleSetting setting;
    setting.automatic = false;
    setting.percent = percent;
    renderer.SetRenderScale(setting);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "P,Q,..." of whole percentages from 25 to 100.
bool ParseScales(const char* text, std::vector<int>& scales) {
    scales.clear();
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const long percent = std::strtol(at, &end, 10);
        if (end == at || percent < kSmallestRenderScale || percent > 100) return false;
        scales.push_back(static_cast<int>(percent));
        at = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return false;
    }
    return !scales.empty();
}
}  // namespace

int main(int argc, char** argv) {
    std::string screenshot, only;
    int measured = 200, width = 1024, height = 768;
    std::vector<int> scales = {100};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) measured = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = std::filesystem::absolute(argv[i + 1]).string();
        if (std::strcmp(argv[i], "--scene") == 0) only = argv[i + 1];
        char x = 0;
        if (std::strcmp(argv[i], "--size") == 0 &&
            (std::sscanf(argv[i + 1], "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width <= 0 || height <= 0)) {
            std::fprintf(stderr, "--size wants WxH, such as 1920x1080\n");
            return 2;
        }
        if (std::strcmp(argv[i], "--scale") == 0 && !ParseScales(argv[i + 1], scales)) {
            std::fprintf(stderr, "--scale wants percentages from 25 to 100, such as 100,50\n");
            return 2;
        }
    }
    if (chdir(GameFolder().c_str()) != 0) {
        std::fprintf(stderr, "cannot enter the game folder %s\n", GameFolder().c_str());
        return 1;
    }
    SdlWindow window;
    SdlKeyboard keyboard;
    GlGraphicsDevice graphics;
    SdlClock clock;
    if (!window.Create(width, height, false, "Vorpex Box Render Bench", "graphics/IDI_ICON1.png")) {
        std::fprintf(stderr, "no window: %s\n", window.LastError().c_str());
        return 1;
    }
    Game game(Platform{&window, &keyboard, &graphics, &clock});
    game.frontEnd.useUI = false;  // straight into play: the bench measures the arena, not the menus
    game.Init();
    game.run.mode = StageRun::Playing;
    Renderer& renderer = game.renderer;
    const char* const scenes[] = {"pile1500", "late", "late_play"};
    for (const char* scene : scenes) {
        if (!only.empty() && only != scene) continue;
        game.world.FreeAll();
        renderer.ClearBuriedBoxes();
        const bool late = std::strncmp(scene, "late", 4) == 0;
        if (late) {
            if (!LoadLateWorld(game.world)) {
                std::fprintf(stderr, "cannot load the late world\n");
                return 1;
            }
        } else {
            game.world.missingWallRows = 8;
            game.world.BuildArena();
            BuildPile(game.world, 1500, 50);
        }

        // A bench that silently draws a menu instead of the arena measures nothing.
        if (game.frontEnd.state != InGame || !game.worldActive) {
            std::fprintf(stderr, "the bench scene is not in play (front-end state %d)\n", game.frontEnd.state);
            return 1;
        }
        renderer.SetViewportBlend(0.0f);
        renderer.blendPosition = 0.8f;
        renderer.UpdateSlotColors();
        // The overview from outside the arena, or the chasing camera of play, close over the pile.
        if (std::strcmp(scene, "late_play") == 0)
            renderer.camera.SetLookAt(Vec3(4.0f, 14.0f, 40.0f), Vec3(0, 1, 0), Vec3(-2.0f, -10.0f, -6.0f));
        else
            renderer.camera.SetLookAt(Vec3(-58.0f, 24.0f, -44.0f), Vec3(0, 1, 0), Vec3(0, -22.0f, 0));

        struct Times {
            std::vector<double> frames, cpu, mainCpu;
        };
        std::vector<Times> times(scales.size());
        for (int i = 0; i < kWarmUpFrames + measured; ++i)
            for (size_t s = 0; s < scales.size(); ++s) {
                UseScale(renderer, scales[s]);
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
                const double mainStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
                game.Render();
                const auto end = std::chrono::steady_clock::now();
                if (i < kWarmUpFrames) continue;
                times[s].frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                times[s].cpu.push_back(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
                times[s].mainCpu.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainStart);
            }
        int shownWidth = 0, shownHeight = 0;
        graphics.BackBufferSize(shownWidth, shownHeight);
        for (size_t s = 0; s < scales.size(); ++s)
            std::printf("scene=%s size=%dx%d scale=%d frame_ms=%.2f cpu_ms=%.2f main_cpu_ms=%.2f\n", scene, shownWidth,
                        shownHeight, scales[s], Median(times[s].frames), Median(times[s].cpu), Median(times[s].mainCpu));
        std::fflush(stdout);

        int buried = 0;
        for (const BoxBody& box : game.world.boxPool) buried += box.index != -1 && box.buried;
        std::fprintf(stderr, "%s: boxes=%d buried=%d covered=%d culled_spheres=%d spheres=%d\n", scene,
                     game.world.boxesInUse, buried, renderer.pass.coveredBoxes,
                     renderer.pass.culledSpheres, game.world.spheresInUse);
    }
    if (!screenshot.empty()) {
        renderer.capturePath = screenshot;
        game.Render();
    }
    game.Shutdown();
    return 0;
}
