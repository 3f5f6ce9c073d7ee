// Reading and parsing of configuration sections. Lines hold at most 79 characters; a longer
// line is outside the format, so it is skipped whole and reading goes on with the next line.
#include "core/ConfigFile.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/UserPaths.h"

namespace {
constexpr size_t kLineBuffer = 80;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Reads one line of at most 79 characters. Returns false at the end of the file. A line too
// long for the buffer is consumed to its end and reported through tooLong.
bool ReadLine(FILE* file, std::string& line, bool& tooLong) {
    char buffer[kLineBuffer];
    if (!std::fgets(buffer, sizeof buffer, file)) return false;
    line = buffer;
    tooLong = false;
    if (line.back() == '\n') return true;
    // The buffer is full or the file ended: a line of exactly 79 characters still fits
    // when its line end (LF or CR LF) or the end of the file comes next.
    int c = std::fgetc(file);
    if (c == '\r') c = std::fgetc(file);
    if (c == '\n' || c == EOF) return true;
    tooLong = true;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
    }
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
    return LoadFile("Data/" + sectionName + ".dat");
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
