// Plays one stage with the autoplay bot and keeps the run's record: the outcome, a sample of
// the pile, health and defeats every so often, and a hash of the end state for replays.
#include "StagePlay.h"
#include <algorithm>
#include <time.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include "app/EndState.h"
#include "FrameTiming.h"
#include "app/Game.h"
#include "core/KeyCodes.h"
#include "common/Random.h"
#include "platform/HeadlessPlatform.h"
#include "rules/StageTable.h"
#include "rules/Stages.h"

namespace {
// Height of the arena floor; wall heights and the exit height are given relative to it.
constexpr float kFloor = -30.0f;
// Ends the wait for play to begin, so a stage that does not start cannot hang the run.
constexpr int kIntroFrameLimit = 3000;

void Frame(Game& game) {
    game.Update();
    game.Render();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A body counts when its record is in use and it is not asleep; each true condition adds one.
int AwakeBodies(const World& world) {
    int awake = 0;
    for (const BoxBody& box : world.boxPool) awake += box.index != -1 && !box.asleep;
    for (const SphereBody& sphere : world.spherePool) awake += sphere.index != -1 && !sphere.asleep;
    return awake;
}

// Counts the calling thread only, so work done on other threads would not show in it.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Rendering happens even when it is not timed; the recorded time is then 0, which the timing
// report takes as nothing drawn.
void TimedFrame(Game& game, FrameTiming& timing, bool renderTimed) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMilliseconds();
    game.Update();
    const double updateCpu = ThreadCpuMilliseconds() - cpuStart;
    const double update = MillisecondsSince(start);
    const auto drawStart = std::chrono::steady_clock::now();
    game.Render();
    timing.Add(update, updateCpu, renderTimed ? MillisecondsSince(drawStart) : 0.0, game.world.boxesInUse,
               AwakeBodies(game.world), game.renderer.ShownRenderScale());
}

// Highest ground the player could stand on in the exit band by each wall.
void MeasureWalls(const World& world, float (&heights)[4]) {
    // Walls 0 to 3 are -x, +x, -z and +z. Each is probed at 48 places along it and 3 across, from
    // 21.5 to 23.5 out from the middle.
    for (int wall = 0; wall < 4; ++wall) {
        float best = kFloor;
        for (float along = -23.5f; along <= 23.5f; along += 1.0f)
            for (float across = 21.5f; across <= 23.5f; across += 1.0f) {
                // Even walls lie on the negative side. Wall 2 with across 22.5 gives a = -22.5,
                // which then becomes z while x runs along the wall.
                const float a = wall % 2 == 0 ? -across : across;
                const float x = wall < 2 ? a : along, z = wall < 2 ? along : a;
                best = std::max(best, world.GroundHeightAt(x, z));
            }
        // The search starts from the floor, so the result is never below 0.
        heights[wall] = best - kFloor;
    }
}

// Past the edge sideways on either axis, or more than 6 below the floor; height alone never counts
// as outside.
bool Outside(const Vec3& p, float edge) { return std::fabs(p.x) > edge || std::fabs(p.z) > edge || p.y < kFloor - 6.0f; }

// Whose striking body is nearest to the player's own within the reach: after a lost point of
// health, what hit the player. A blast leaves no striking body close by.
HitSource NearestStriker(const Game& game, float reach) {
    const Character& player = game.cast.player;
    // Distances are compared squared, so the reach is squared too; the value then shrinks with
    // each closer striker, across both pools.
    float nearest = reach * reach;
    const Body* striker = nullptr;
    auto consider = [&](const Body& body) {
        // Free records, bodies not striking, and whatever the player owns or threw cannot be what
        // hit the player.
        if (body.index == -1 || !body.attacking || body.owner == &player || body.thrower == &player) return;
        for (const BoxBody& own : game.world.boxPool)
            if (own.index != -1 && own.owner == &player && LengthSquared(own.pos - body.pos) < nearest) {
                nearest = LengthSquared(own.pos - body.pos);
                striker = &body;
            }
    };
    for (const BoxBody& box : game.world.boxPool) consider(box);
    for (const SphereBody& sphere : game.world.spherePool) consider(sphere);
    if (!striker || !striker->owner) return HitByBlastOrOther;
    // Must precede the test by kind: a thug's body thrown by someone else counts as a thrown
    // enemy, not as a thug's blow.
    if (striker->thrower && striker->thrower != striker->owner) return HitByThrownEnemy;
    switch (striker->owner->kind) {
    case KindThug: return HitByThug;
    case KindNinja: return HitByNinja;
    case KindWildman: return HitByWildman;
    default: return HitByBlastOrOther;
    }
}

// Whether the player's head sphere is inside the rendered view.
bool HeadOnScreen(const Game& game) {
    for (const SphereBody& head : game.world.spherePool) {
        // The head is the player's sphere in slot 0.
        if (head.index == -1 || head.owner != &game.cast.player || head.slot != 0) continue;
        const Vec3 v = TransformPoint(head.pos, game.renderer.camera.view);
        // Tested before the divisions by depth below, which only make sense for a point beyond the
        // near plane.
        if (v.z <= game.renderer.camera.nearClip) return false;
        const Matrix4& p = game.renderer.projection;
        // After the division the view spans -1 to 1 on both axes.
        return std::fabs(v.x * p.m[0][0] / v.z) <= 1.0f && std::fabs(v.y * p.m[1][1] / v.z) <= 1.0f;
    }
    return false;
}

// Whether the player's head, on screen, is inside the rectangle of a status-bar element that
// is drawn at full strength (every element the bars lay out counts, shown or not).
bool HeadUnderHud(const Game& game) {
    const ScreenSpot head = game.PlayerHeadOnScreen();
    if (!head.onScreen) return false;
    for (const HudBox& box : StatusBarBoxes(game.renderer, game.run))
        if (head.x >= box.x0 && head.x <= box.x1 && head.y >= box.y0 && head.y <= box.y1 &&
            game.hud.Strength(box.name) >= 1.0f)
            return true;
    return false;
}

// Ground-plane distance from the player's position to the centre of the player's body.
float BodyLag(const Game& game) {
    Vec3 sum;
    int parts = 0;
    auto add = [&](const Body& b) {
        if (b.index == -1 || b.owner != &game.cast.player) return;
        sum += b.pos;
        ++parts;
    };
    for (const BoxBody& box : game.world.boxPool) add(box);
    for (const SphereBody& sphere : game.world.spherePool) add(sphere);
    // Without any body parts there is no centre to divide out, and the lag counts as none.
    if (parts == 0) return 0.0f;
    const Vec3 centre = sum / static_cast<float>(parts);
    const Vec3& p = game.cast.player.position;
    return std::hypot(centre.x - p.x, centre.z - p.z);
}

// Starts play on the chosen stage, confirming the intro prompt with Space as a player would.
bool EnterStage(Game& game, ScriptedKeyboard& keyboard, int stage) {
    game.Init();
    if (stage != 1) GoToStage(game.run, *game.stageWorld, stage);
    for (int frame = 0; frame < kIntroFrameLimit && game.run.mode != StageRun::Playing; ++frame) {
        // Pressing on even frames and releasing on odd ones gives a new key press every second
        // frame instead of one long hold.
        frame % 2 == 0 ? keyboard.Press(Key::Space) : keyboard.Release(Key::Space);
        Frame(game);
    }
    // The loop can end with Space still down, which would otherwise carry over into the bot's
    // first frame.
    keyboard.ReleaseAll();
    return game.run.mode == StageRun::Playing;
}
}  // namespace

