// Start-up order, main loop and exit of the game process.
#include "app/Application.h"
#include <cinttypes>
#include <cstdio>
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "common/Random.h"
#include "core/ConfigFile.h"
#include "core/DebugOverlay.h"
#include "core/Log.h"
#include "core/Messages.h"
#include "core/Version.h"
#include "platform/Window.h"
#include "rules/Stages.h"

namespace {
// There is no message box on this platform: the error goes to standard error and the log.
void ReportStartupFailure(const std::string& reason) {
    const std::string text =
        "Vorpex Box has encountered an error.  Please ensure that you are running on an X display "
        "with OpenGL support.  (" + reason + ")";
    std::fprintf(stderr, "Vorpex Box Error!\n%s\n", text.c_str());
    WriteLog("Vorpex Box Error!");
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
        TellNews(line);
        WriteLog(line);
        return ExitNormal;
    }
    const std::string line = "Replay diverged: recorded " + Describe(recorded) + "; played " + Describe(played);
    TellError(line);
    WriteLog(line);
    return ExitReplayDiverged;
}

bool KeepReplay(const Replay& replay, const std::string& path) {
    std::string error;
    if (SaveReplay(path, replay, error)) return true;
    TellError(error);
    WriteLog("Replay not kept: " + error);
    return false;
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
    debugOverlay.RegisterStat("FPS", DebugOverlay::Integer, &game.statistics.fps);
    debugOverlay.RegisterStat("Boxes", DebugOverlay::Integer, &game.statistics.boxes);
    window.HideCursor();

    for (;;) {
        const WindowEvent event = window.PollEvent();
        if (event == WindowEvent::Quit) break;
        if (event == WindowEvent::ScreenModeChanged) WriteLog(window.IsFullScreen() ? "Full screen" : "Window");
        game.Update();
        game.statistics.Refresh(game.frameClock.frameMs, game.BoxesForStatistics());
        game.Render();
        if (game.quit || (setup.replay && player.Finished())) break;
    }

    const EndState reached{setup.replay ? player.Reads() : recording.frames, game.run.stats.score, WorldHash(game)};
    if (end) *end = reached;
    int status = ExitNormal;
    if (setup.replay) {
        status = ReportReplay(run.end, reached);
    } else {
        recording.end = reached;
        for (const std::string& path : setup.keepReplayAs) KeepReplay(recording, path);
        if (!setup.recordTo.empty() && !KeepReplay(recording, setup.recordTo)) status = ExitRecordingLost;
    }
    game.Shutdown();
    CloseLog();
    game.platform.keyboard = device;
    return status;
}
