// Autoplay: plays stages of the real game with a simple bot and reports how each run went,
// to see whether the stages can be won, how fast the pile grows and what goes wrong.
//   autoplay [--stage N]... [--seed S] [--frames F] [--carrier] [--corner] [--trace] [--twice]
//            [--shots DIR --shot-every F]   (shots need an X display: they draw real frames)
//            [--check-pools]   (checks the body pools' accounting after every frame; a fault ends
//                               the program with status 1)
//            [--timing] [--window] [--size WxH] [--save-world FILE]
//   --timing prints Update and Render milliseconds per 1000 frames (Render only with a real
//   window: --window or --shots) and the render scale the pictures were drawn at; --size
//   gives the window's size (1024x768 by default); --save-world writes the world at the
//   run's end for the benches.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "PoolCheck.h"
#include "FrameTiming.h"
#include "StagePlay.h"
#include "app/Game.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlWindow.h"
#include "physics/WorldSnapshot.h"

namespace {
const char* kActivityNames[] = {"waiting", "hunting", "carrying", "throwing", "fighting", "dodging", "climbing"};

const char* KindName(int kind) {
    switch (kind) {
    case KindFodder: return "fodder";
    case KindThug: return "thug";
    case KindNinja: return "ninja";
    case KindWildman: return "wildman";
    default: return "other";
    }
}

struct Arguments {
    std::vector<int> stages;
    RunOptions run;
    bool trace = false;
    bool twice = false;
    bool checkPools = false;
    std::string shots;
    int shotEvery = 900;
    bool timing = false;
    bool window = false;
    int width = 1024, height = 768;
    std::string saveWorld;
};

// "WxH" with both sides positive.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
           width > 0 && height > 0;
}

bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--stage" && more) args.stages.push_back(std::atoi(argv[++i]));
        else if (a == "--seed" && more) args.run.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--frames" && more) args.run.frameLimit = std::atoi(argv[++i]);
        else if (a == "--carrier") args.run.style.play = BotStyle::Carrier;
        else if (a == "--corner") args.run.style.site = BotStyle::Corner;
        else if (a == "--trace") args.trace = true;
        else if (a == "--twice") args.twice = true;
        else if (a == "--check-pools") args.checkPools = true;
        else if (a == "--shots" && more) args.shots = std::filesystem::absolute(argv[++i]).string();
        else if (a == "--shot-every" && more) args.shotEvery = std::atoi(argv[++i]);
        else if (a == "--timing") args.timing = true;
        else if (a == "--window") args.window = true;
        else if (a == "--size" && more) {
            if (!ParseSize(argv[++i], args.width, args.height)) return false;
        }
        else if (a == "--save-world" && more) args.saveWorld = std::filesystem::absolute(argv[++i]).string();
        else return false;
    }
    if (args.stages.empty()) args.stages = {1, 2, 3};
    return true;
}

// Who stood near the player when it lost a point of health, to see what hurts most.
void ReportHit(const Game& game, int frame) {
    const Vec3& me = game.cast.player.position;
    std::printf("    %5d HIT, health %d; near:", frame, game.run.stats.health.value);
    for (const auto& enemy : game.cast.characters) {
        const Vec3 d = enemy->position - me;
        const float distance = std::sqrt(d.x * d.x + d.z * d.z);
        if (distance < 30.0f)
            std::printf(" %s%s %.0f (state %d move %d)", KindName(enemy->kind), enemy->downTimer ? " down" : "", distance,
                        enemy->controller ? enemy->controller->state : -1, enemy->controller ? enemy->controller->move : -1);
    }
    int bombs = 0;
    for (const SphereBody& sphere : game.world.spherePool) {
        const Vec3 d = sphere.pos - me;
        bombs += sphere.index != -1 && sphere.isBomb && std::sqrt(d.x * d.x + d.z * d.z) < 12.0f;
    }
    std::printf("; bombs within 12: %d\n", bombs);
}

// The world as the run left it, for the benches to start from.
void SaveWorld(const Arguments& args, const Game& game) {
    if (args.saveWorld.empty()) return;
    if (SaveWorldSnapshot(game.world, args.saveWorld))
        std::printf("  world saved to %s\n", args.saveWorld.c_str());
    else
        std::fprintf(stderr, "cannot write %s\n", args.saveWorld.c_str());
}

