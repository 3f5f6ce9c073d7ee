// The Replays screen: the kept replays, newest first, each with its date, where it started,
// its length and its score; one the game cannot play (damaged, or from another version) is
// listed with the reason. Choosing a playable one asks the game to play it back; V asks for
// it as a video file, with a bar showing how far that has come.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Input;
class Renderer;
class SoundSystem;

struct ReplayListing {
    std::string path;
    std::string kind;  // "Last run" or "High score"
    std::string date;  // when it was kept, local time
    long long stamp = 0;  // the same, for sorting
    bool playable = false;
    std::string problem;  // why it cannot be played
    int startStage = 0;   // 0: from the title
    uint32_t frames = 0;
    int32_t score = 0;
};

// A replay being saved as a video beside the game, as the screen shows it. Only the
// pictures read it: the game's frames never do.
struct VideoSaving {
    bool running = false;
    int percent = 0;
    std::string file;     // where the video goes
    std::string outcome;  // what came of the last one, once it ended
};

// Frames (30 a second) as minutes and seconds, "12:05".
std::string MinutesSeconds(uint32_t frames);

class ReplaysScreen {
public:
    // SaveVideo: the selected replay is to be saved as a video, or the saving under way stopped.
    enum Outcome { Stay, Leave, Watch, SaveVideo };

    // Newest first.
    void Open(std::vector<ReplayListing> found);
    // One frame of keys. Watch: the selected replay is to be played (never while watching
    // one already, where choosing does nothing); V the same for SaveVideo. Only Escape leaves,
    // whatever the list holds.
    Outcome Update(const Input& input, SoundSystem& sound, bool watching);
    void Draw(Renderer& renderer) const;
    const ReplayListing* Selected() const;

    std::vector<ReplayListing> listings;
    int selected = 0;
    std::string message;
    VideoSaving video;

private:
    void DrawVideoSaving(Renderer& renderer) const;
};
