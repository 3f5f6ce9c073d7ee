// Starting the copy that writes the video, and reading its progress lines ("... 45 %").
#include "app/VideoJob.h"
#include <cstdio>
#include <ctime>
#include <filesystem>
#include "app/DataFolder.h"
#include "app/Application.h"
#include "core/Log.h"
#include "core/Translation.h"
#include "core/UserPaths.h"

namespace {
// The copy only gets the processor when the game leaves it some.
constexpr int kWriterNiceness = 10;
// xdg-user-dir is a small script; a machine where it hangs still gets its video.
constexpr int kFolderQueryMs = 2000;
}  // namespace

int ProgressPercent(const std::string& line) {
    const size_t sign = line.rfind('%');
    if (sign == std::string::npos) return -1;
    size_t end = sign;
    while (end > 0 && line[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
    return start < end && end - start <= 3 ? std::stoi(line.substr(start, end - start)) : -1;
}

std::string NewVideoPath() {
    std::error_code error;
    std::string folder = ChildProcess::FirstLineOf({"xdg-user-dir", "VIDEOS"}, kFolderQueryMs);
    const char* home = std::getenv("HOME");
    // Without a videos folder of their own xdg-user-dir names the home folder.
    if (folder.empty() || (home && std::filesystem::equivalent(folder, home, error)) ||
        !std::filesystem::is_directory(folder, error))
        folder.clear();
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(name, sizeof name, "vorpexbox-%Y-%m-%d-%H%M%S.mp4", &local);
    return folder.empty() ? UserDataFile(name) : (std::filesystem::path(folder) / name).string();
}

void VideoJob::StartOrStop(const std::string& replayPath) {
    if (writer.Running()) {
        stopping = true;
        writer.Stop();
        return;
    }
    state = VideoSaving{};
    const std::string path = NewVideoPath();
    const std::vector<std::string> words = {ExecutablePath(), "--data", std::filesystem::current_path().string(),
                                            "--replay", replayPath, "--video", path};
    if (path.empty() || !writer.Start(words, kWriterNiceness)) {
        state.outcome = Tr("The video could not be started");
        WriteLog("No video of " + replayPath + ": the game could not be started to write it");
        return;
    }
    WriteLog("Saving " + replayPath + " as the video " + path);
    stopping = false;
    state.running = true;
    state.file = path;
}

void VideoJob::Poll() {
    if (!state.running) return;
    std::string line;
    while (writer.ReadLine(line)) {
        const int percent = ProgressPercent(line);
        if (percent >= 0) state.percent = percent;
    }
    int status = 0;
    if (writer.Ended(status)) Ended(status);
}

void VideoJob::Ended(int status) {
    state.running = false;
    if (status == ExitNormal) {
        state.outcome = TrFormat("Saved as %s", {state.file});
    } else if (status == ExitReplayDiverged) {
        state.outcome = TrFormat("Saved as %s, but the replay did not end as recorded", {state.file});
    } else {
        // A copy stopped or killed on the way leaves no half-written video.
        std::remove(state.file.c_str());
        state.outcome = stopping ? Tr("The video was stopped") : Tr("The video could not be saved");
    }
    WriteLog(state.outcome);
}
