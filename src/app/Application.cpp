// Start-up order, main loop and exit of the game process. A process plays one game after
// another in the one window: the first from the logos, and after every replay watched from
// the Replays list a fresh one that starts back at that list. Each is recorded on its own.
#include "app/Application.h"
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include "app/Game.h"
#include "app/GamePictures.h"
#include "app/Replay.h"
#include "app/ReplayCatalogue.h"
#include "app/ReplayKeyboards.h"
#include "common/Random.h"
#include "core/ConfigFile.h"
#include "core/DebugOverlay.h"
#include "core/KeyCodes.h"
#include "core/Log.h"
#include "core/Messages.h"
#include "core/ReplayShelf.h"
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

// Keeps the run as the last run's replay and in --record's file; false when that file could
// not be written.
bool KeepRun(const Replay& replay, const RunSetup& setup) {
    for (const std::string& path : setup.keepReplayAs) KeepReplay(replay, path);
    return setup.recordTo.empty() || KeepReplay(replay, setup.recordTo);
}

EndState EndNow(const Game& game, uint32_t frames) { return EndState{frames, game.run.stats.score, WorldHash(game)}; }

// What the game's own settings were when the recording began, so that it plays back the same
// way whatever the player changed since.
void NoteStart(const Game& game, Replay& recording) {
    recording.hasStart = true;
    std::copy_n(game.input.actionKeys, ActionCount, recording.actionKeys.begin());
    for (int i = 0; i < kHighScoreEntries; ++i) {
        recording.tableScores[i] = game.frontEnd.highScores.entries[i].score;
        recording.tablePlayerEntries[i] = game.frontEnd.highScores.entries[i].playerEntry;
    }
}

void ApplyStart(Game& game, const Replay& replay) {
    if (!replay.hasStart) return;
    std::copy(replay.actionKeys.begin(), replay.actionKeys.end(), game.input.actionKeys);
    HighScoreTable& table = game.frontEnd.highScores;
    const HighScoreTable own = table;
    for (int i = 0; i < kHighScoreEntries; ++i) {
        HighScoreEntry& entry = table.entries[i];
        entry.score = replay.tableScores[i];
        entry.playerEntry = replay.tablePlayerEntries[i];
        // Names are not recorded; the player's own table usually still has them.
        entry.name = "?";
        for (const HighScoreEntry& known : own.entries)
            if (known.score == entry.score && known.playerEntry == entry.playerEntry) entry.name = known.name;
    }
    game.frontEnd.SyncHighScoresEntry();
}

// The replay of a run that entered the high-score table, as far as it has come, beside the
// table; kept replays whose entries dropped off the table go.
void KeepHighScoreReplay(const Game& game, const Replay& recording, int score) {
    if (ReplayFolder().empty()) return;  // the player's files are not kept at all
    Replay kept = recording;
    kept.end = EndNow(game, recording.frames);
    std::string error;
    if (!MakeFolders(ReplayFolder()) ||
        !SaveReplay(HighScoreReplayPath(score, static_cast<long long>(std::time(nullptr))), kept, error))
        WriteLog("High-score replay not kept: " + (error.empty() ? "cannot create " + ReplayFolder() : error));
    std::set<int> playerScores;
    for (const HighScoreEntry& entry : game.frontEnd.highScores.entries)
        if (entry.playerEntry) playerScores.insert(entry.score);
    PruneReplays(playerScores);
}

// A clock a replay can be hurried through: time skipped on it counts as waited.
class PlaybackClock : public Clock {
public:
    explicit PlaybackClock(Clock& real) : real(real) {}
    uint32_t Ticks() override { return real.Ticks() + skipped; }
    void Sleep(uint32_t ms) override { real.Sleep(ms); }
    void Skip(uint32_t ms) { skipped += ms; }

private:
    Clock& real;
    uint32_t skipped = 0;
};

struct Session {
    bool first = true;       // the process's first game: the command line's start and replay apply
    bool fromList = false;   // began at the Replays list
    uint32_t seed = 0;
    int picturesPerSecond = 30;  // how often pictures are drawn (0: as often as they can be)
    int refreshRate = 0;         // of the screen, for telling slow pictures
    int maxCatchUp = 1;          // game frames run back to back before a late picture
};

