// A replay written as a video file: played off screen as fast as the machine allows, every
// picture at the video's own rate (with the pictures between game frames the game draws
// anyway) and the sound mixed as it would be heard, so the video is smooth and whole however
// slow the machine. The game's frames run exactly as in any playback.
#pragma once
#include <string>
#include "platform/Platform.h"
#include "platform/VideoEncoder.h"

struct Replay;
class MixSource;

struct VideoRequest {
    std::string path;  // .mp4 or .webm
    VideoShape shape;
    // For tests: this picture (counted from 0) is also written as the game's own screenshot.
    int screenshotAt = -1;
};

// Plays the replay into the video. platform: a window with a drawing context (it need not
// be shown) and the devices; mix: where the sound device's mix comes back, null for a silent
// video. The replay's settings must be pinned. Says how far it has come on the terminal and
// returns the exit code: that of a replay played to its end (the video is written either
// way), or ExitCannotStart when no video could be written (nothing is left of it then).
int ExportVideo(const Platform& platform, MixSource* mix, const Replay& replay, const VideoRequest& request);
