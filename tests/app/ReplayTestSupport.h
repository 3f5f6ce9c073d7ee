// Shared by the replay tests: a temporary player data folder (log, replays) for one test,
// and a keyboard that taps Space as a player would.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "app/Replay.h"
#include "core/KeyCodes.h"
#include "core/Version.h"
#include "core/UserPaths.h"
#include "platform/HeadlessPlatform.h"

struct TempUserFolder {
    TempUserFolder() {
        char pattern[] = "/tmp/vorpex-replay-XXXXXX";
        path = mkdtemp(pattern);
        SetUserDataFolder(path);
    }
    ~TempUserFolder() {
        SetUserDataFolder("");
        std::filesystem::remove_all(path);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string Read(const std::string& name) const {
        std::ifstream file(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string path;
};

// Space goes down on every other read, as a player tapping it.
class TappingKeyboard : public ScriptedKeyboard {
public:
    bool ReadState(uint8_t state[256]) override {
        keys[Key::Space] = ++reads % 2 ? 0x80 : 0;
        return ScriptedKeyboard::ReadState(state);
    }
    int reads = 0;
};

// A device that takes 100 ms of the manual clock for every picture it shows.
class SlowDevice : public RecordingGraphicsDevice {
public:
    explicit SlowDevice(ManualClock& clock) : clock(clock) {}
    void Present() override {
        RecordingGraphicsDevice::Present();
        clock.Advance(100);
    }
    ManualClock& clock;
};

// A replay of this version with no key reads yet, recorded without the menus.
inline Replay EmptyReplay(uint32_t seed, int startStage) {
    Replay replay;
    replay.version = GameVersion();
    replay.seed = seed;
    replay.startStage = startStage;
    replay.menus = false;
    return replay;
}