// One game from its start to its end (quit, the window closed, a replay chosen to watch, or,
// playing a replay from the command line, the recording run out) and its shutdown.
int RunSession(Game& game, const RunSetup& setup, const Session& session, FrameStatistics& shown, EndState* end) {
    const bool playback = session.first && setup.replay;
    Replay recording;
    const Replay& run = playback ? *setup.replay : recording;
    if (!playback) {
        recording.version = GameVersion();
        recording.seed = session.seed;
        recording.startStage = session.first ? setup.startStage : 0;
        recording.menus = game.frontEnd.useUI;
        recording.fromReplayList = session.fromList;
    }
    Keyboard* const device = game.platform.keyboard;
    RecordingKeyboard recorder(*device, recording);
    ReplayKeyboard player(run);
    game.platform.keyboard = playback ? static_cast<Keyboard*>(&player) : &recorder;
    game.frontEnd.useUI = run.menus;
    game.frontEnd.startAtReplays = run.fromReplayList;
    game.frontEnd.watching = playback;

    SeedRandom(run.seed);
    game.Init();
    if (playback)
        ApplyStart(game, run);
    else
        NoteStart(game, recording);
    if (run.startStage > 1) GoToStage(game.run, *game.stageWorld, run.startStage);  // Init has already started stage 1
    Window& window = *game.platform.window;
    window.HideCursor();

    // Game frames keep their rhythm; when pictures take long, up to maxCatchUp game frames run
    // before the next picture, so the game keeps real time and shows fewer pictures.
    game.frameClock.maxCatchUp = session.maxCatchUp;
    GamePictures pictures(game, session.picturesPerSecond, session.refreshRate);
    Clock& clock = *game.platform.clock;
    bool playedRun = false, listed = false;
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
        for (int frames = 0; !finished && (frames == 0 || (frames < game.frameClock.maxCatchUp &&
                                                            game.frameClock.FrameDue(clock)));
             ++frames) {
            pictures.Remember();
            game.Update();
            // Frames catching up run back to back: timed alone, each would show no time at all.
            game.statistics.Refresh(game.frameClock.lastTick - burstStart, frames + 1, game.BoxesForStatistics());
            game.statistics.gameFrames.Count(game.frameClock.lastTick);
            if (!playback) {
                recording.runScore = std::max(recording.runScore, game.run.stats.score);
                playedRun = playedRun || game.run.runActive;
                if (game.keepReplayScore > 0) KeepHighScoreReplay(game, recording, game.keepReplayScore);
                game.keepReplayScore = 0;
                // The run just played is kept before the list is read, so that it is on it.
                const bool onList = game.frontEnd.state == Replays;
                if (onList && !listed) {
                    if (playedRun) {
                        Replay sofar = recording;
                        sofar.end = EndNow(game, recording.frames);
                        KeepRun(sofar, setup);
                    }
                    game.frontEnd.replays.Open(CatalogueReplays());
                }
                listed = onList;
            }
            finished = game.quit || !game.watchRequest.empty() || (playback && player.Finished());
        }
        pictures.Draw(false);
        shown = game.statistics;
        if (finished) break;
    }

    const EndState reached = EndNow(game, playback ? player.Reads() : recording.frames);
    if (end) *end = reached;
    int status = ExitNormal;
    if (playback) {
        status = ReportReplay(run.end, reached);
    } else if (game.watchRequest.empty() && (playedRun || !session.fromList)) {
        // A game left to watch a replay was kept when the list was read; one that only
        // browsed the lists is not worth a replay in place of the last run's.
        recording.end = reached;
        if (!KeepRun(recording, setup)) status = ExitRecordingLost;
    }
    // While the keyboards above still exist: the input lets go of the one it reads.
    game.Shutdown();
    game.platform.keyboard = device;
    return status;
}

