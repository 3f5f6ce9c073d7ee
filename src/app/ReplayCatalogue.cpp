// Each file is loaded whole; a recorded run is small (a few bytes a frame), and the list is
// read only when the screen opens.
#include "app/ReplayCatalogue.h"
#include <sys/stat.h>
#include <ctime>
#include "app/Replay.h"
#include "core/ReplayShelf.h"
#include "core/Translation.h"
#include "core/UserPaths.h"

ReplayListing DescribeReplay(const std::string& path, const std::string& kind) {
    ReplayListing listing;
    listing.path = path;
    listing.kind = kind;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        listing.stamp = static_cast<long long>(info.st_mtime);
        const std::time_t when = info.st_mtime;
        std::tm local{};
        localtime_r(&when, &local);
        char text[32];
        // TRANSLATORS: when a replay was kept, as the language writes a date and time (the
        // letters after % are strftime's); keep it as short as this.
        // xgettext:no-c-format
        std::strftime(text, sizeof text, Tr("%Y-%m-%d %H:%M"), &local);
        listing.date = text;
    }
    Replay replay;
    std::string error;
    listing.playable = LoadReplay(path, replay, error);
    if (!listing.playable) {
        // The message names the file; the list shows it already.
        const size_t at = error.find(path);
        listing.problem = at == 0 ? error.substr(path.size() + 1) : error;
        return listing;
    }
    // A run's replay is shown from the run's start.
    listing.startStage = replay.IsRun() ? replay.runStage : replay.startStage;
    listing.frames = replay.frames - replay.runStart;
    listing.score = replay.hasStart ? replay.runScore : replay.end.score;
    return listing;
}

std::vector<ReplayListing> CatalogueReplays() {
    std::vector<ReplayListing> found;
    const std::string last = LastRunReplayPath();
    struct stat info;
    if (stat(last.c_str(), &info) == 0) found.push_back(DescribeReplay(last, N_("Last run")));
    for (const std::string& path : KeptReplayFiles()) found.push_back(DescribeReplay(path, N_("High score")));
    return found;
}
