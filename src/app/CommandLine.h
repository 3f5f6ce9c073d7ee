// The game's command line: what it asks for, the usage text, and a clear message for
// anything it does not understand (the program then exits with status 2).
#pragma once
#include <string>

struct CommandLine {
    enum Action { Play, ShowHelp, ShowVersion, Fail } action = Play;
    std::string error;          // why parsing failed
    int fullScreen = -1;        // 1 --fullscreen, 0 --window, -1 as the settings say
    int width = 0, height = 0;  // --size WxH; 0 as the settings say
    std::string dataFolder;     // --data DIR
    int stage = 0;              // --stage N; 0 starts at the title
    std::string recordPath;     // --record FILE
    std::string replayPath;     // --replay FILE
    std::string videoPath;      // --video FILE: the replay written as a video
    int videoWidth = 1280, videoHeight = 720;  // --video-size WxH
    int videoFps = 60;          // --video-fps N
    int maxFps = -1;            // --max-fps N; 0 unlimited, -1 as the settings say
    bool seedGiven = false;     // --seed N
    unsigned seed = 0;
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);
std::string UsageText();
