// Reading the data lines of character files: lines are bounded, numbers are read from the
// start of a line the way the files were written, and anything after a value is ignored.
#include "characters/DataLines.h"
#include <cctype>
#include <climits>
#include <cstdlib>

namespace {
// Turns the text of a whole file into values, one data line at a time. The converting methods
// fetch a line through ReadDataLine, let CheckNumber note one that starts with no number, and pass
// it to the parsing functions, which keep no state of their own. Position, line number and status
// only move forward, so values must be asked for in the order the file holds them. A read that
// fails leaves the caller's value as it was.
constexpr size_t MaxLineLength = 255;

void SkipBlanks(const char*& p) {
    while (*p == ' ' || *p == '\t') ++p;
}
}  // namespace

DataLineReader::Status DataLineReader::ReadDataLine(std::string& line) {
    // A failed status sticks: after the end or an over-long line, later calls return it again
    // without moving on or touching the line.
    if (status != Ok) return status;
    for (;;) {
        line.clear();
        int c;
        bool sawAny = false;
        // The cast to unsigned char keeps a 0xFF byte from turning into -1 and being taken for
        // EOF.
        while ((c = at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF) != EOF && c != '\n') {
            sawAny = true;
            line.push_back(static_cast<char>(c));
        }
        // Only an EOF with nothing before it is the end; a last line without a newline is still
        // delivered.
        if (c == EOF && !sawAny) return status = EndOfFile;
        ++lineNumber;
        // The '\r' goes before the length test, so 255 characters with a Windows line end still
        // pass.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MaxLineLength) return status = LineTooLong;
        // Only a '#' in the first column marks a comment. A line of blanks alone is not empty, so
        // it counts as data.
        if (line.empty() || line[0] == '#') {
            if (c == EOF) return status = EndOfFile;
            continue;
        }
        return Ok;
    }
}

void DataLineReader::CheckNumber(const std::string& line) {
    if (firstWithoutNumber != 0) return;
    const char* p = line.c_str();
    SkipBlanks(p);
    if (*p == '-' || *p == '+') ++p;
    // Lets ".5" and "-.5" pass as numbers, while a lone "-" is noted. Of a vector line only the
    // first component is looked at.
    if (*p == '.') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) firstWithoutNumber = lineNumber;
}

bool DataLineReader::ReadInt(int& value) {
    std::string line;
    if (ReadDataLine(line) != Ok) return false;
    CheckNumber(line);
    value = ParseIntLine(line.c_str());
    return true;
}

bool DataLineReader::ReadFlag(bool& value) {
    int number = 0;
    if (!ReadInt(number)) return false;
    // Only exactly 1 is true; 0, 2 and -1 all give false.
    value = number == 1;
    return true;
}

bool DataLineReader::ReadFloat(float& value) {
    std::string line;
    if (ReadDataLine(line) != Ok) return false;
    CheckNumber(line);
    value = ParseFloatLine(line.c_str());
    return true;
}

bool DataLineReader::ReadVector(Vec3& value) {
    std::string line;
    if (ReadDataLine(line) != Ok) return false;
    CheckNumber(line);
    ParseVectorLine(line, value);
    return true;
}

int ParseIntLine(const char* p) {
    SkipBlanks(p);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        // Clamping after each digit also keeps the long long small, so a digit string of any
        // length cannot overflow it. The lowest result is -INT_MAX.
        if (value > INT_MAX) value = INT_MAX;  // saturate instead of overflowing
    }
    return static_cast<int>(negative ? -value : value);
}

float ParseFloatLine(const char* p) {
    SkipBlanks(p);
    const char* begin = p;
    if (*p == '-' || *p == '+') ++p;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
    }
    if (!digits) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '-' || *q == '+') ++q;
        // The exponent is taken only when a digit follows it: "2e-3" is read whole, "2e" and "2e-"
        // as 2.
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
            p = q;
        }
    }
    // Only the checked prefix reaches strtof, so "inf", "nan" and hex forms read as 0.
    return std::strtof(std::string(begin, p).c_str(), nullptr);
}

void ParseVectorLine(const std::string& line, Vec3& value) {
    size_t start = 0;
    for (int piece = 0;; ++piece) {
        // "1 2  3" is cut into "1", "2", an empty piece and "3": z first becomes 0 from the empty
        // piece and then 3.
        size_t end = line.find(' ', start);
        std::string text = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        float number = ParseFloatLine(text.c_str());
        if (piece == 0)
            value.x = number;
        else if (piece == 1)
            value.y = number;
        else
            value.z = number;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
