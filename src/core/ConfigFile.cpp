// Reading, checking and parsing of configuration sections. Lines hold at most 79 characters;
// a longer line is outside the format, so it is skipped whole and reading goes on with the
// next line.
#include "core/ConfigFile.h"
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>
#include "core/Log.h"
#include "core/Problems.h"
#include "core/ShippedSettings.h"
#include "core/UserPaths.h"
#include "platform/RegularFile.h"

namespace {
constexpr size_t kLongestLine = 79;
// The key and pad bindings: the game binds every action by default, and a section names only
// the bindings it changes.
const std::set<std::string> kSectionsWithOwnDefaults = {"INPConfig"};
// A file of random bytes has a problem on nearly every line; past this many the rest of a
// file's problems are summed up in one line.
constexpr size_t kProblemsShownPerFile = 5;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Reads one line, without its line end (LF or CR LF). Returns false at the end of the input.
// A line of more than 79 characters is consumed to its end and reported through tooLong.
// Bytes are taken one by one, so a NUL inside a line is just another character.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = in.get();
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = in.get()) {
        if (line.size() <= kLongestLine)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestLine) tooLong = true;
    return true;
}

// Length of the longest leading part of text that is a decimal number with optional
// sign, fraction and exponent (hex, "inf" and "nan" are not numbers here).
size_t DecimalPrefixLength(const char* text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t exponent = i + 1;
        if (text[exponent] == '+' || text[exponent] == '-') ++exponent;
        if (text[exponent] >= '0' && text[exponent] <= '9') {
            while (text[exponent] >= '0' && text[exponent] <= '9') ++exponent;
            i = exponent;
        }
    }
    return i;
}

// The lookups read a number from the value's start and ignore what follows it, so only a
// value without any leading number is no number at all.
bool StartsWithNumber(const std::string& value) { return DecimalPrefixLength(value.c_str()) > 0; }

struct Problem {
    std::string place;  // "file:line", or the file alone
    std::string text;
    std::string key;  // the setting whose value was refused; empty when the whole line was
    bool wholeFile = false;
};

// One file of a section. With a reference (the shipped section), keys it does not know and
// values that are not numbers where it has one are refused and reported; in the shipped
// file itself the built-in value takes a refused value's place.
struct LayerReader {
    const std::string& sectionName;
    const std::map<std::string, std::string>* reference;
    std::map<std::string, std::string>& entries;
    std::vector<Problem>& problems;

    void Read(const std::string& text, const std::string& path, bool shippedFile) {
        std::istringstream in(text);
        std::string raw;
        bool tooLong = false;
        for (int number = 1; ReadLine(in, raw, tooLong); ++number) {
            const std::string place = path + ":" + std::to_string(number);
            const std::string line = Trim(raw);
            if (tooLong) {
                // A long comment is still a comment: only a long setting is lost.
                if (line.empty() || line[0] != '#')
                    problems.push_back({place, "the line is longer than 79 characters", ""});
                continue;
            }
            if (line.empty() || line[0] == '#') continue;
            const size_t equals = line.find('=');
            if (equals == std::string::npos) {
                problems.push_back({place, "\"" + Printable(line) + "\" is not a \"key = value\" line", ""});
                continue;
            }
            const std::string key = Trim(line.substr(0, equals)), value = Trim(line.substr(equals + 1));
            if (reference && !Check(place, key, value, shippedFile)) continue;
            entries.emplace(key, value);
        }
    }

    bool Check(const std::string& place, const std::string& key, const std::string& value, bool shippedFile) {
        const auto shipped = reference->find(key);
        if (shipped == reference->end()) {
            problems.push_back({place, "\"" + Printable(key) + "\" is not a setting of " + sectionName, ""});
            return false;
        }
        if (!StartsWithNumber(shipped->second) || StartsWithNumber(value)) return true;
        problems.push_back({place, key + " = " + Printable(value) + " is not a number", key});
        if (shippedFile) entries.emplace(key, shipped->second);
        return false;
    }
};

// What the game does about a damaged line, once the whole section is read.
std::string Instead(const Problem& problem, const std::map<std::string, std::string>& entries) {
    if (problem.key.empty()) return "the line is ignored";
    return "the game uses " + problem.key + " = " + Printable(entries.at(problem.key));
}

