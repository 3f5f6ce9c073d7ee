// Reads the credits text once at start-up.
#include "frontend/CreditsFile.h"

#include <fstream>
#include <iterator>
#include "core/Log.h"

std::vector<std::string> LoadCredits(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WriteLog(path + " is missing: the credits screen is empty");
        return lines;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kCreditLineLength) line.resize(kCreditLineLength);
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}
