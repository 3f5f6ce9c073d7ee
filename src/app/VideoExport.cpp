// The video's clock is the game's: picture p shows the moment (p + 1) / fps seconds into the
// run, blended between the two game frames around it, and the sound up to that moment is
// mixed after it, so N game frames make N / 30 seconds of picture and sound alike.
#include "app/VideoExport.h"
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "app/Application.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayKeyboards.h"
#include "app/ReplayStart.h"
#include "app/ReplayViewer.h"
#include "core/Log.h"
#include "core/Messages.h"
#include "core/Translation.h"
#include "platform/SoundDevice.h"
#include "platform/Window.h"
#include "render/InBetweenFrames.h"
#include "render/RenderScale.h"

namespace {
constexpr int kGameFramesPerSecond = 1000 / FrameClock::kFrameMs;

// "writing FILE: 45 %" on one line that a terminal overwrites; elsewhere (a pipe, a log) a
// line each time the figure changes.
class Progress {
public:
    explicit Progress(const std::string& path) : path(path), terminal(isatty(STDOUT_FILENO) == 1) {}
    void Show(uint64_t done, uint64_t total) {
        const int percent = total ? static_cast<int>(done * 100 / total) : 100;
        if (percent == shown) return;
        shown = percent;
        std::printf("%svorpexbox: %s%s", terminal ? "\r" : "",
                    TrFormat("writing %s: %s %%", {path, std::to_string(percent)}).c_str(), terminal ? "" : "\n");
        std::fflush(stdout);
    }
    void End() {
        if (terminal && shown >= 0) std::printf("\n");
    }

private:
    std::string path;
    bool terminal;
    int shown = -1;
};

// The sound heard up to a frame count of the mix, taken a stretch at a time.
class SoundTrack {
public:
    explicit SoundTrack(MixSource* mix) : mix(mix) {}
    int Rate() const { return mix ? mix->MixRate() : 48000; }
    // A game frame's sound that the video leaves out, mixed all the same so that what is
    // heard later is as it would be.
    void Skip() {
        std::vector<short> unheard(static_cast<size_t>(Rate() / kGameFramesPerSecond) * 2);
        if (mix) mix->Mix(unheard.data(), static_cast<int>(unheard.size() / 2));
    }
    // The video's sound up to `until` frames from its start, as interleaved stereo.
    std::vector<short> Upto(int64_t until) {
        std::vector<short> sound(static_cast<size_t>(until > mixed ? until - mixed : 0) * 2, 0);
        if (mix && !sound.empty()) mix->Mix(sound.data(), static_cast<int>(sound.size() / 2));
        mixed = until > mixed ? until : mixed;
        return sound;
    }

private:
    MixSource* mix;
    int64_t mixed = 0;
};

void Refuse(const std::string& path, const std::string& why) {
    const std::string line = TrFormat("no video written to %s: %s", {path, why});
    TellError(line);
    WriteLog(line);
}
}  // namespace

int ExportVideo(const Platform& platform, MixSource* mix, const Replay& replay, const VideoRequest& request) {
    const VideoShape& shape = request.shape;
    PlaybackClock clock(*platform.clock);
    ReplayKeyboard player(replay);
    Platform devices = platform;
    devices.keyboard = &player;
    devices.clock = &clock;
    Game game(devices);
    BeginPlayback(game, replay);
    // Every picture at full resolution: the video is made without hurry.
    RenderScaleSetting full;
    full.automatic = false;
    game.renderer.SetRenderScale(full);
    GraphicsDevice& device = *platform.graphics;
    const TargetId picture = device.CreateTarget(shape.width, shape.height);
    SoundTrack sound(mix);
    VideoShape made = shape;
    made.soundRate = sound.Rate();
    VideoEncoder encoder;
    std::string error;
    if (!picture) {
        Refuse(request.path, Tr("the graphics device cannot draw off screen"));
        game.Shutdown();
        return ExitCannotStart;
    }
    if (!encoder.Start(request.path, made, error)) {
        Refuse(request.path, error);
        device.ReleaseTarget(picture);
        game.Shutdown();
        return ExitCannotStart;
    }
    device.DrawWindowInto(picture);
    WriteLog("Writing " + request.path + " from the replay");

    const int fps = shape.picturesPerSecond;
    const uint64_t shownFrames = replay.frames > replay.runStart ? replay.frames - replay.runStart : 0;
    const uint64_t totalPictures = shownFrames * static_cast<uint64_t>(fps) / kGameFramesPerSecond;
    Progress progress(request.path);
    InBetweenFrames blend;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    uint64_t frames = 0, pictures = 0;
    bool startAsRecorded = true, stopped = false, written = true;
    while (!player.Finished() && !game.quit && written) {
        if (platform.window->PollEvent() == WindowEvent::Quit) {
            stopped = true;
            break;
        }
        // The run's replay is shown from the run's own first frame; what led up to it is unseen.
        const bool shown = player.Reads() >= replay.runStart;
        if (shown) blend.Remember(game.world, game.renderer.camera, game.effects);
        clock.Skip(FrameClock::kFrameMs);
        game.Update();
        if (replay.IsRun() && player.Reads() == replay.runStart && !AtRunStartAsRecorded(game, replay))
            startAsRecorded = false;
        if (!shown) {
            sound.Skip();
            continue;
        }
        ++frames;
        // The pictures whose moment falls within this game frame, the first one drawn as the
        // frame's own picture and the others as further pictures of it.
        for (bool first = true; (pictures + 1) * kGameFramesPerSecond <= frames * static_cast<uint64_t>(fps); first = false) {
            const double moment = static_cast<double>(pictures + 1) * kGameFramesPerSecond / fps;
            blend.Apply(game.world, game.renderer.camera, game.effects, static_cast<float>(moment - static_cast<double>(frames - 1)));
            game.screenshotAsked = static_cast<int64_t>(pictures) == request.screenshotAt;
            if (first)
                game.Render();
            else
                game.RenderAgain();
            blend.Restore(game.world, game.renderer.camera);
            ++pictures;
            if (!device.ReadFrame(width, height, pixels) || width != shape.width || height != shape.height) {
                error = Tr("the picture drawn off screen could not be read");
                written = false;
                break;
            }
            const int64_t heard = static_cast<int64_t>(pictures) * made.soundRate / fps;
            if (!encoder.Add(std::move(pixels), sound.Upto(heard))) {
                written = false;
                break;
            }
            progress.Show(pictures, totalPictures);
        }
    }
    progress.End();
    device.DrawWindowInto(0);
    device.ReleaseTarget(picture);
    const EndState reached = EndNow(game, player.Reads());
    game.Shutdown();
    std::string finishing;
    written = encoder.Finish(finishing) && written;
    if (error.empty()) error = finishing;
    if (stopped) error = Tr("stopped before the end");
    if (!written || stopped) {
        std::remove(request.path.c_str());
        Refuse(request.path, error);
        return ExitCannotStart;
    }
    const std::string line = TrFormat("video written to %s: %s pictures, %s seconds",
                                      {request.path, std::to_string(pictures), std::to_string(frames / kGameFramesPerSecond)});
    TellNews(line);
    WriteLog(line);
    if (startAsRecorded) return ReportReplay(replay.end, reached);
    const std::string diverged = "Replay diverged: the run did not start as recorded";
    TellError(diverged);
    WriteLog(diverged);
    return ExitReplayDiverged;
}