// Plays the replay at path back in a game of its own, steered by the player's keys: Space
// pauses, Right held runs it at four times the speed, Escape ends it, F11 takes a screenshot. False when the window
// was closed meanwhile.
bool Watch(const Platform& platform, const std::string& path, FrameStatistics& shown) {
    Replay replay;
    std::string error;
    if (!LoadReplay(path, replay, error)) {
        WriteLog("Replay not played: " + error);
        return true;
    }
    Keyboard& controls = *platform.keyboard;
    Window& window = *platform.window;
    ReplayKeyboard player(replay);
    PlaybackClock clock(*platform.clock);
    Platform devices = platform;
    devices.keyboard = &player;
    devices.clock = &clock;
    auto viewer = std::make_unique<Game>(devices);
    viewer->frontEnd.useUI = replay.menus;
    viewer->frontEnd.startAtReplays = replay.fromReplayList;
    viewer->frontEnd.watching = true;
    SeedRandom(replay.seed);
    viewer->Init();
    ApplyStart(*viewer, replay);
    if (replay.startStage > 1) GoToStage(viewer->run, *viewer->stageWorld, replay.startStage);
    WriteLog("Watching " + path);

    PlaybackBar& bar = viewer->playback;
    uint8_t keys[256] = {}, before[256] = {};
    bool open = true;
    for (;;) {
        if (window.PollEvent() == WindowEvent::Quit) {
            open = false;
            break;
        }
        if (!controls.ReadState(keys)) std::memset(keys, 0, sizeof keys);
        const bool escape = keys[Key::Escape] && !before[Key::Escape];
        const bool space = keys[Key::Space] && !before[Key::Space];
        viewer->screenshotAsked = keys[Key::F11] && !before[Key::F11];
        std::memcpy(before, keys, sizeof keys);
        if (escape) break;
        if (space && !bar.ended) bar.paused = !bar.paused;
        bar.fast = keys[Key::Right] != 0;
        const int steps = bar.ended || bar.paused ? 0 : bar.fast ? 4 : 1;
        for (int i = 0; i < steps && !player.Finished() && !viewer->quit; ++i) {
            if (i > 0) clock.Skip(33);
            viewer->Update();
        }
        viewer->statistics.Refresh(viewer->frameClock.frameMs, 1, viewer->BoxesForStatistics());
        shown = viewer->statistics;
        if (!bar.ended && (player.Finished() || viewer->quit)) {
            bar.ended = true;
            bar.asRecorded = EndNow(*viewer, player.Reads()) == replay.end;
            WriteLog(bar.asRecorded ? "The replay ended as recorded" : "The replay did not end as recorded");
        }
        bar.progress = replay.frames ? static_cast<float>(player.Reads()) / static_cast<float>(replay.frames) : 1.0f;
        viewer->Render();
        if (steps == 0) platform.clock->Sleep(33);
    }
    viewer->Shutdown();
    // The Escape that ended the playback must not also leave the list the next game opens on.
    for (int wait = 0; wait < 100 && controls.ReadState(keys) && keys[Key::Escape]; ++wait) {
        window.PollEvent();
        platform.clock->Sleep(20);
    }
    return open;
}
}  // namespace

int RunApplication(Game& game, const RunSetup& setup, EndState* end) {
    OpenLog();

    ConfigFile graphicsConfig("GFXConfig");
    Window& window = *game.platform.window;
    if (!window.Create(graphicsConfig.GetInt("ScreenWidth"), graphicsConfig.GetInt("ScreenHeight"),
                       graphicsConfig.GetInt("FullScreen") != 0, "Vorpex Box", "graphics/IDI_ICON1.png")) {
        ReportStartupFailure(window.LastError());
        return ExitNoWindow;
    }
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
    // Games after a watched replay; the caller's game is the first.
    std::unique_ptr<Game> later;
    Game* current = &game;
    int status = ExitNormal;
    for (;;) {
        status = RunSession(*current, setup, session, shown, end);
        const std::string watch = current->watchRequest;
        if (watch.empty() || !Watch(game.platform, watch, shown)) break;
        later.reset();
        later = std::make_unique<Game>(game.platform);
        later->frontEnd.useUI = true;
        current = later.get();
        session.first = false;
        session.fromList = true;
        session.seed = static_cast<uint32_t>(std::time(nullptr));
    }
    CloseLog();
    return status;
}