// One run on a fresh game: headless, or with a real window when frames are to be saved or
// the drawing is to be timed.
RunResult RunOnce(const Arguments& args, int stage) {
    RunOptions options = args.run;
    options.stage = stage;
    FrameTiming timing;
    if (args.timing) options.timing = &timing;
    if (args.trace)
        options.afterFrame = [health = -1](Game& game, const RunSample& s) mutable {
            if (health >= 0 && s.health < health) ReportHit(game, s.frame);
            health = s.health;
            if (s.frame % 30 != 0) return;
            const Vec3& p = game.cast.player.position;
            std::printf("    %5d player (%6.1f %6.1f %6.1f) %-8s health %d defeated %d standing %d pile %.1f %.1f %.1f %.1f\n",
                        s.frame, p.x, p.y, p.z, kActivityNames[s.activity], s.health, s.defeated, s.standing,
                        s.wallPile[0], s.wallPile[1], s.wallPile[2], s.wallPile[3]);
        };
    if (args.checkPools)
        options.afterFrame = [stage, trace = options.afterFrame](Game& game, const RunSample& s) {
            if (trace) trace(game, s);
            const std::string fault = PoolAccountingFault(game.world);
            if (fault.empty()) return;
            std::printf("stage %d frame %d: POOL FAULT: %s\n", stage, s.frame, fault.c_str());
            std::fflush(stdout);
            std::exit(1);
        };
    HeadlessPlatform devices;
    devices.graphics.recording = false;  // the bot reads the game, not the device's calls
    auto play = [&](Game& game) {
        RunResult result = PlayStage(game, devices.keyboard, options);
        timing.Flush();
        SaveWorld(args, game);
        return result;
    };
    if (args.shots.empty() && !args.window) {
        Game game(devices.Devices());
        game.frontEnd.useUI = false;
        return play(game);
    }
    SdlWindow window;
    GlGraphicsDevice graphics;
    if (!window.Create(args.width, args.height, false, "Vorpex Box Autoplay", "graphics/IDI_ICON1.png")) {
        std::fprintf(stderr, "no window: %s\n", window.LastError().c_str());
        std::exit(1);
    }
    Platform platform = devices.Devices();
    platform.window = &window;
    platform.graphics = &graphics;
    Game game(platform);
    game.frontEnd.useUI = false;
    // The bot draws a picture a game frame; the render scale aims as the game's loop does
    // on a screen of the usual refresh rate.
    game.renderer.FollowDrawingTime(0);
    options.renderTimed = true;
    if (args.shots.empty()) return play(game);
    const auto trace = options.afterFrame;
    const std::string folder = args.shots;
    const int every = args.shotEvery;
    options.afterFrame = [=](Game& g, const RunSample& s) {
        if (trace) trace(g, s);
        if (s.frame % every == 0 || g.run.mode != StageRun::Playing) {
            char name[64];
            std::snprintf(name, sizeof name, "/stage%d-%05d.png", stage, s.frame);
            g.renderer.capturePath = folder + name;
        }
    };
    RunResult result = play(game);
    for (int i = 0; i < 40; ++i) {  // the won pose or the fall, and its picture
        game.Update();
        game.Render();
    }
    game.renderer.capturePath = folder + "/stage" + std::to_string(stage) + "-end.png";
    game.Update();
    game.Render();
    return result;
}
}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: autoplay [--stage N]... [--seed S] [--frames F] [--carrier] [--corner] [--trace] [--twice]"
                             " [--shots DIR --shot-every F] [--check-pools] [--timing] [--window] [--size WxH]"
                             " [--save-world FILE]\n");
        return 2;
    }
    if (chdir(VORPEX_GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter the game folder %s\n", VORPEX_GAME_DIR);
        return 1;
    }
    if (!args.shots.empty()) std::filesystem::create_directories(args.shots);
    int status = 0;
    for (int stage : args.stages) {
        const RunResult result = RunOnce(args, stage);
        std::fputs(FormatRun(result).c_str(), stdout);
        if (args.twice) {
            const RunResult again = RunOnce(args, stage);
            const bool same = again.frames == result.frames && again.stateHash == result.stateHash &&
                              again.outcome == result.outcome;
            std::printf("  replay with the same seed: %s\n", same ? "identical" : "DIFFERENT");
            if (!same) status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