void Report(const std::vector<Problem>& problems, const std::map<std::string, std::string>& entries) {
    std::map<std::string, size_t> perFile;
    for (const Problem& problem : problems) {
        const std::string file = problem.wholeFile ? problem.place : problem.place.substr(0, problem.place.rfind(':'));
        if (++perFile[file] > kProblemsShownPerFile) continue;
        ReportProblem(problem.wholeFile ? problem.text : problem.place + ": " + problem.text + "; " + Instead(problem, entries));
    }
    for (const auto& [file, count] : perFile)
        if (count > kProblemsShownPerFile)
            ReportProblem(file + ": " + std::to_string(count - kProblemsShownPerFile) + " more damaged lines are ignored as well");
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::map<std::string, std::map<std::string, std::string>> overrides;
ConfigFile::Pins pinned;
}  // namespace

void ConfigFile::Pin(const Pins& pins) { pinned = pins; }

const ConfigFile::Pins& ConfigFile::Pinned() { return pinned; }

void ConfigFile::Override(const std::string& sectionName, const std::string& key, const std::string& value) {
    overrides[sectionName][key] = value;
}

// The first value of a key wins, so the shadowing layers are read before the shipped file.
bool ConfigFile::Load(const std::string& sectionName) {
    const std::map<std::string, std::string>* reference = ShippedSection(sectionName);
    std::vector<Problem> problems;
    LayerReader reader{sectionName, reference, entries, problems};

    const auto held = pinned.find(sectionName);
    if (held != pinned.end()) entries.insert(held->second.begin(), held->second.end());
    const auto layer = overrides.find(sectionName);
    if (layer != overrides.end()) entries.insert(layer->second.begin(), layer->second.end());
    const std::string playerCopy = UserConfigFile(sectionName + ".dat");
    std::string text, refused;
    if (!playerCopy.empty()) {
        const FileRead read = ReadRegularFile(playerCopy, FileLimit::kSettings, text, refused);
        if (read == FileRead::Read) reader.Read(text, playerCopy, false);
        if (read == FileRead::Refused)
            problems.push_back({playerCopy, refused + "; the game uses the shipped settings instead", "", true});
    }
    const std::string shipped = "Data/" + sectionName + ".dat";
    const FileRead read = ReadRegularFile(shipped, FileLimit::kSettings, text, refused);
    const bool found = read == FileRead::Read;
    if (found) reader.Read(text, shipped, true);

    // A zero is no stand-in for a missing setting: it opens a 0x0 window, leaves a colour
    // scheme unnamed, a fade that never moves, a world without gravity. So every setting the
    // game ships falls back on its shipped value, key by key; only the bindings have defaults
    // of their own in the game, which a key the section does not name keeps.
    const bool ownDefaults = kSectionsWithOwnDefaults.count(sectionName) != 0;
    std::vector<std::string> lacking;
    if (reference)
        for (const auto& [key, value] : *reference)
            if (!entries.count(key)) lacking.push_back(key);
    if (!ownDefaults)
        for (const std::string& key : lacking) entries.emplace(key, reference->at(key));
    Report(problems, entries);

    const std::string instead = ownDefaults ? "the game's own default" : reference ? "its shipped value" : "0";
    if (!found)
        ReportProblem((read == FileRead::Missing ? shipped + " is missing" : refused) + ": every setting of " +
                      sectionName + " not given elsewhere takes " + instead);
    else if (!lacking.empty())
        ReportProblem(shipped + " lacks " + Joined(lacking) + ": " + (lacking.size() == 1 ? "it takes " : "each takes ") +
                      instead);
    return found;
}

bool ConfigFile::LoadFile(const std::string& path) {
    std::string text, refused;
    if (ReadRegularFile(path, FileLimit::kSettings, text, refused) != FileRead::Read) return false;
    std::vector<Problem> unchecked;
    LayerReader{path, nullptr, entries, unchecked}.Read(text, path, false);
    return true;
}

std::map<std::string, std::string> ConfigFile::ParseText(const std::string& text) {
    std::map<std::string, std::string> parsed;
    std::vector<Problem> unchecked;
    LayerReader{"", nullptr, parsed, unchecked}.Read(text, "", false);
    return parsed;
}

std::string ConfigFile::GetString(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? std::string() : it->second;
}

int ConfigFile::GetInt(const std::string& key) const {
    std::string value = GetString(key);
    // strtol reads exactly "blanks, optional sign, digits up to the first non-digit".
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

float ConfigFile::GetFloat(const std::string& key) const {
    std::string value = GetString(key);
    size_t start = 0;
    while (start < value.size() && IsBlank(value[start])) ++start;
    std::string number = value.substr(start, DecimalPrefixLength(value.c_str() + start));
    return number.empty() ? 0.0f : std::strtof(number.c_str(), nullptr);
}
