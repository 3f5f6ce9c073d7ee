// The replay file: magic, version, start, key reads, end, checksum.
#include "app/Replay.h"
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include "core/AtomicFile.h"
#include "core/Version.h"
#include "platform/RegularFile.h"

namespace {
// Packs a recording into one byte buffer for the disk and unpacks it again for playback. Key
// states become variable-length reads while recording, and ReplayCursor expands them in the same
// order. SaveReplay and LoadReplay walk the same sequence of fields, so a change to one needs the
// matching change in the other and in the size constants. Loading checks the lengths, the checksum
// and every key read before it hands the replay over, and the cursor relies on that because it
// reads without bounds checks.
constexpr char kMagic[8] = {'V', 'X', 'R', 'E', 'P', 'L', 'A', 'Y'};
// The first byte of a key read: up to 0xFD it is the number of key codes that follow, so these two
// values are free to mark the other forms.
constexpr uint8_t kBitmap = 0xFE, kFailedRead = 0xFF;
// Bits of the start byte.
constexpr uint8_t kMenus = 1, kFromReplayList = 2, kHasStart = 4, kHasSettings = 8, kIsRun = 16;
// The end state, then the start block when there is one.
constexpr size_t kEndBytes = 4 + 4 + 8;
// The run's score, the action keys, then ten table rows of a four-byte score and a one-byte player
// flag.
constexpr size_t kStartBytes = 4 + ActionCount + 10 * 5;
// Start frame, random state and stage, then six camera floats: 36 bytes.
constexpr size_t kRunBytes = 4 + 4 + 4 + 6 * 4;
// No section, key or value of a settings line is longer than a line may be.
constexpr size_t kLongestSetting = 255;

// Multiplication wraps at 64 bits, and each step depends on the one before, so the order of the
// bytes counts too. Changing either constant makes replays already saved fail to load.
uint64_t Checksum(const std::vector<uint8_t>& bytes, size_t length) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Lowest byte first whatever the machine's own order: 0x1234 in four bytes becomes 34 12 00 00.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Bounds-checked reading; any read past the end marks the reader as cut short.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    // Once set it stays set, so a caller may read several fields and test it once afterwards.
    bool short_ = false;

    uint64_t Get(int count) {
        if (at + count > bytes.size()) {
            short_ = true;
            // Moving to the end makes the following reads fail as well, instead of picking up
            // bytes from the middle of a field.
            at = bytes.size();
            return 0;
        }
        uint64_t value = 0;
        // Widened before the shift, since the eighth byte moves up by 56 bits.
        for (int i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
        at += count;
        return value;
    }
    // One length byte, then that many characters. If the length itself is cut off, Get returns 0
    // and the text comes back empty with short_ already set.
    std::string GetText() {
        const size_t length = Get(1);
        if (at + length > bytes.size()) {
            short_ = true;
            at = bytes.size();
            return {};
        }
        std::string text(bytes.begin() + at, bytes.begin() + at + length);
        at += length;
        return text;
    }
};

// A version is a digit followed by letters, digits and . + ~ - only: whatever else the field
// holds is damage, and must not reach a terminal (escape codes).
bool LooksLikeVersion(const std::string& text) {
    // The cast keeps bytes from 0x80 up from arriving as negative numbers, which isdigit does not
    // accept.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '~' || c == '-';
    });
}

// A message line stays readable even for a version field of 255 characters.
std::string ShownVersion(const std::string& version) {
    constexpr size_t kLongestShown = 40;
    // A longer version shows its first 37 characters and three dots, 40 in all.
    return version.size() <= kLongestShown ? version : version.substr(0, kLongestShown - 3) + "...";
}

// Copies the bit pattern, so a camera value comes back exactly, with no rounding through text.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    // The length has to fit in one byte: 256 characters would be stored as length 0, and the
    // reader would take the text for the next fields.
    const std::string kept = text.substr(0, kLongestSetting);
    out.push_back(static_cast<uint8_t>(kept.size()));
    out.insert(out.end(), kept.begin(), kept.end());
}

