// Start-up order, main loop and exit of the game process: one game from the logos to the
// end, recorded whole; a replay watched from the Replays list plays in a game of its own
// and leaves the player's game as it was.
#include "app/Application.h"
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include "app/EssentialData.h"
#include "app/Game.h"
#include "app/GamePictures.h"
#include "app/Replay.h"
#include "app/ReplayCatalogue.h"
#include "app/ReplayKeyboards.h"
#include "app/ReplayRuns.h"
#include "app/ReplaySettings.h"
#include "app/ReplaySoundDevice.h"
#include "app/ReplayStart.h"
#include "app/ReplayViewer.h"
#include "app/VideoExport.h"
#include "app/VideoJob.h"
#include "common/Random.h"
#include "core/ConfigFile.h"
#include "core/Translation.h"
#include "core/DebugOverlay.h"
#include "core/KeyCodes.h"
#include "core/Log.h"
#include "core/Messages.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/SoundDevice.h"
#include "platform/Window.h"
#include "rules/Stages.h"

namespace {
// There is no message box on this platform: the error is one line on standard error and in
// the log, naming the cause, so that it survives a terminal, a desktop launcher and a script.
void ReportStartupFailure(const std::string& text) {
    TellError(text);
    WriteLog(text);
    CloseLog();
}

// A whole-number setting, or fallback when the key is missing or not a number.
int SettingOr(const ConfigFile& config, const std::string& key, int fallback) {
    const std::string text = config.GetString(key);
    return text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') ? fallback
                                                                                                 : config.GetInt(key);
}

std::string Describe(const EndState& end) {
    char text[128];
    std::snprintf(text, sizeof text, "%" PRIu32 " frames, score %" PRId32 ", world hash %016" PRIx64, end.frames,
                  end.score, end.worldHash);
    return text;
}

bool KeepReplay(const Replay& replay, const std::string& path) {
    std::string error;
    if (SaveReplay(path, replay, error)) return true;
    TellError(error);
    WriteLog("Replay not kept: " + error);
    return false;
}

// Keeps the run as the last run's replay and in --record's file; false when that file could
// not be written.
bool KeepRun(const Replay& replay, const RunSetup& setup) {
    for (const std::string& path : setup.keepReplayAs) KeepReplay(replay, path);
    return setup.recordTo.empty() || KeepReplay(replay, setup.recordTo);
}
}  // namespace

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

