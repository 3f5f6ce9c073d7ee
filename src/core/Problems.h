// Damaged or unusable data the game carries on without: each problem is said once a run, on
// standard error (the player who started the game from a terminal sees it at once) and in
// the log (which keeps it when nobody was watching). Settings sections are read again at
// every stage, so the same line would otherwise be said over and over.
#pragma once
#include <cstddef>
#include <string>

// Says text unless this run has already said it; a run ends when the log is closed.
void ReportProblem(const std::string& text);

// Reads an optional data file whole (a regular file of at most limit bytes). False when there
// is none or it is refused; the problem is then said, with `otherwise` telling what the game
// does without it, e.g. "the credits screen is empty".
bool ReadDataFile(const std::string& path, size_t limit, std::string& text, const std::string& otherwise);

// Text from a damaged file, made safe to print: no control bytes reach the terminal, and
// only its first 40 characters.
std::string Printable(const std::string& text);
