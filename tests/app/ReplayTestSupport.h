// Shared by the replay tests: a temporary player data folder (log, replays) for one test,
// and a keyboard that taps Space as a player would.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "app/Game.h"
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

// Plays the menus as a player would, watching the screen: each step taps its key when the
// game is ready for it, and the keys are let go for two reads between steps.
class MenuDriver : public ScriptedKeyboard {
public:
    // The key to hold on this read (0: none yet); sets done when the step is over.
    using Step = std::function<int(const Game& game, bool& done)>;

    bool ReadState(uint8_t state[256]) override {
        keys.fill(0);
        if (rest > 0) {
            --rest;
        } else if (at < steps.size()) {
            bool done = false;
            const int key = steps[at](*game, done);
            if (key) keys[key] = 0x80;
            if (done) {
                ++at;
                rest = 2;
            }
        }
        return ScriptedKeyboard::ReadState(state);
    }
    bool Finished() const { return at == steps.size(); }

    // Steps.
    static bool MenuWaiting(const Game& game) {
        return game.frontEnd.state == MainMenu && game.frontEnd.step == 2 && !game.frontEnd.moving;
    }
    // Moves the title menu to the entry and confirms it.
    static Step Choose(const std::string& entry) {
        return [entry](const Game& game, bool& done) {
            if (!MenuWaiting(game)) return 0;
            done = game.frontEnd.SelectedEntry() == entry;
            return done ? Key::Enter : Key::Down;
        };
    }
    // Chooses Quit on the title menu and answers its question yes.
    static std::vector<Step> QuitGame() {
        return {Choose("Quit"), TapWhen(Key::Enter, [](const Game& game) { return game.frontEnd.quitQuestion.asked; })};
    }
    static Step TapWhen(int key, std::function<bool(const Game&)> ready) {
        return [key, ready](const Game& game, bool& done) { return (done = ready(game)) ? key : 0; };
    }
    // Holds the key for this many reads (or taps it after waiting that long, with hold 1).
    static Step After(int reads, int key, int hold = 1) {
        auto count = std::make_shared<int>(0);
        return [=](const Game&, bool& done) {
            const int n = ++*count;
            done = n >= reads + hold;
            return n > reads ? key : 0;
        };
    }

    const Game* game = nullptr;
    std::vector<Step> steps;

private:
    size_t at = 0;
    int rest = 0;
};
