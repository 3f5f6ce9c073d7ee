// The replays kept beside the high-score table: one file for every run that entered the
// table, in the "replays" folder of the player's data folder, named after the run's score,
// and removed again once no player's entry in the table has that score.
#pragma once
#include <set>
#include <string>
#include <vector>

std::string ReplayFolder();
// The replay of the last run played (from choosing to play to the return to the title), in
// the player's data folder; empty when the player's files are not kept.
std::string LastRunReplayPath();
// Where the replay of a run that entered the table with this score is kept; stamp (the
// calendar time) keeps two runs with one score apart.
std::string HighScoreReplayPath(int score, long long stamp);
// The score in the name of a kept replay; -1 for a file that is not one.
int ScoreOfReplayFile(const std::string& fileName);
// Every kept replay, as paths.
std::vector<std::string> KeptReplayFiles();
// The scores that have a kept replay.
std::set<int> ScoresWithReplays();
// Removes the kept replays whose score no player's entry in the table has any more.
void PruneReplays(const std::set<int>& playerScores);