void PutSettings(std::vector<uint8_t>& out, const ConfigFile::Pins& settings) {
    // The file holds one flat list, so the count is the sum over all sections. A section without
    // entries adds nothing and is not kept.
    size_t count = 0;
    for (const auto& section : settings) count += section.second.size();
    Put(out, count, 4);
    for (const auto& [section, entries] : settings)
        for (const auto& [key, value] : entries) {
            // The section is repeated for each entry, which lets the reader rebuild the nesting
            // without a section header.
            PutText(out, section);
            PutText(out, key);
            PutText(out, value);
        }
}

// Steps over one key read at offset; false when it runs past the end.
bool SkipRead(const std::vector<uint8_t>& keys, size_t& offset) {
    if (offset >= keys.size()) return false;
    const uint8_t head = keys[offset++];
    // Must match what AddFrame writes: a head of 3 is followed by 3 codes, the bitmap by 32 bytes,
    // a failed read by nothing.
    const size_t body = head == kFailedRead ? 0 : head == kBitmap ? 32 : head;
    if (offset + body > keys.size()) return false;
    offset += body;
    return true;
}
}  // namespace

// Keeps just whether each key is down, not its value; playback gives 0x80 for a held key. With
// codes 30 and 57 held the read is the three bytes 2, 30, 57, and with none held it is a single 0.
void Replay::AddFrame(const uint8_t state[256]) {
    uint8_t held[256];
    int count = 0;
    for (int code = 0; code < 256; ++code)
        if (state[code]) held[count++] = static_cast<uint8_t>(code);
    // From 254 held keys on, the count would collide with the marker bytes, so the bitmap takes
    // over.
    if (count < kBitmap) {
        keys.push_back(static_cast<uint8_t>(count));
        keys.insert(keys.end(), held, held + count);
    } else {
        keys.push_back(kBitmap);
        for (int byte = 0; byte < 32; ++byte) {
            uint8_t bits = 0;
            // Code 57 lands in byte 7, bit 1, as 57 = 7 * 8 + 1; ReplayCursor::Next takes it apart
            // the same way.
            for (int bit = 0; bit < 8; ++bit) bits |= (state[byte * 8 + bit] ? 1 : 0) << bit;
            keys.push_back(bits);
        }
    }
    // Failed reads count as well, because LoadReplay expects exactly this many reads in the keys.
    ++frames;
}

void Replay::AddFailedRead() {
    keys.push_back(kFailedRead);
    ++frames;
}

// Plays back one read. False stands for a read that failed while recording, and state is then left
// as the caller had it. Past the end it reports success with all keys up.
bool ReplayCursor::Next(uint8_t state[256]) {
    if (AtEnd()) {
        std::memset(state, 0, 256);
        return true;
    }
    ++read;
    const uint8_t head = replay.keys[offset++];
    if (head == kFailedRead) return false;
    std::memset(state, 0, 256);
    if (head == kBitmap) {
        for (int code = 0; code < 256; ++code)
            if (replay.keys[offset + code / 8] & (1 << (code % 8))) state[code] = 0x80;
        offset += 32;
    } else {
        // A code is one byte, so it cannot point outside the 256 entries.
        for (int i = 0; i < head; ++i) state[replay.keys[offset++]] = 0x80;
    }
    return true;
}

