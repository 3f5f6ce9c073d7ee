// Kept replays are found by their names alone ("score-<score>-<stamp>.vxr"), so the
// high-score file stays as it is and a replay lost or removed by hand only loses its mark.
#include "core/ReplayShelf.h"
#include <cstdio>
#include <filesystem>
#include "core/UserPaths.h"

// Builds replay paths and reads the score back out of file names. Listing, collecting scores and
// pruning all rest on that parser, so the name HighScoreReplayPath builds and the pattern in
// ScoreOfReplayFile must change together.
std::string ReplayFolder() { return UserDataFile("replays"); }

std::string LastRunReplayPath() { return UserDataFile("lastrun.vxr"); }

std::string HighScoreReplayPath(int score, long long stamp) {
    return ReplayFolder() + "/score-" + std::to_string(score) + "-" + std::to_string(stamp) + ".vxr";
}

int ScoreOfReplayFile(const std::string& fileName) {
    int score = -1;
    long long stamp = 0;
    char end[8] = {};
    // The last field holds up to seven characters, so a longer ending is noticed:
    // "score-500-17.vxr.bak" leaves ".vxr.ba" and gives -1.
    if (std::sscanf(fileName.c_str(), "score-%d-%lld%7s", &score, &stamp, end) != 3) return -1;
    return std::string(end) == ".vxr" && score >= 0 ? score : -1;
}

std::vector<std::string> KeptReplayFiles() {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(ReplayFolder(), error))
        if (entry.is_regular_file(error) && ScoreOfReplayFile(entry.path().filename().string()) >= 0)
            files.push_back(entry.path().string());
    return files;
}

std::set<int> ScoresWithReplays() {
    std::set<int> scores;
    for (const std::string& path : KeptReplayFiles())
        scores.insert(ScoreOfReplayFile(std::filesystem::path(path).filename().string()));
    return scores;
}

void PruneReplays(const std::set<int>& playerScores) {
    // The list is complete before the first removal, so the folder is not changed while it is
    // being read.
    for (const std::string& path : KeptReplayFiles())
        if (!playerScores.count(ScoreOfReplayFile(std::filesystem::path(path).filename().string())))
            std::remove(path.c_str());
}