namespace {
struct Session {
    uint32_t seed = 0;
    int picturesPerSecond = 30;  // how often pictures are drawn (0: as often as they can be)
    int refreshRate = 0;         // of the screen, for telling slow pictures
    int maxCatchUp = 1;          // game frames run back to back before a late picture
};

// Plays the replay at path in a game of its own while the player's game waits at the Replays
// list, and hands back to it as it was: its generator, its settings and its song. player: the
// player's own devices. False when the window was closed meanwhile.
bool Watch(Game& waiting, const Platform& player, const std::string& path, FrameStatistics& shown) {
    Replay replay;
    std::string error;
    if (!LoadReplay(path, replay, error)) {
        WriteLog("Replay not played: " + error);
        return true;
    }
    const uint32_t random = RandomState();
    SoundDevice* const sound = player.sound;
    const int song = waiting.sound.channel;
    const bool songPaused = sound && song >= 0 && sound->GetPaused(song);
    if (sound && song >= 0) sound->SetPaused(song, true);
    bool open = true;
    {
        PinnedSettings pins(replay.settings);
        std::unique_ptr<ReplaySoundDevice> shared;
        Platform devices = player;
        if (sound) {
            shared = std::make_unique<ReplaySoundDevice>(*sound, waiting.sound.ready);
            devices.sound = shared.get();
        }
        WriteLog("Watching " + path);
        ReplayViewer viewer(devices, replay);
        open = !viewer.Closed() && viewer.Run(shown);
    }
    SeedRandom(random);
    if (sound && song >= 0) sound->SetPaused(song, songPaused);
    waiting.frameClock.Start(*player.clock);
    // The Escape that ended the playback must not also leave the list.
    uint8_t keys[256];
    for (int wait = 0; open && wait < 100 && player.keyboard->ReadState(keys) && keys[Key::Escape]; ++wait) {
        open = player.window->PollEvent() != WindowEvent::Quit;
        player.clock->Sleep(20);
    }
    return open;
}

// A run's replay is shown from its stage intro: the key reads that led up to the run are
// played at once, unseen, on a clock hurried past each frame's wait.
void RunLeadIn(Game& game, const ReplayKeyboard& player, const Replay& run) {
    Clock* const real = game.platform.clock;
    PlaybackClock hurried(*real);
    game.platform.clock = &hurried;
    while (player.Reads() < run.runStart && !game.quit) {
        hurried.Skip(FrameClock::kFrameMs);
        game.Update();
    }
    game.platform.clock = real;
    game.frameClock.Start(*real);
    AtRunStartAsRecorded(game, run);
}

// The game from its start to its end (quit, the window closed, or, playing a replay from
// the command line, the recording run out) and its shutdown. Replays chosen from the list
// are watched meanwhile, each in a game of its own.
int RunGame(Game& game, const RunSetup& setup, const Session& session, FrameStatistics& shown, EndState* end) {
    const bool playback = setup.replay != nullptr;
    Replay recording;
    const Replay& run = playback ? *setup.replay : recording;
    Keyboard* const device = game.platform.keyboard;
    RecordingKeyboard recorder(*device, recording);
    ReplayKeyboard player(run);
    game.platform.keyboard = playback ? static_cast<Keyboard*>(&player) : &recorder;
    if (playback) {
        BeginPlayback(game, run);
        if (run.IsRun()) RunLeadIn(game, player, run);
    } else {
        SeedRandom(session.seed);
        game.Init();
        NoteStart(game, recording, session.seed, setup.startStage);
        if (setup.startStage > 1) GoToStage(game.run, *game.stageWorld, setup.startStage);  // Init started stage 1
    }
    Window& window = *game.platform.window;
    window.HideCursor();
    Platform own = game.platform;
    own.keyboard = device;

    // Game frames keep their rhythm; when pictures take long, up to maxCatchUp game frames run
    // before the next picture, so the game keeps real time and shows fewer pictures.
    game.frameClock.maxCatchUp = session.maxCatchUp;
    GamePictures pictures(game, session.picturesPerSecond, session.refreshRate);
    Clock& clock = *game.platform.clock;
    bool playedRun = false, listed = false, watched = false, closed = false;
    RunReplays runs(setup.keepRunAs);
    VideoJob videos;
    for (;;) {
        const WindowEvent event = window.PollEvent();
        if (event == WindowEvent::Quit) break;
        if (event == WindowEvent::ScreenModeChanged) WriteLog(window.IsFullScreen() ? "Full screen" : "Window");
        if (pictures.WaitForNext()) {
            pictures.Draw(true);
            shown = game.statistics;
            continue;
        }
        bool finished = false;
        const uint32_t burstStart = game.frameClock.lastTick;
        for (int frames = 0; !finished && game.watchRequest.empty() &&
                             (frames == 0 || (frames < game.frameClock.maxCatchUp && game.frameClock.FrameDue(clock)));
             ++frames) {
            pictures.Remember();
            game.Update();
            // Frames catching up run back to back: timed alone, each would show no time at all.
            game.statistics.Refresh(game.frameClock.lastTick - burstStart, frames + 1, game.BoxesForStatistics());
            game.statistics.gameFrames.Count(game.frameClock.lastTick);
            if (!playback) {
                recording.runScore = std::max(recording.runScore, game.run.stats.score);
                playedRun = playedRun || game.run.runActive;
                runs.AfterFrame(game, recording);
                // The list reads the player's folder: the run just played is on it.
                const bool onList = game.frontEnd.state == Replays;
                if (onList && !listed) game.frontEnd.replays.Open(CatalogueReplays());
                listed = onList;
            }
            finished = game.quit || (playback && player.Finished());
        }
        if (!game.watchRequest.empty()) {
            const std::string path = game.watchRequest;
            game.watchRequest.clear();
            // Played back, the game goes on at the list as it did after the replay was watched.
            if (!playback) {
                watched = true;
                closed = !Watch(game, own, path, shown);
            }
        }
        if (closed) break;
        if (!game.videoRequest.empty()) {
            // Played back, the request was the recorded player's: the video is not made again.
            if (!playback) videos.StartOrStop(game.videoRequest);
            game.videoRequest.clear();
        }
        videos.Poll();
        game.frontEnd.replays.video = videos.State();
        if (pictures.FramePictureDue()) {
            pictures.Draw(false);
            shown = game.statistics;
        }
        if (finished) break;
    }

    const EndState reached = EndNow(game, playback ? player.Reads() : recording.frames);
    if (end) *end = reached;
    int status = ExitNormal;
    if (playback) {
        status = ReportReplay(run.end, reached);
    } else {
        runs.AtEnd(game, recording);
    }
    if (!playback && (playedRun || !watched)) {
        // A game that only watched replays is not worth a replay in place of the last run's.
        recording.end = reached;
        if (!KeepRun(recording, setup)) status = ExitRecordingLost;
    }
    // While the keyboards above still exist: the input lets go of the one it reads.
    game.Shutdown();
    game.platform.keyboard = device;
    return status;
}
}  // namespace

