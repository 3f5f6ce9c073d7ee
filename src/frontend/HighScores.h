// The table of the ten best runs and its file "scores.hs". Each entry is kept as one
// scrambled line, so a hand-edited line is noticed and replaced by an invented one; a
// missing, short or hostile file never stops the game and never reads past its data.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "core/UserPaths.h"
#include "common/Random.h"

struct HighScoreEntry {
    int score = 0;
    std::string name;
    bool playerEntry = false;
};

constexpr int kHighScoreEntries = 10;
// Characters, not bytes: a name in any script holds as many.
constexpr size_t kMaxNameLength = 24;
// A line longer than this cannot be one we wrote; it is rejected without being kept.
constexpr size_t kMaxEncodedLine = 4096;
extern const char* const kNewHighScoreName;

// Seconds of the calendar clock; they seed the file's own draws (check bytes and fillers).
// Tests hand in a fixed clock.
using SecondsClock = std::function<uint32_t()>;
uint32_t CalendarSeconds();

// An invented entry: a random name and a random score from the filler lists.
HighScoreEntry FillerEntry(RandomSequence& draws);
const char* FillerName(int index);

// One entry as a line (without its line end), and back. Decoding fails on a line whose check
// bytes do not match. The check bytes come from the file's draws, never the game's generator,
// so reading and writing scores leaves a run's random draws where they were.
std::string EncodeEntry(const HighScoreEntry& entry, RandomSequence& draws);
bool DecodeEntry(const std::string& line, HighScoreEntry& entry);

class HighScoreTable {
public:
    // Ten filler entries, highest first.
    explicit HighScoreTable(const SecondsClock& clock = CalendarSeconds);

    // From the file, or the three default entries over fillers when it cannot be opened. A
    // file with a rejected line is remembered as damaged.
    void Load(const std::string& path = UserDataFile("scores.hs"), const SecondsClock& clock = CalendarSeconds);
    // Replaces the file atomically: a kill during the save leaves the old table or the new
    // one. A file that loaded damaged is first kept aside as path + ".bad" (a link or a copy;
    // the table itself stays in place until the new one replaces it), so what was left of it
    // can still be recovered. False, with SaveError saying why (and a log line), when the file
    // could not be written: the old file is then untouched and the table stays as it is.
    bool Save(const std::string& path = UserDataFile("scores.hs"), const SecondsClock& clock = CalendarSeconds);
    // Why the last Save failed, in full ("cannot write <file> (No space left on device)") and
    // in a few words for the screen ("No space left on device"); empty after one that succeeded.
    const std::string& SaveError() const { return saveError; }
    const std::string& SaveCause() const { return saveCause; }
    // Replaces the lowest entry when the score beats it; false when it does not.
    bool TryInsert(int score, const std::string& name, bool playerEntry);
    bool HasPlayerEntry() const;
    // Index of the first entry with that name; -1 when there is none.
    int Find(const std::string& name) const;
    void Sort();

    std::array<HighScoreEntry, kHighScoreEntries> entries;

private:
    bool loadedDamaged = false;
    std::string saveError, saveCause;
};
