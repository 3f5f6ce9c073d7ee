// The table of the ten best runs and its file "scores.hs". Each entry is kept as one
// scrambled line, so a hand-edited line is noticed and replaced by an invented one; a
// missing, short or hostile file never stops the game and never reads past its data.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "core/UserPaths.h"

struct HighScoreEntry {
    int score = 0;
    std::string name;
    bool playerEntry = false;
};

constexpr int kHighScoreEntries = 10;
constexpr size_t kMaxNameLength = 24;
// A line longer than this cannot be one we wrote; it is rejected without being kept.
constexpr size_t kMaxEncodedLine = 4096;
extern const char* const kNewHighScoreName;

// Seconds of the calendar clock; the encoder and decoder re-seed the game's generator with
// it. Tests hand in a fixed clock.
using SecondsClock = std::function<uint32_t()>;
uint32_t CalendarSeconds();

// An invented entry: a random name and a random score from the filler lists.
HighScoreEntry FillerEntry();
const char* FillerName(int index);

// One entry as a line (without its line end), and back. Both re-seed the generator from the
// clock first. Decoding fails on a line whose check bytes do not match.
std::string EncodeEntry(const HighScoreEntry& entry, const SecondsClock& clock = CalendarSeconds);
bool DecodeEntry(const std::string& line, HighScoreEntry& entry, const SecondsClock& clock = CalendarSeconds);

class HighScoreTable {
public:
    // Ten filler entries, highest first.
    HighScoreTable();

    // From the file, or the three default entries over fillers when it cannot be opened.
    void Load(const std::string& path = UserDataFile("scores.hs"), const SecondsClock& clock = CalendarSeconds);
    // False when the file could not be written (nothing else happens then).
    bool Save(const std::string& path = UserDataFile("scores.hs"), const SecondsClock& clock = CalendarSeconds) const;
    // Replaces the lowest entry when the score beats it; false when it does not.
    bool TryInsert(int score, const std::string& name, bool playerEntry);
    bool HasPlayerEntry() const;
    // Index of the first entry with that name; -1 when there is none.
    int Find(const std::string& name) const;
    void Sort();

    std::array<HighScoreEntry, kHighScoreEntries> entries;
};
