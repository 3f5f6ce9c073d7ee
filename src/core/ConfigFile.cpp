// Reading and parsing of configuration sections. Lines hold at most 79 characters; a longer
// line is outside the format, so it is skipped whole and reading goes on with the next line.
#include "core/ConfigFile.h"
#include <cstdio>
#include <cstdlib>
#include "core/Log.h"
#include "core/UserPaths.h"

namespace {
constexpr size_t kLongestLine = 79;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Reads one line, without its line end (LF or CR LF). Returns false at the end of the file.
// A line of more than 79 characters is consumed to its end and reported through tooLong.
// Bytes are taken one by one, so a NUL inside a line is just another character.
bool ReadLine(FILE* file, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = std::fgetc(file);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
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
}  // namespace

namespace {
std::map<std::string, std::map<std::string, std::string>> overrides;
}

void ConfigFile::Override(const std::string& sectionName, const std::string& key, const std::string& value) {
    overrides[sectionName][key] = value;
}

// The first value of a key wins, so the shadowing layers are read before the shipped file.
bool ConfigFile::Load(const std::string& sectionName) {
    const auto layer = overrides.find(sectionName);
    if (layer != overrides.end()) entries.insert(layer->second.begin(), layer->second.end());
    const std::string playerCopy = UserConfigFile(sectionName + ".dat");
    if (!playerCopy.empty()) LoadFile(playerCopy);
    const std::string shipped = "Data/" + sectionName + ".dat";
    if (LoadFile(shipped)) return true;
    WriteLog(shipped + " is missing: every setting of " + sectionName + " not given elsewhere reads as 0");
    return false;
}

bool ConfigFile::LoadFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::string raw;
    bool tooLong = false;
    while (ReadLine(file, raw, tooLong)) {
        if (tooLong) continue;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;  // not an entry
        entries.emplace(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    std::fclose(file);
    return true;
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
