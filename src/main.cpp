// Entry point of Vorpex Box: the command line, the data and per-user folders, the real
// platform devices, the game, and the process frame.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplaySettings.h"
#include "app/VideoExport.h"
#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/Translation.h"
#include "core/GamepadKeyboard.h"
#include "core/Log.h"
#include "core/ReplayShelf.h"
#include "core/Messages.h"
#include "core/Problems.h"
#include "core/UserPaths.h"
#include "core/Version.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/OpenAlSoundDevice.h"
#include "platform/RegularFile.h"
#include "platform/SdlClock.h"
#include "platform/SdlJoystick.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlWindow.h"

namespace {
// Paths on the command line mean the folder the game was started from; the game then
// works from its data folder.
std::string FromStartFolder(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

void ChooseUserFolders() {
    const std::string data = XdgGameFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty()) {
        // The data folder is no place for them: an installed one is read-only and shared.
        TellError(Tr("neither XDG_DATA_HOME nor HOME is set; scores, logs, screenshots and replays are not kept"));
        DropUserDataFiles();
    } else {
        if (!MakeFolders(data)) TellError(TrFormat("cannot create %s; scores and logs will not be kept", {data}));
        SetUserDataFolder(data);
    }
    SetUserConfigFolder(XdgGameFolder("XDG_CONFIG_HOME", ".config"));
    // Saves killed before they finished left their temporary files behind.
    RemoveLeftoverTemporaries(UserDataFile("scores.hs"));
    RemoveLeftoverTemporaries(UserDataFile("scores.hs.bad"));
}

// The player's own pad layouts, when there are any.
std::string PadLayouts(const std::string& path) {
    std::string text, refused;
    if (!path.empty() && ReadRegularFile(path, FileLimit::kSettings, text, refused) == FileRead::Refused)
        ReportProblem(refused + ": the pads known to SDL work without it");
    return text;
}

void OverrideSettings(const CommandLine& line) {
    if (line.width > 0) {
        ConfigFile::Override("GFXConfig", "ScreenWidth", std::to_string(line.width));
        ConfigFile::Override("GFXConfig", "ScreenHeight", std::to_string(line.height));
    }
    if (line.maxFps >= 0) ConfigFile::Override("GFXConfig", "MaxFPS", std::to_string(line.maxFps));
    if (line.fullScreen >= 0) ConfigFile::Override("GFXConfig", "FullScreen", std::to_string(line.fullScreen));
    // A development start goes straight into play, past the logos and menus.
    if (line.stage != 0) ConfigFile::Override("UIConfig", "UseUI", "0");
}
// The replay as a video: drawn in a window that is never shown, its sound mixed without
// speakers.
int WriteVideo(const CommandLine& line, const std::string& path, const Replay& replay) {
    VideoRequest request;
    request.path = path;
    request.shape.width = line.videoWidth;
    request.shape.height = line.videoHeight;
    request.shape.picturesPerSecond = line.videoFps;
    // The whole-program tests compare a picture of the video with the game's own screenshot.
    if (const char* still = std::getenv("VORPEX_VIDEO_SCREENSHOT")) request.screenshotAt = std::atoi(still);
    SdlWindow window(true);
    GlGraphicsDevice graphics;
    SdlClock clock;
    OpenAlSoundDevice sound(OpenAlSoundDevice::Output::Loopback);
    const Platform platform{&window, nullptr, &graphics, &clock, &sound};
    return RunVideoExport(platform, &sound, replay, request);
}
}  // namespace

int main(int argc, char** argv) {
    StartTranslation(FindCatalogueFolder(ExecutablePath()));
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::ShowHelp:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLine::ShowVersion:
        std::printf("vorpexbox %s\n", GameVersion());
        return 0;
    case CommandLine::Fail:
        TellError(line.error + "\n" + Tr("Try 'vorpexbox --help' for the options."));
        return 2;
    case CommandLine::Play:
        break;
    }

    const std::string recordPath = FromStartFolder(line.recordPath);
    const std::string replayPath = FromStartFolder(line.replayPath);
    const std::string videoPath = FromStartFolder(line.videoPath);
    const std::string dataFolder = FindDataFolder(FromStartFolder(line.dataFolder), ExecutablePath(),
                                                  std::filesystem::current_path().string());
    if (dataFolder.empty() || chdir(dataFolder.c_str()) != 0) {
        TellError(line.dataFolder.empty() ? Tr("cannot find the game data; name its folder with --data DIR")
                                          : TrFormat("no game data in %s", {line.dataFolder}));
        return 1;
    }
    std::string error;
    if (!recordPath.empty() && !CanWriteReplayAt(recordPath, error)) {
        TellError(error);
        return 2;
    }
    Replay replay;
    RunSetup setup;
    if (!replayPath.empty()) {
        if (!LoadReplay(replayPath, replay, error)) {
            TellError(error);
            return 1;
        }
        setup.replay = &replay;
    }
    ChooseUserFolders();
    // Before anything that reads data: building the game already reads settings, scores and sounds.
    // A video is often made while the game runs: its log is its own.
    OpenLog(line.videoPath.empty() ? "" : "video");
    OverrideSettings(line);
    ChooseLanguage(ConfigFile("UIConfig").GetString("Language"));

    setup.seed = line.seedGiven ? line.seed : static_cast<uint32_t>(std::time(nullptr));
    setup.startStage = line.stage;
    if (!setup.replay) {
        if (!UserDataFile("last.vxr").empty()) setup.keepReplayAs.push_back(UserDataFile("last.vxr"));
        setup.keepRunAs = LastRunReplayPath();
        setup.recordTo = recordPath;
    }

    // The game reads some settings as it is built: a replay's own stand from here on.
    PinnedSettings pins(replay.settings);
    if (!line.videoPath.empty()) return WriteVideo(line, videoPath, replay);
    SdlWindow window;
    SdlKeyboard keys;
    SdlJoystick pad(PadLayouts(UserConfigFile("gamecontrollerdb.txt")));
    GamepadKeyboard keyboard(keys, pad, LoadGamepadBindings(ConfigFile("INPConfig")));
    GlGraphicsDevice graphics;
    SdlClock clock;
    OpenAlSoundDevice sound;
    Game game(Platform{&window, &keyboard, &graphics, &clock, &sound});
    return RunApplication(game, setup);
}
