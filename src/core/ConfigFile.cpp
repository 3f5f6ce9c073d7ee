// Reading, checking and parsing of configuration sections. Lines hold at most 79 characters;
// a longer line is outside the format, so it is skipped whole and reading goes on with the
// next line.
#include "core/ConfigFile.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>
#include "core/Log.h"
#include "core/Messages.h"
#include "core/ShippedSettings.h"
#include "core/UserPaths.h"

namespace {
constexpr size_t kLongestLine = 79;
// A file of random bytes has a problem on nearly every line; past this many the rest of a
// file's problems are summed up in one line.
constexpr size_t kProblemsShownPerFile = 5;
// With zeros for its constants the world has no gravity and no room for a player, so this
// section falls back on its shipped values key by key.
const std::set<std::string> kSectionsFilledFromShipped = {"PHYConfig"};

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

// Text from a damaged file, made safe to print: no control bytes reach the terminal.
std::string Printable(const std::string& text) {
    constexpr size_t kLongestShown = 40;
    std::string shown;
    for (char c : text.substr(0, kLongestShown)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    return text.size() > kLongestShown ? shown + "..." : shown;
}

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

    void Read(std::istream& in, const std::string& path, bool shippedFile) {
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

// Says each problem once per run, on standard error and in the log: a section is loaded
// again at every stage. Sections read before the log opens (the game reads some while it is
// being built) have their problems written to the log at the first load once it is open.
class ProblemTeller {
public:
    // Called at every load: starts afresh after the log was closed (a run ended), and logs
    // what waited for the log.
    void Sync() {
        if (closings != LogClosings()) {
            told.clear();
            unlogged.clear();
            closings = LogClosings();
        }
        if (!LogIsOpen()) return;
        for (const std::string& line : unlogged) WriteLog(line);
        unlogged.clear();
    }
    void Say(const std::string& text) {
        if (!told.insert(text).second) return;
        TellError(text);
        if (LogIsOpen())
            WriteLog(text);
        else
            unlogged.push_back(text);
    }

private:
    std::set<std::string> told;
    std::vector<std::string> unlogged;
    int closings = 0;
};
ProblemTeller teller;

// What the game does about a damaged line, once the whole section is read.
std::string Instead(const Problem& problem, const std::map<std::string, std::string>& entries) {
    if (problem.key.empty()) return "the line is ignored";
    if (!entries.count(problem.key)) return problem.key + " reads as 0";
    return "the game uses " + problem.key + " = " + Printable(entries.at(problem.key));
}

void Report(const std::vector<Problem>& problems, const std::map<std::string, std::string>& entries) {
    teller.Sync();
    std::map<std::string, size_t> perFile;
    for (const Problem& problem : problems) {
        const std::string file = problem.wholeFile ? problem.place : problem.place.substr(0, problem.place.rfind(':'));
        if (++perFile[file] > kProblemsShownPerFile) continue;
        teller.Say(problem.place + ": " + problem.text + (problem.wholeFile ? "" : "; " + Instead(problem, entries)));
    }
    for (const auto& [file, count] : perFile)
        if (count > kProblemsShownPerFile)
            teller.Say(file + ": " + std::to_string(count - kProblemsShownPerFile) + " more damaged lines are ignored as well");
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
    std::error_code error;
    if (!playerCopy.empty() && std::filesystem::exists(playerCopy, error)) {
        std::ifstream in(playerCopy, std::ios::binary);
        if (in && !std::filesystem::is_directory(playerCopy, error))
            reader.Read(in, playerCopy, false);
        else
            problems.push_back({playerCopy, "the file cannot be read; the game uses the shipped settings instead", "", true});
    }
    const std::string shipped = "Data/" + sectionName + ".dat";
    std::ifstream in(shipped, std::ios::binary);
    const bool found = in && !std::filesystem::is_directory(shipped, error);
    if (found) reader.Read(in, shipped, true);

    const bool fill = kSectionsFilledFromShipped.count(sectionName) != 0;
    std::vector<std::string> lacking;
    if (reference)
        for (const auto& [key, value] : *reference)
            if (!entries.count(key)) lacking.push_back(key);
    if (fill)
        for (const std::string& key : lacking) entries.emplace(key, reference->at(key));
    Report(problems, entries);

    const std::string instead = fill ? "takes its shipped value" : "reads as 0";
    if (!found)
        WriteLog(shipped + " is missing: every setting of " + sectionName + " not given elsewhere " + instead);
    else if (!lacking.empty())
        WriteLog(shipped + " lacks " + Joined(lacking) + ": " + (lacking.size() == 1 ? "it " : "each ") + instead);
    return found;
}

bool ConfigFile::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<Problem> unchecked;
    LayerReader{path, nullptr, entries, unchecked}.Read(in, path, false);
    return true;
}

std::map<std::string, std::string> ConfigFile::ParseText(const std::string& text) {
    std::istringstream in(text);
    std::map<std::string, std::string> parsed;
    std::vector<Problem> unchecked;
    LayerReader{"", nullptr, parsed, unchecked}.Read(in, "", false);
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
