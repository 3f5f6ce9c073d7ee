/*
 * Follows the front end's state after each game frame to find where a run begins and ends, and
 * saves copies of the growing recording marked with that start. AfterFrame opens the run, tracks
 * its best score and saves on a table entry or on the return to the main menu. AtEnd saves a run
 * still open when the game stops.
 */
#include "app/ReplayRuns.h"
#include <algorithm>
#include <ctime>
#include <set>
#include "app/Game.h"
#include "app/ReplayStart.h"
#include "common/Random.h"
#include "core/Log.h"
#include "core/ReplayShelf.h"
#include "core/UserPaths.h"

namespace {
// The replay of a run that entered the high-score table, beside the table; kept replays
// whose entries dropped off the table go.
void KeepHighScoreReplay(const Game& game, const Replay& run, int score) {
    if (ReplayFolder().empty()) return;  // the player's files are not kept at all
    std::string error;
    // SaveReplay is not tried when the folder cannot be made, so an empty error here means the
    // folder failed.
    if (!MakeFolders(ReplayFolder()) ||
        !SaveReplay(HighScoreReplayPath(score, static_cast<long long>(std::time(nullptr))), run, error))
        WriteLog("High-score replay not kept: " + (error.empty() ? "cannot create " + ReplayFolder() : error));
    std::set<int> playerScores;
    for (const HighScoreEntry& entry : game.frontEnd.highScores.entries)
        if (entry.playerEntry) playerScores.insert(entry.score);
    PruneReplays(playerScores);
}
}  // namespace

Replay RunReplays::SoFar(const Game& game, const Replay& recording) const {
    // With 500 reads before the run and 2000 by now, the copy has frames 2000 and runStart 500, so
    // 1500 are shown.
    Replay run = recording;
    run.runStart = start;
    run.runRandom = random;
    run.runStage = stage;
    run.runCamera = camera;
    run.runScore = best;
    run.end = EndNow(game, recording.frames);
    return run;
}

void RunReplays::KeepLast(const Game& game, const Replay& recording) {
    inRun = false;
    std::string error;
    if (!keepLastAs.empty() && !SaveReplay(keepLastAs, SoFar(game, recording), error))
        WriteLog("The last run's replay not kept: " + error);
}

void RunReplays::AfterFrame(Game& game, const Replay& recording) {
    // Without the menus there are no runs apart from the program's own.
    const FrontState screen = game.frontEnd.state;
    // A runStart of 0 marks a whole program run, so at least one read must come first.
    if (!inRun && screen == InGame && game.frontEnd.useUI && recording.frames > 0) {
        inRun = true;
        start = recording.frames;
        random = RandomState();
        stage = game.run.stage;
        camera = CameraPose(game);
        best = 0;
    }
    if (inRun) best = std::max(best, game.run.stats.score);
    // Must come before KeepLast, which clears inRun: the copy would then lack the run's marks.
    if (game.keepReplayScore > 0)
        KeepHighScoreReplay(game, inRun ? SoFar(game, recording) : recording, game.keepReplayScore);
    game.keepReplayScore = 0;
    if (inRun && screen == MainMenu) KeepLast(game, recording);
}

void RunReplays::AtEnd(const Game& game, const Replay& recording) {
    if (inRun) KeepLast(game, recording);
}