const char* HitSourceName(int source) {
    // Indexed by HitSource, so the order must match the enum, and a new source needs its name at
    // the same place.
    static const char* const names[HitSourceCount] = {"thug", "ninja", "wildman", "thrown enemy", "blast or other"};
    return source >= 0 && source < HitSourceCount ? names[source] : "?";
}

const char* OutcomeName(RunResult::Outcome outcome) {
    switch (outcome) {
    case RunResult::Won: return "won";
    case RunResult::Died: return "died";
    case RunResult::Stopped: return "stopped";
    default: return "out of frames";
    }
}

RunResult PlayStage(Game& game, ScriptedKeyboard& keyboard, const RunOptions& options) {
    RunResult result;
    result.stage = options.stage;
    result.seed = options.seed;
    const StageSetup& setup = StageSetupOf(options.stage);
    // For 3 missing rows: 30 - 18 - 2 = 10 in world height, which is 40 above the floor at -30.
    result.exitHeight = 30.0f - 6.0f * static_cast<float>(setup.missingWallRows) - 2.0f - kFloor;
    // Short or zero par times are raised to 3000 first, so the default limit is at least 6000
    // frames, or 200 seconds.
    const int limit = options.frameLimit > 0 ? options.frameLimit : 2 * std::max(setup.timeLimit, 3000);

    // Seeding comes before the stage is set up, so that random draws made during setup follow the
    // seed too.
    SeedRandom(options.seed);
    // If play never starts, the result keeps its default outcome, out of frames, with no frames
    // and no samples.
    if (!EnterStage(game, keyboard, options.stage)) return result;

    AutoplayBot bot(options.style);
    std::map<const Character*, int> firstSeen;  // frame each enemy came in
    int frame = 0;
    while (game.run.mode == StageRun::Playing && frame < limit) {
        // Kept from before the frame, to be compared with the health the frame leaves.
        const int health = game.run.stats.health.value;
        // The last blow ends the stage and takes every enemy with it: judge it from before.
        const HitSource threat = NearestStriker(game, 8.0f);
        // The keys must be set before the update that reads them.
        bot.Decide(game, keyboard);
        if (options.timing)
            TimedFrame(game, *options.timing, options.renderTimed);
        else
            Frame(game);
        ++frame;
        if (game.run.mode == StageRun::Playing && game.cast.player.downTimer == 0) {
            ++result.playFrames;
            result.headOnScreen += HeadOnScreen(game);
            result.headUnderHud += HeadUnderHud(game);
            result.lagMax = std::max(result.lagMax, BodyLag(game));
        }
        // Also counts frames with the player knocked down, so its share is of a different total
        // than the head figures.
        if (game.run.mode == StageRun::Playing) result.readability.AddFrame(game);
        if (game.run.stats.health.value < health) {
            const HitSource source = NearestStriker(game, 4.0f);
            // The wider look from before the frame, within 8 instead of 4, is used only when the
            // player went down and nothing striking was found afterwards.
            ++result.hits[source == HitByBlastOrOther && game.run.mode == StageRun::PlayerDown ? threat : source];
        }
        // Rebuilt from the present cast each frame: known enemies keep their first frame and
        // departed ones drop out, so a later enemy at a reused address starts afresh. The pointers
        // serve as keys only and are never followed.
        std::map<const Character*, int> seen;
        for (const auto& enemy : game.cast.characters) seen[enemy.get()] = firstSeen.count(enemy.get()) ? firstSeen[enemy.get()] : frame;
        firstSeen.swap(seen);

        RunSample sample;
        sample.frame = frame;
        sample.health = game.run.stats.health.value;
        sample.defeated = game.run.knockdowns;
        sample.boxesInUse = game.world.boxesInUse;
        sample.spheresInUse = game.world.spheresInUse;
        sample.activity = bot.activity;
        // Besides the regular interval, the frame that ends play or reaches the limit is sampled,
        // so those runs close with their final state. The interval must not be 0, as it is a
        // divisor.
        const bool due = frame % options.sampleEvery == 0 || game.run.mode != StageRun::Playing || frame == limit;
        // Probing the walls and scanning the pools is costly, so it is skipped when nobody will
        // read the sample.
        if (due || options.afterFrame) {
            MeasureWalls(game.world, sample.wallPile);
            for (const BoxBody& box : game.world.boxPool)
                sample.lostBodies += box.index != -1 && Outside(box.pos, 31.0f);
            for (const SphereBody& sphere : game.world.spherePool)
                sample.lostBodies += sphere.index != -1 && Outside(sphere.pos, 31.0f);
            for (const auto& enemy : game.cast.characters) {
                // Enemies that are down count neither as standing nor as stray.
                if (enemy->downTimer != 0) continue;
                ++sample.standing;
                // An enemy first seen in frame 100 can count as stray from frame 131 on, which
                // gives it time to walk in from outside.
                sample.strayEnemies += frame - firstSeen[enemy.get()] > 30 && Outside(enemy->position, 25.0f);
            }
            if (options.afterFrame) options.afterFrame(game, sample);
        }
        if (due) result.samples.push_back(sample);
        // Asked only while play goes on, so a win or a death in the same frame keeps its own
        // outcome.
        if (options.stopWhen && game.run.mode == StageRun::Playing && options.stopWhen(game)) {
            result.outcome = RunResult::Stopped;
            break;
        }
    }
    result.frames = frame;
    result.defeated = game.run.knockdowns;
    result.health = game.run.stats.health.value;
    result.score = game.run.stats.score;
    // A stopped run is still in play and would otherwise be taken for one that ran out of frames.
    if (result.outcome != RunResult::Stopped)
        result.outcome = game.run.mode == StageRun::StageTally && game.run.stageWon ? RunResult::Won
                         : game.run.mode == StageRun::PlayerDown                    ? RunResult::Died
                                                                                    : RunResult::OutOfFrames;
    result.stateHash = WorldHash(game);
    keyboard.ReleaseAll();
    return result;
}

