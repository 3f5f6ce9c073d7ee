// One stage played start to end by the autoplay bot through the real game: setup from the
// seed, frame loop, and what the run report needs (outcome, pile heights by the walls,
// health, defeats, and signs of trouble such as bodies that left the arena).
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "AutoplayBot.h"
#include "Readability.h"

class FrameTiming;

class Game;
class ScriptedKeyboard;

struct RunSample {
    int frame = 0;
    float wallPile[4] = {};  // highest ground in the exit band by the -x, +x, -z, +z walls, above the floor
    int health = 0;
    int defeated = 0;
    int standing = 0;        // enemies on their feet
    int boxesInUse = 0;
    int spheresInUse = 0;
    int lostBodies = 0;      // boxes and spheres outside the arena
    int strayEnemies = 0;    // standing enemies outside the arena a second after entering
    int activity = 0;        // what the bot was doing (AutoplayBot::Activity)
};

// What took each point of the player's health.
enum HitSource { HitByThug, HitByNinja, HitByWildman, HitByThrownEnemy, HitByBlastOrOther, HitSourceCount };
const char* HitSourceName(int source);

struct RunResult {
    int stage = 0;
    unsigned seed = 0;
    enum Outcome { Won, Died, OutOfFrames, Stopped } outcome = OutOfFrames;
    int frames = 0;
    int defeated = 0;
    int health = 0;
    int score = 0;
    float exitHeight = 0.0f;  // how high above the floor the player must stand to get out
    std::vector<RunSample> samples;
    int hits[HitSourceCount] = {};
    int playFrames = 0;       // frames the player stood (not knocked down or held)
    int headOnScreen = 0;     // of those, frames with the player's head inside the view
    int headUnderHud = 0;     // of those, frames with the head inside a status-bar element drawn at full strength
    float lagMax = 0.0f;      // furthest the player's body's centre fell behind the player, ground plane
    ReadabilityTally readability;
    unsigned long long stateHash = 0;  // of the cast and the bodies at the end, to check replays
};

struct RunOptions {
    int stage = 1;
    unsigned seed = 1;
    int frameLimit = 0;      // 0: twice the stage's par time
    int sampleEvery = 900;   // frames between samples (30 s)
    BotStyle style;
    // When set, checked after every frame: true ends the run there, as Stopped, with the
    // game still in play for the caller to go on.
    std::function<bool(const Game&)> stopWhen;
    // Called after every frame with a full sample (screenshots, tracing).
    std::function<void(Game&, const RunSample&)> afterFrame;
    // When set, every played frame's Update and Render times go here; Render is counted only
    // with renderTimed (a real window), as a headless frame draws nothing.
    FrameTiming* timing = nullptr;
    bool renderTimed = false;
};

const char* OutcomeName(RunResult::Outcome outcome);

// Starts the game on the stage (the game must be freshly constructed with its menus off)
// and plays it with the bot until the stage is won, the player is down, or the limit.
RunResult PlayStage(Game& game, ScriptedKeyboard& keyboard, const RunOptions& options);

// The report lines of a finished run.
std::string FormatRun(const RunResult& result);
