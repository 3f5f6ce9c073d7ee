// Filler entries, the line scrambling of "scores.hs", and loading, saving and inserting.
#include "frontend/HighScores.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include "common/Random.h"
#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/Problems.h"
#include "core/Utf8.h"
#include "platform/RegularFile.h"

const char* const kNewHighScoreName = "%NEWHIGHSCORE%";

namespace {
const char* const kFillerNames[25] = {
    "Punchy",  "Wacko",   "Scooter", "Blocky",      "Boxer",   "Bouncer", "Twister", "Tiny",     "Flash",
    "Shrimp",  "Funky",   "Shadow",  "Speedy",      "Flea",    "Spectre", "Gremlin", "Grasshopper",
    "Piranha", "Skipper", "Spud",    "Bender",      "Springer", "Vorpexr", "Fry",    "Blockster"};
const int kFillerScores[25] = {3000,   5000,   7500,   10000,  12500,   13500,   15000,   25100,   35500,
                               52500,  65200,  78000,  90500,  100000,  165000,  180000,  215000,  350200,
                               500000, 758600, 1000000, 1225000, 1352000, 1500000, 2000000};

// The scramble: text bytes are XORed with kMask; each byte is followed by a check byte. Both
// masks have the high bit set so that scrambled ASCII never contains a line end. Names are
// UTF-8. The mask's own value, which would become 0, is the one byte kept as it is: it is
// what a 0 byte became in older tables, and no name ever held a 0 byte. (Older tables are
// ASCII alone and read as before.)
constexpr uint8_t kMask = 0xA7;
constexpr uint8_t kCheckA = 0x2B;
constexpr uint8_t kCheckB = 0x54;
const std::string kLineFeedMarker = "<<VorpexNewLn>>";      // 15 characters
const std::string kBlankMarker = "<<VorpexBlankChr>>";      // 18 characters
const std::string kPlayerTag = "PlayerScore";
const std::string kSeparator = "%d";

// Its own inverse.
uint8_t Scramble(uint8_t byte) { return byte == kMask ? kMask : byte ^ kMask; }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The decimal number at the start of text (after an optional sign), clamped to int; 0 when
// there are no digits.
int ParseScore(const std::string& text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}  // namespace

uint32_t CalendarSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

const char* FillerName(int index) { return kFillerNames[index % 25]; }

HighScoreEntry FillerEntry(RandomSequence& draws) {
    HighScoreEntry entry;
    entry.name = kFillerNames[draws.Next() % 25];
    entry.score = kFillerScores[draws.Next() % 25];
    return entry;
}

std::string EncodeEntry(const HighScoreEntry& entry, RandomSequence& draws) {
    const std::string plain =
        (entry.playerEntry ? kPlayerTag : std::string()) + entry.name + kSeparator + std::to_string(entry.score);
    std::string line;
    line.reserve(plain.size() * 2);
    for (const char c : plain) {
        const uint8_t s = Scramble(static_cast<uint8_t>(c));
        const uint8_t check = s ^ (draws.Next() % 2 == 0 ? kCheckA : kCheckB);
        line += static_cast<char>(s);
        line += static_cast<char>(check);
    }
    ReplaceAll(line, "\n", kLineFeedMarker);
    return line;
}

bool DecodeEntry(const std::string& line, HighScoreEntry& entry) {
    if (line.size() > kMaxEncodedLine) return false;
    std::string raw = line;
    ReplaceAll(raw, kLineFeedMarker, "\n");
    ReplaceAll(raw, kBlankMarker, " ");
    if (raw.empty() || raw.size() % 2 != 0) return false;
    std::string plain;
    for (size_t i = 0; i < raw.size(); i += 2) {
        const uint8_t s = static_cast<uint8_t>(raw[i]);
        const uint8_t k = static_cast<uint8_t>(raw[i + 1]);
        if (s != (k ^ kCheckA) && s != (k ^ kCheckB)) return false;
        plain += static_cast<char>(Scramble(s));
    }
    HighScoreEntry decoded;
    if (plain.compare(0, kPlayerTag.size(), kPlayerTag) == 0) {
        plain.erase(0, kPlayerTag.size());
        decoded.playerEntry = true;
    }
    // The last separator: a typed name may hold "%d" itself, a score never does.
    const size_t separator = plain.rfind(kSeparator);
    decoded.name = FirstCharacters(plain.substr(0, separator), kMaxNameLength);
    if (separator != std::string::npos) decoded.score = ParseScore(plain.substr(separator + kSeparator.size()));
    entry = decoded;
    return true;
}

HighScoreTable::HighScoreTable(const SecondsClock& clock) {
    RandomSequence draws(clock());
    for (HighScoreEntry& entry : entries) entry = FillerEntry(draws);
    Sort();
}

void HighScoreTable::Load(const std::string& path, const SecondsClock& clock) {
    RandomSequence draws(clock());
    loadedDamaged = false;
    std::string bytes, refused;
    const FileRead read = path.empty() ? FileRead::Missing : ReadRegularFile(path, FileLimit::kText, bytes, refused);
    if (read != FileRead::Read) {
        if (read == FileRead::Refused) ReportProblem(refused + ": the game starts from the default table");
        for (HighScoreEntry& entry : entries) entry = FillerEntry(draws);
        Sort();
        TryInsert(2100500, "Slick", false);
        TryInsert(3125500, "Champ", false);
        TryInsert(4000000, "Vorpex Master", false);
        return;
    }
    size_t at = 0;
    for (HighScoreEntry& entry : entries) {
        // A line longer than any we write is rejected without being decoded.
        const size_t end = std::min(bytes.find('\n', at), bytes.size());
        const bool tooLong = end - at > kMaxEncodedLine;
        if (tooLong || !DecodeEntry(bytes.substr(at, end - at), entry)) {
            entry = FillerEntry(draws);
            loadedDamaged = true;
        }
        at = std::min(end + 1, bytes.size());
    }
    Sort();
    if (loadedDamaged)
        ReportProblem(path + " is damaged: its rejected lines became filler entries; the next save keeps it as " + path +
                      ".bad");
}

bool HighScoreTable::Save(const std::string& path, const SecondsClock& clock) {
    RandomSequence draws(clock());
    std::string contents;
    for (const HighScoreEntry& entry : entries) contents += EncodeEntry(entry, draws) + '\n';
    if (loadedDamaged) {
        // Once only: a later save must not put the good file we wrote over the damaged one.
        KeepCopy(path, path + ".bad");
        loadedDamaged = false;
    }
    saveError.clear();
    saveCause.clear();
    if (ReplaceFileAtomically(path, contents, &saveError)) return true;
    saveCause = path.empty() ? "there is no folder for the player's files" : std::strerror(errno);
    WriteLog("The high scores were not saved: " + saveError);
    return false;
}
bool HighScoreTable::TryInsert(int score, const std::string& name, bool playerEntry) {
    HighScoreEntry& lowest = entries.back();
    if (lowest.score >= score) return false;
    lowest = HighScoreEntry{score, name, playerEntry};
    Sort();
    return true;
}

bool HighScoreTable::HasPlayerEntry() const {
    return std::any_of(entries.begin(), entries.end(), [](const HighScoreEntry& e) { return e.playerEntry; });
}

int HighScoreTable::Find(const std::string& name) const {
    for (int i = 0; i < kHighScoreEntries; ++i)
        if (entries[i].name == name) return i;
    return -1;
}

void HighScoreTable::Sort() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
}