std::string FormatRun(const RunResult& r) {
    std::string text;
    char line[256];
    // Thirty frames make a second and 1800 a minute: 4500 frames print as 2:30.
    std::snprintf(line, sizeof line, "stage %d seed %u: %s after %d frames (%d:%02d), %d defeated, health %d, "
                  "score %d, exit needs %.1f above the floor, end state %016llx\n",
                  r.stage, r.seed, OutcomeName(r.outcome), r.frames, r.frames / 1800, r.frames / 30 % 60, r.defeated,
                  r.health, r.score, r.exitHeight, r.stateHash);
    text += line;
    // At least 1, so a run without play frames prints shares of 0 instead of dividing by zero.
    const double frames = r.playFrames > 0 ? r.playFrames : 1;
    std::snprintf(line, sizeof line, "  onscreen=%.3f under_hud=%.3f lag_max=%.2f %s\n", r.headOnScreen / frames,
                  r.headUnderHud / frames, r.lagMax, r.readability.Format().c_str());
    text += line;
    text += "  health lost to:";
    for (int source = 0; source < HitSourceCount; ++source) {
        std::snprintf(line, sizeof line, " %s %d%s", HitSourceName(source), r.hits[source], source + 1 < HitSourceCount ? "," : "\n");
        text += line;
    }
    text += "  time   health defeated standing  pile -x   +x   -z   +z   boxes spheres lost stray\n";
    for (const RunSample& s : r.samples) {
        // The field widths line up with the heading above; a new column has to be added to both.
        std::snprintf(line, sizeof line, "  %2d:%02d  %6d %8d %8d  %7.1f %4.1f %4.1f %4.1f  %5d %7d %4d %5d\n",
                      s.frame / 1800, s.frame / 30 % 60, s.health, s.defeated, s.standing, s.wallPile[0],
                      s.wallPile[1], s.wallPile[2], s.wallPile[3], s.boxesInUse, s.spheresInUse, s.lostBodies, s.strayEnemies);
        text += line;
    }
    return text;
}
