// Start-up order, main loop and exit of the game process.
#include "app/Application.h"
#include <cstdio>
#include "core/ConfigFile.h"
#include "core/DebugOverlay.h"
#include "app/Game.h"
#include "core/Log.h"
#include "common/Random.h"
#include "platform/Window.h"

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
}  // namespace

int RunApplication(Game& game, unsigned int randomSeed) {
    SeedRandom(randomSeed);
    OpenLog();

    ConfigFile graphicsConfig("GFXConfig");
    Window& window = *game.platform.window;
    if (!window.Create(graphicsConfig.GetInt("ScreenWidth"), graphicsConfig.GetInt("ScreenHeight"),
                       graphicsConfig.GetInt("FullScreen") != 0, "Vorpex Box", "graphics/IDI_ICON1.png")) {
        ReportStartupFailure(window.LastError());
        return 1;
    }

    game.Init();
    debugOverlay.RegisterStat("FPS", DebugOverlay::Integer, &game.statistics.fps);
    debugOverlay.RegisterStat("Boxes", DebugOverlay::Integer, &game.statistics.boxes);
    window.HideCursor();

    for (;;) {
        if (window.PollEvent() == WindowEvent::Quit) break;
        game.Update();
        game.statistics.Refresh(game.frameClock.frameMs, game.BoxesForStatistics());
        game.Render();
        if (game.quit) break;
    }

    game.Shutdown();
    CloseLog();
    return 0;
}
