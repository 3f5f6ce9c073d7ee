// What the screens around play act on: the keys, the world and cast they dress, the run they
// hand over to and take back from, sound and the renderer's blend, and the few acts of the
// game object itself behind FrontEndHost. The game builds one for every call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "frontend/StageIntro.h"
#include "rules/StageRun.h"

class Cast;
class Input;
class Renderer;
class SoundSystem;
class StageWorld;
class World;

class FrontEndHost {
public:
    virtual ~FrontEndHost() = default;
    // Assembles the player anew in the arena for the run's stage.
    virtual void PlacePlayer() = 0;
    // The 3-D world is drawn from now on.
    virtual void ShowWorld() = 0;
    // A flash the world started this frame is not shown.
    virtual void CancelFlash() = 0;
    // The process ends after this frame.
    virtual void Quit() = 0;
    // Full screen, or a window of the given size; the picture follows. False when the
    // display refused, and the screen is then as it was.
    virtual bool SetScreen(bool fullScreen, int width, int height) = 0;
    virtual bool IsFullScreen() const = 0;
    // Full-screen flashes and shaking lettering soften to gentle fades from now on, or not.
    virtual void SetReduceFlashing(bool on) = 0;
    // The desktop's usable size; 0x0 when unknown.
    virtual void DesktopSize(int& width, int& height) const = 0;
    // The keys the actions answer to from now on, for the keyboard and for the pad alike.
    virtual void BindKeys(const uint8_t* actionKeys) = 0;
    // The kept replays, as found now.
    virtual std::vector<struct ReplayListing> ListReplays() const = 0;
    // Ends this game after the frame and plays the replay at path back in its place.
    virtual void WatchReplay(const std::string& path) = 0;
    // Saves the replay at path as a video beside the game, or stops the saving under way.
    virtual void SaveReplayAsVideo(const std::string& path) = 0;
    // The run just ended entered the high-score table with this score: its replay so far is
    // kept beside the table after this frame.
    virtual void KeepHighScoreReplay(int score) = 0;
};

struct FrontEndContext {
    const Input& input;
    World& world;
    Cast& cast;
    SoundSystem& sound;
    Renderer& renderer;
    StageRun& run;
    StageIntro& intro;
    StageWorld& stageWorld;
    FrontEndHost& host;
};
