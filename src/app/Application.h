// The process frame: start-up, the main loop taking at most one window event per pass,
// and the orderly exit. The whole program run is recorded as a replay, and each run of
// stages as one of its own; or the program plays a replay back.
#pragma once
#include <string>
#include <vector>
#include "app/EndState.h"

class Game;
class MixSource;
struct Platform;
struct Replay;
struct VideoRequest;

struct RunSetup {
    uint32_t seed = 0;
    int startStage = 0;                     // 0: the title; a stage number: play starts there
    const Replay* replay = nullptr;         // plays this run back instead of reading the keys
    std::vector<std::string> keepReplayAs;  // where the run's own replay is written at the end, if it can be
    std::string recordTo;                   // the replay the player asked for: losing it fails the run
    std::string keepRunAs;                  // where the replay of each run is written as it returns to the title
};

// Exit codes of the process (2 is a command line that cannot be followed).
enum ExitCode { ExitNormal = 0, ExitCannotStart = 1, ExitReplayDiverged = 3, ExitRecordingLost = 4 };

// Says on the terminal and in the log whether a replay played to its end reached the
// recorded end; returns ExitNormal or ExitReplayDiverged.
int ReportReplay(const EndState& recorded, const EndState& played);

// Writes the replay as a video (see ExportVideo) in a window of its own that is not shown;
// returns the process exit code.
int RunVideoExport(const Platform& platform, MixSource* mix, const Replay& replay, const VideoRequest& request);

// Returns the process exit code; the end the run reached goes to *end when given.
int RunApplication(Game& game, const RunSetup& setup, EndState* end = nullptr);