namespace {
// Opens the log, checks the data the game cannot do without and opens the window; false,
// having said why, when the game cannot start.
bool Start(Window& window, const ConfigFile& graphicsConfig) {
    // The program opens the log before it builds the game, so that nothing said meanwhile is lost.
    if (!LogIsOpen()) OpenLog();

    const std::string missing = EssentialDataProblem();
    if (!missing.empty()) {
        ReportStartupFailure(TrFormat("Vorpex Box Error! Vorpex Box has encountered an error. Cause: %s. Please "
                                      "restore the file from the game's package or reinstall the game.",
                                      {missing}));
        return false;
    }
    if (!window.Create(graphicsConfig.GetInt("ScreenWidth"), graphicsConfig.GetInt("ScreenHeight"),
                       graphicsConfig.GetInt("FullScreen") != 0, "Vorpex Box", "graphics/IDI_ICON1.png")) {
        ReportStartupFailure(TrFormat("Vorpex Box Error! Vorpex Box has encountered an error. Cause: %s. Please "
                                      "ensure that you are running on an X or Wayland display with OpenGL support.",
                                      {window.LastError()}));
        return false;
    }
    return true;
}
}  // namespace

int RunVideoExport(const Platform& platform, MixSource* mix, const Replay& replay, const VideoRequest& request) {
    if (!Start(*platform.window, ConfigFile("GFXConfig"))) return ExitCannotStart;
    const int status = ExportVideo(platform, mix, replay, request);
    CloseLog();
    return status;
}

int RunApplication(Game& game, const RunSetup& setup, EndState* end) {
    ConfigFile graphicsConfig("GFXConfig");
    Window& window = *game.platform.window;
    if (!Start(window, graphicsConfig)) return ExitCannotStart;
    // The overlay reads the figures of whichever game runs.
    static FrameStatistics shown;
    debugOverlay.RegisterStat("Drawn FPS", DebugOverlay::Integer, &shown.pictures.perSecond);
    debugOverlay.RegisterStat("Game FPS", DebugOverlay::Integer, &shown.gameFrames.perSecond);
    debugOverlay.RegisterStat("FPS", DebugOverlay::Integer, &shown.fps);
    debugOverlay.RegisterStat("Boxes", DebugOverlay::Integer, &shown.boxes);
    debugOverlay.RegisterStat("Render scale", DebugOverlay::Integer, &shown.renderScale);

    Session session;
    session.seed = setup.seed;
    session.maxCatchUp = std::max(1, SettingOr(graphicsConfig, "MaxCatchUp", 4));
    const bool vsync = SettingOr(graphicsConfig, "VSync", 1) != 0 && window.SetVSync(true);
    if (!vsync) window.SetVSync(false);
    session.refreshRate = window.RefreshRate();
    session.picturesPerSecond =
        PicturesPerSecond(std::max(0, graphicsConfig.GetInt("MaxFPS")), vsync, session.refreshRate);
    const int status = RunGame(game, setup, session, shown, end);
    CloseLog();
    return status;
}
