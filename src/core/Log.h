// The game's two diagnostic files in the player's data folder: "log.txt", open for the whole
// run, and "slowlog.txt", opened and closed for every line. Every line reaches the disk as it
// is written, so a kill or a crash keeps all that came before it; the previous run's log is
// kept as "log.1.txt", and the previous run's slow log as "slowlog.1.txt". Neither ever stops
// the game: a file that cannot be opened receives nothing.
#pragma once
#include <string>

// Keeps the previous log as log.1.txt, starts a new log.txt and writes its first line: the
// build stamp, then the local date and time the log was opened. A program that runs beside
// the game (writing a video) keeps its own log under another name ("video" gives
// "videolog.txt" and "videolog.1.txt") and leaves the game's log and slow log alone.
void OpenLog(const std::string& prefix = "");
// Appends one line. While no log is open the line waits (up to a few hundred of them) and
// is written when the log next opens; CloseLog drops what is still waiting.
void WriteLog(const std::string& text);
void CloseLog();
bool LogIsOpen();
// Counts the CloseLog calls: what is said after a close belongs to the next run.
int LogClosings();
// The build stamp: the build date, five blanks, the build time.
std::string BuildStamp();
// The first line of a log opened at `when` (seconds since the epoch):
// "<build stamp>     run of yyyy-mm-dd hh:mm:ss".
std::string LogHeading(long long when);

// One line of the slow log, which OpenLog starts afresh for each run. A run on a busy machine
// could be slow for every picture: past kSlowLinesPerRun lines the rest are only counted, and
// their number is the last line when the log closes.
constexpr int kSlowLinesPerRun = 200;
void AppendSlowLog(const std::string& text);
