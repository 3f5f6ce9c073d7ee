// Reads the credits text once at start-up.
#include "frontend/CreditsFile.h"

#include <fstream>
#include <iterator>
#include "core/Log.h"
#include "core/Translation.h"
#include "core/Utf8.h"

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

std::vector<std::string> CreditsInLanguage(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        const size_t first = line.find_first_not_of(' ');
        const size_t last = line.find_last_not_of(' ');
        const bool heading = first != std::string::npos && last >= first + 4 && line.compare(first, 2, "- ") == 0 &&
                             line.compare(last - 1, 2, " -") == 0;
        if (!heading) {
            shown.push_back(line);
            continue;
        }
        const std::string text = "- " + Tr(line.substr(first + 2, last - first - 3)) + " -";
        // The roll is drawn from the left edge, centred by its spaces: a longer or shorter
        // heading keeps its middle where the file put it.
        const size_t middle2 = first + last, width = CountCharacters(text) - 1;
        shown.push_back(std::string(middle2 > width ? (middle2 - width) / 2 : 0, ' ') + text);
    }
    return shown;
}
