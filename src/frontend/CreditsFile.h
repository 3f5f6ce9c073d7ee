// The text of the credits roll, "Data/credits.vxc": one roll line per file line.
#pragma once
#include <string>
#include <vector>

constexpr size_t kCreditLineLength = 79;

// Every line of the file in order, cut to 79 characters (a longer line loses its tail
// rather than spilling into a second roll line), carriage returns dropped. Empty lines
// stay; a file ending in a line break gives one more, empty, line. A missing file gives
// no lines.
std::vector<std::string> LoadCredits(const std::string& path = "Data/credits.vxc");

// The lines with their headings ("- Art -", the file's lines that stand between dashes)
// in the language in force, each on the column the file centres it on; the other lines
// (names, and the works and tools that are called by their own names) as they stand.
std::vector<std::string> CreditsInLanguage(const std::vector<std::string>& lines);
