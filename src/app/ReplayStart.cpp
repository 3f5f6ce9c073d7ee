/*
 * Copies a game's starting state into a recording and puts it back for playback. NoteStart fills
 * the recording; BeginPlayback seeds the generator, runs Init and then lays the recorded keys and
 * table over the game. CameraPose and EndNow take the values by which a replayed run's start and
 * end are compared with the recorded ones.
 */
#include "app/ReplayStart.h"
#include <algorithm>
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplaySettings.h"
#include "common/Random.h"
#include "core/Log.h"
#include "core/Version.h"
#include "rules/Stages.h"

void NoteStart(const Game& game, Replay& recording, uint32_t seed, int startStage) {
    recording.version = GameVersion();
    recording.seed = seed;
    recording.startStage = startStage;
    recording.menus = game.frontEnd.useUI;
    recording.hasStart = true;
    std::copy_n(game.input.actionKeys, ActionCount, recording.actionKeys.begin());
    for (int i = 0; i < kHighScoreEntries; ++i) {
        recording.tableScores[i] = game.frontEnd.highScores.entries[i].score;
        recording.tablePlayerEntries[i] = game.frontEnd.highScores.entries[i].playerEntry;
    }
    recording.hasSettings = true;
    recording.settings = SettingsFramesRead();
}

namespace {
// The table and keys the recording began with, whatever the player changed since.
void ApplyStart(Game& game, const Replay& replay) {
    // Without a recorded start the player's own keys and table stay in use.
    if (!replay.hasStart) return;
    std::copy(replay.actionKeys.begin(), replay.actionKeys.end(), game.input.actionKeys);
    HighScoreTable& table = game.frontEnd.highScores;
    // Copied before the loop overwrites the entries, because names are looked up in it for every
    // rank.
    const HighScoreTable own = table;
    for (int i = 0; i < kHighScoreEntries; ++i) {
        HighScoreEntry& entry = table.entries[i];
        entry.score = replay.tableScores[i];
        entry.playerEntry = replay.tablePlayerEntries[i];
        // Names are not recorded; the player's own table usually still has them.
        entry.name = "?";
        // A recorded 5000 by a player takes the name of a player's 5000 at any rank; with several
        // matches the last wins, with none "?" stays.
        for (const HighScoreEntry& known : own.entries)
            if (known.score == entry.score && known.playerEntry == entry.playerEntry) entry.name = known.name;
    }
    game.frontEnd.SyncHighScoresEntry();
}
}  // namespace

void BeginPlayback(Game& game, const Replay& replay) {
    game.frontEnd.useUI = replay.menus;
    game.frontEnd.startAtReplays = replay.fromReplayList;
    game.frontEnd.watching = true;
    // Seeded before Init, which starts stage 1 and may already draw random numbers; ApplyStart
    // follows Init so that the recorded keys and table are what remains.
    SeedRandom(replay.seed);
    game.Init();
    ApplyStart(game, replay);
    if (replay.startStage > 1) GoToStage(game.run, *game.stageWorld, replay.startStage);  // Init started stage 1
}

std::array<float, 6> CameraPose(const Game& game) {
    const Camera& camera = game.renderer.camera;
    return {camera.eye.x, camera.eye.y, camera.eye.z, camera.target.x, camera.target.y, camera.target.z};
}

bool AtRunStartAsRecorded(const Game& game, const Replay& run) {
    // Compared exactly, floats included: the same reads and seed should give equal values, so any
    // difference counts as a divergence.
    if (RandomState() == run.runRandom && CameraPose(game) == run.runCamera) return true;
    WriteLog("The replay did not reach its run's start as recorded");
    return false;
}

EndState EndNow(const Game& game, uint32_t frames) { return EndState{frames, game.run.stats.score, WorldHash(game)}; }
