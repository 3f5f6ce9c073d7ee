// A recorded run: the game's version, the seed, how the run started, the key state of every
// frame and the end it reached. The file (".vxr") is little-endian binary ending in a
// checksum; loading refuses a file from another version or a damaged one with a message
// that says which.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "app/EndState.h"
#include "core/ConfigFile.h"
#include "core/Input.h"

struct Replay {
    std::string version;
    uint32_t seed = 0;
    int startStage = 0;  // 0: the run began at the title
    bool menus = true;   // the front end's logos and menus were on
    bool fromReplayList = false;  // the run began at the Replays list, after one was watched
    // One entry per key read: a count and the scan codes held, 0xFE and a 32-byte bitmap
    // when nearly every key was held, or 0xFF for a read that failed.
    std::vector<uint8_t> keys;
    uint32_t frames = 0;
    EndState end;

    // How the player's game stood when the recording began, so that it plays back the same
    // way whatever the player has changed since: the keys of the actions and the high-score
    // table (its scores and which are players' entries). Older files do not have it.
    bool hasStart = false;
    std::array<uint8_t, ActionCount> actionKeys{};
    std::array<int32_t, 10> tableScores{};
    std::array<bool, 10> tablePlayerEntries{};
    // The best score a run reached in the recording (the end's score is that of the moment
    // it stopped, usually back at the title).
    int32_t runScore = 0;
    // The settings the game's frames read, as they were when the recording began; played
    // back in their place. Older files do not have them and play with the viewer's own.
    bool hasSettings = false;
    ConfigFile::Pins settings;
    // A replay of one run (from choosing to play to the return to the title) begins with the
    // key reads that led up to it, run without being shown: the run starts at its stage intro
    // on stage runStage after runStart reads, when the game's generator stood at runRandom and
    // the camera's eye and target at runCamera. runStart is 0 for a replay of a whole program
    // run, shown from its first frame.
    uint32_t runStart = 0;
    uint32_t runRandom = 0;
    int runStage = 0;
    std::array<float, 6> runCamera{};
    bool IsRun() const { return runStart > 0; }

    void AddFrame(const uint8_t state[256]);
    void AddFailedRead();
};

// Reads the key reads of a replay in order.
class ReplayCursor {
public:
    explicit ReplayCursor(const Replay& replay) : replay(replay) {}
    // Fills state for the next read; false for a read that failed (state untouched).
    // Past the end every key is up.
    bool Next(uint8_t state[256]);
    bool AtEnd() const { return read >= replay.frames; }
    // Reads handed out so far, not counting those past the end.
    uint32_t Reads() const { return read; }

private:
    const Replay& replay;
    size_t offset = 0;
    uint32_t read = 0;
};

// Writes the file whole (through a temporary beside it), so an interrupted save never
// leaves half a replay under the name. False with error set when it cannot.
bool SaveReplay(const std::string& path, const Replay& replay, std::string& error);
// Whether a replay could be saved at path at all (its folder exists and takes new files),
// asked before a run so that a recording is not lost only after it was played.
bool CanWriteReplayAt(const std::string& path, std::string& error);
bool LoadReplay(const std::string& path, Replay& replay, std::string& error);