// Builds the whole file in memory before touching the disk; error is set only when the write
// fails.
bool SaveReplay(const std::string& path, const Replay& replay, std::string& error) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    const std::string version = replay.version.substr(0, 255);
    out.push_back(static_cast<uint8_t>(version.size()));
    out.insert(out.end(), version.begin(), version.end());
    Put(out, replay.seed, 4);
    Put(out, static_cast<uint32_t>(replay.startStage), 4);
    // These bits tell the loader which optional blocks follow, so each must agree with the
    // condition that writes its block below.
    Put(out, (replay.menus ? kMenus : 0) | (replay.fromReplayList ? kFromReplayList : 0) |
               (replay.hasStart ? kHasStart : 0) | (replay.hasSettings ? kHasSettings : 0) |
               (replay.IsRun() ? kIsRun : 0), 1);
    Put(out, replay.frames, 4);
    Put(out, replay.keys.size(), 4);
    out.insert(out.end(), replay.keys.begin(), replay.keys.end());
    Put(out, replay.end.frames, 4);
    Put(out, static_cast<uint32_t>(replay.end.score), 4);
    Put(out, replay.end.worldHash, 8);
    if (replay.hasStart) {
        Put(out, static_cast<uint32_t>(replay.runScore), 4);
        out.insert(out.end(), replay.actionKeys.begin(), replay.actionKeys.end());
        for (size_t i = 0; i < replay.tableScores.size(); ++i) {
            Put(out, static_cast<uint32_t>(replay.tableScores[i]), 4);
            Put(out, replay.tablePlayerEntries[i] ? 1 : 0, 1);
        }
    }
    if (replay.hasSettings) PutSettings(out, replay.settings);
    if (replay.IsRun()) {
        Put(out, replay.runStart, 4);
        Put(out, replay.runRandom, 4);
        Put(out, static_cast<uint32_t>(replay.runStage), 4);
        for (float value : replay.runCamera) Put(out, FloatBits(value), 4);
    }
    // The checksum is worked out before Put appends it, so it covers everything from the magic on
    // but not itself.
    Put(out, Checksum(out, out.size()), 8);

    if (!ReplaceFileAtomically(path, std::string(out.begin(), out.end()))) {
        error = "cannot write the replay " + path;
        return false;
    }
    return true;
}

// Tests the path without creating anything, so a bad name can be reported before a recording is
// made. The first problem found gives the message.
bool CanWriteReplayAt(const std::string& path, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path file(path);
    // A bare file name has no parent path and belongs to the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // A path ending in a slash has an empty file name. The error_code overload reports a failed
    // lookup as false instead of throwing.
    if (file.filename().empty() || std::filesystem::is_directory(file, ignored))
        error = "cannot record to " + path + ": it is a folder, not a file name";
    else if (!std::filesystem::is_directory(folder, ignored))
        error = "cannot record to " + path + ": the folder " + folder.string() + " does not exist";
    else if (access(folder.c_str(), W_OK | X_OK) != 0)
        error = "cannot record to " + path + ": the folder " + folder.string() + " is not writable";
    else
        return true;
    return false;
}

