// Start-up order, main loop and exit of the game process.
#include "app/Application.h"
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include "app/Game.h"
#include "app/GamePictures.h"
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "common/Random.h"
#include "core/ConfigFile.h"
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "core/Version.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "rules/Stages.h"

namespace {
// There is no message box on this platform: the error is one line on standard error and in
// the log, naming the cause, so that it survives a terminal, a desktop launcher and a script.
void ReportStartupFailure(const std::string& reason) {
    const std::string text = "Vorpex Box Error! Vorpex Box has encountered an error. Cause: " + reason +
                             ". Please ensure that you are running on an X or Wayland display with OpenGL support.";
    std::fprintf(stderr, "vorpexbox: %s\n", text.c_str());
    WriteLog(text);
    CloseLog();
}

std::string Describe(const EndState& end) {
    char text[128];
    std::snprintf(text, sizeof text, "%" PRIu32 " frames, score %" PRId32 ", world hash %016" PRIx64, end.frames,
                  end.score, end.worldHash);
    return text;
}

// Says whether the playback reached the recorded end.
int ReportReplay(const EndState& recorded, const EndState& played) {
    if (played == recorded) {
        const std::string line = "Replay ended as recorded: " + Describe(played);
        std::printf("%s\n", line.c_str());
        WriteLog(line);
        return ExitNormal;
    }
    const std::string line = "Replay diverged: recorded " + Describe(recorded) + "; played " + Describe(played);
    std::fprintf(stderr, "%s\n", line.c_str());
    WriteLog(line);
    return ExitReplayDiverged;
}

// A setting that is missing or not a number reads as its default.
int SettingOr(const ConfigFile& config, const std::string& key, int fallback) {
    const std::string text = config.GetString(key);
    return text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') ? fallback
                                                                                                 : config.GetInt(key);
}

void KeepReplay(const Replay& replay, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::string error;
        if (!SaveReplay(path, replay, error)) {
            std::fprintf(stderr, "Vorpex Box: %s\n", error.c_str());
            WriteLog("Replay not kept: " + error);
        }
    }
}
}  // namespace

int RunApplication(Game& game, const RunSetup& setup, EndState* end) {
    // The run is decided by the seed, how it starts and the key reads: exactly what a
    // replay keeps.
    Replay recording;
    const Replay& run = setup.replay ? *setup.replay : recording;
    if (!setup.replay) {
        recording.version = GameVersion();
        recording.seed = setup.seed;
        recording.startStage = setup.startStage;
        recording.menus = game.frontEnd.useUI;
    }
    Keyboard* const device = game.platform.keyboard;
    RecordingKeyboard recorder(*device, recording);
    ReplayKeyboard player(run);
    game.platform.keyboard = setup.replay ? static_cast<Keyboard*>(&player) : &recorder;
    game.frontEnd.useUI = run.menus;

    SeedRandom(run.seed);
    OpenLog();

    ConfigFile graphicsConfig("GFXConfig");
    Window& window = *game.platform.window;
    if (!window.Create(graphicsConfig.GetInt("ScreenWidth"), graphicsConfig.GetInt("ScreenHeight"),
                       graphicsConfig.GetInt("FullScreen") != 0, "Vorpex Box", "graphics/IDI_ICON1.png")) {
        ReportStartupFailure(window.LastError());
        game.platform.keyboard = device;
        return ExitNoWindow;
    }

    game.Init();
    if (run.startStage > 1) GoToStage(game.run, *game.stageWorld, run.startStage);  // Init has already started stage 1
    debugOverlay.RegisterStat("Drawn FPS", DebugOverlay::Integer, &game.statistics.pictures.perSecond);
    debugOverlay.RegisterStat("Game FPS", DebugOverlay::Integer, &game.statistics.gameFrames.perSecond);
    debugOverlay.RegisterStat("FPS", DebugOverlay::Integer, &game.statistics.fps);
    debugOverlay.RegisterStat("Boxes", DebugOverlay::Integer, &game.statistics.boxes);
    window.HideCursor();

    // Game frames keep their rhythm; when pictures take long, up to MaxCatchUp game frames
    // run before the next picture, so the game keeps real time and shows fewer pictures.
    game.frameClock.maxCatchUp = std::max(1, SettingOr(graphicsConfig, "MaxCatchUp", 4));
    const bool vsync = SettingOr(graphicsConfig, "VSync", 1) != 0 && window.SetVSync(true);
    if (!vsync) window.SetVSync(false);
    const int refreshRate = window.RefreshRate();
    GamePictures pictures(game, PicturesPerSecond(std::max(0, graphicsConfig.GetInt("MaxFPS")), vsync, refreshRate),
                          refreshRate);
    Clock& clock = *game.platform.clock;

    for (;;) {
        const WindowEvent event = window.PollEvent();
        if (event == WindowEvent::Quit) break;
        if (event == WindowEvent::ScreenModeChanged) WriteLog(window.IsFullScreen() ? "Full screen" : "Window");
        if (pictures.WaitForNext()) {
            pictures.Draw(true);
            continue;
        }
        bool finished = false;
        for (int frames = 0; !finished && (frames == 0 || (frames < game.frameClock.maxCatchUp &&
                                                            game.frameClock.FrameDue(clock)));
             ++frames) {
            pictures.Remember();
            game.Update();
            game.statistics.Refresh(game.frameClock.frameMs, game.BoxesForStatistics());
            game.statistics.gameFrames.Count(game.frameClock.lastTick);
            finished = game.quit || (setup.replay && player.Finished());
        }
        pictures.Draw(false);
        if (finished) break;
    }

    const EndState reached{setup.replay ? player.Reads() : recording.frames, game.run.stats.score, WorldHash(game)};
    if (end) *end = reached;
    int status = ExitNormal;
    if (setup.replay) {
        status = ReportReplay(run.end, reached);
    } else {
        recording.end = reached;
        KeepReplay(recording, setup.keepReplayAs);
    }
    game.Shutdown();
    CloseLog();
    game.platform.keyboard = device;
    return status;
}
