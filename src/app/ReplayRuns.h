// The replays of runs, cut out of the program's own recording as it is made: a run lasts
// from its first stage intro (after Play, Continue or Challenge was chosen) to its return to
// the title. The last run's replay is kept when it returns, and the replay of a run that
// entered the high-score table beside the table, as far as it had come.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "app/Replay.h"

class Game;

class RunReplays {
public:
    // keepLastAs: where the last run's replay goes; empty: nowhere.
    explicit RunReplays(std::string keepLastAs) : keepLastAs(std::move(keepLastAs)) {}

    // After every game frame of the recording.
    void AfterFrame(Game& game, const Replay& recording);
    // The game is over: a run still going is kept as far as it came.
    void AtEnd(const Game& game, const Replay& recording);

private:
    Replay SoFar(const Game& game, const Replay& recording) const;
    void KeepLast(const Game& game, const Replay& recording);

    std::string keepLastAs;
    bool inRun = false;
    uint32_t start = 0, random = 0;
    int stage = 0;
    std::array<float, 6> camera{};
    int32_t best = 0;
};