// Fills a local Replay and moves it out at the very end, so on failure the caller's replay is
// unchanged and error says why.
bool LoadReplay(const std::string& path, Replay& replay, std::string& error) {
    // A FIFO or a device named as a replay must not hang the game that opens it.
    std::string text;
    switch (ReadRegularFile(path, FileLimit::kReplay, text, error)) {
    case FileRead::Read: break;
    case FileRead::Missing: error = "cannot open the replay " + path; return false;
    case FileRead::Refused: return false;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const std::string damaged = path + " is a damaged replay (";
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = path + " is not a Vorpex Box replay";
        return false;
    }
    Reader in{bytes, sizeof kMagic};
    // The version comes first and is checked before anything else: another version may
    // lay out the rest differently.
    const size_t versionLength = in.Get(1);
    if (in.short_ || in.at + versionLength > bytes.size()) {
        error = damaged + "cut short)";
        return false;
    }
    Replay loaded;
    loaded.version.assign(bytes.begin() + in.at, bytes.begin() + in.at + versionLength);
    in.at += versionLength;
    if (!LooksLikeVersion(loaded.version)) {
        error = damaged + "its version field is not a version)";
        return false;
    }
    if (loaded.version != GameVersion()) {
        error = path + " was recorded by Vorpex Box " + ShownVersion(loaded.version) + "; this is version " +
                GameVersion() + ", whose rules may differ, so it cannot be replayed";
        return false;
    }
    loaded.seed = static_cast<uint32_t>(in.Get(4));
    loaded.startStage = static_cast<int>(static_cast<uint32_t>(in.Get(4)));
    const uint8_t start = static_cast<uint8_t>(in.Get(1));
    loaded.menus = (start & kMenus) != 0;
    loaded.fromReplayList = (start & kFromReplayList) != 0;
    loaded.hasStart = (start & kHasStart) != 0;
    loaded.hasSettings = (start & kHasSettings) != 0;
    const bool isRun = (start & kIsRun) != 0;
    loaded.frames = static_cast<uint32_t>(in.Get(4));
    const size_t keyBytes = in.Get(4);
    // The settings are of varying length: the length is checked once they are read.
    const size_t tail = kEndBytes + (loaded.hasStart ? kStartBytes : 0) + (isRun ? kRunBytes : 0) + 8;
    // Checked before the keys are copied, so a false length cannot reach past the buffer. With no
    // optional blocks the tail is 16 + 8 = 24 bytes and the sizes must match exactly; with
    // settings this is just a lower bound.
    const bool fits = loaded.hasSettings ? in.at + keyBytes + tail <= bytes.size() : in.at + keyBytes + tail == bytes.size();
    if (in.short_ || !fits) {
        error = damaged + (in.short_ || in.at + keyBytes + tail > bytes.size() ? "cut short)" : "wrong length)");
        return false;
    }
    loaded.keys.assign(bytes.begin() + in.at, bytes.begin() + in.at + keyBytes);
    in.at += keyBytes;
    loaded.end.frames = static_cast<uint32_t>(in.Get(4));
    // Going through 32 bits brings the sign back: a score of -1 is stored as four FF bytes, read
    // as 4294967295, and becomes -1 again.
    loaded.end.score = static_cast<int32_t>(static_cast<uint32_t>(in.Get(4)));
    loaded.end.worldHash = in.Get(8);
    if (loaded.hasStart) {
        loaded.runScore = static_cast<int32_t>(static_cast<uint32_t>(in.Get(4)));
        for (uint8_t& key : loaded.actionKeys) key = static_cast<uint8_t>(in.Get(1));
        for (size_t i = 0; i < loaded.tableScores.size(); ++i) {
            loaded.tableScores[i] = static_cast<int32_t>(static_cast<uint32_t>(in.Get(4)));
            loaded.tablePlayerEntries[i] = in.Get(1) != 0;
        }
    }
    if (loaded.hasSettings) {
        const size_t count = in.Get(4);
        // Each setting takes at least three bytes.
        if (count > bytes.size() / 3) in.short_ = true;
        // Stops at the first cut entry, so a false count cannot keep the loop running past the
        // data.
        for (size_t i = 0; i < count && !in.short_; ++i) {
            const std::string section = in.GetText(), key = in.GetText();
            // A setting that appears twice keeps its last value.
            loaded.settings[section][key] = in.GetText();
        }
    }
    if (isRun) {
        loaded.runStart = static_cast<uint32_t>(in.Get(4));
        loaded.runRandom = static_cast<uint32_t>(in.Get(4));
        loaded.runStage = static_cast<int>(static_cast<uint32_t>(in.Get(4)));
        for (float& value : loaded.runCamera) value = BitsFloat(static_cast<uint32_t>(in.Get(4)));
    }
    // Exactly the checksum must be left. This settles the length that could not be known before
    // the settings were read.
    if (in.short_ || in.at + 8 != bytes.size()) {
        error = damaged + (in.short_ || in.at + 8 > bytes.size() ? "cut short)" : "wrong length)");
        return false;
    }
    // Kept first, because reading the stored checksum moves the position on.
    const size_t checked = in.at;
    if (in.Get(8) != Checksum(bytes, checked)) {
        error = damaged + "its checksum does not match)";
        return false;
    }
    // A matching checksum does not prove that the counts fit the keys, so every read is stepped
    // over once. Three frames stored as 0, then 2 30 57, then FF must end at offset 5.
    size_t offset = 0;
    for (uint32_t i = 0; i < loaded.frames; ++i)
        if (!SkipRead(loaded.keys, offset)) {
            error = damaged + "fewer key reads than it claims)";
            return false;
        }
    // No key bytes may be left over, and both frame counts must be equal. The starting stage runs
    // from 0 to 15; a run's stage starts at 1, and its start frame lies between 1 and the number
    // of frames.
    if (offset != loaded.keys.size() || loaded.end.frames != loaded.frames || loaded.startStage < 0 ||
        loaded.startStage > 15 ||
        (isRun && (loaded.runStart == 0 || loaded.runStart > loaded.frames || loaded.runStage < 1 || loaded.runStage > 15))) {
        error = damaged + "its parts do not agree)";
        return false;
    }
    replay = std::move(loaded);
    return true;
}
