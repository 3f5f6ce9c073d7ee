// The game's two diagnostic files in the player's data folder: "log.txt", open for the whole
// run and buffered, and "slowlog.txt", opened and closed for every line so each line survives a crash.
// Neither ever stops the game: a file that cannot be opened just receives nothing.
#pragma once
#include <string>

// Creates or truncates log.txt and writes the build stamp line.
void OpenLog();
// Appends one line; does nothing while the log is closed or failed.
void WriteLog(const std::string& text);
void CloseLog();
// The build stamp: the build date, five blanks, the build time.
std::string BuildStamp();

void AppendSlowLog(const std::string& text);
