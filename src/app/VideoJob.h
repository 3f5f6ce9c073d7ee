// A replay saved as a video from the Replays screen: a second copy of the game writes it
// (the command line's --replay FILE --video OUT), beside the game and at a lower priority,
// so that the game stays responsive while the video takes as long as it takes. The video
// goes to the player's videos folder (xdg-user-dir VIDEOS), else the data folder.
#pragma once
#include <string>
#include "frontend/ReplaysScreen.h"
#include "platform/ChildProcess.h"

class VideoJob {
public:
    // Saves the replay at path, or stops the saving under way (whichever replay is named).
    void StartOrStop(const std::string& replayPath);
    // Takes in how far the copy has come and whether it has ended; every pass of the loop.
    void Poll();
    const VideoSaving& State() const { return state; }

private:
    void Ended(int status);

    ChildProcess writer;
    VideoSaving state;
    bool stopping = false;
};

// The figure before the last '%' on a progress line of the copy ("writing x.mp4: 45 %",
// in any language); -1 when there is none.
int ProgressPercent(const std::string& line);

// Where a video made now goes: a new file in the player's videos folder, else in the data
// folder; empty when there is neither.
std::string NewVideoPath();
