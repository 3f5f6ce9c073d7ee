// Reads the credits text once at start-up.
#include "frontend/CreditsFile.h"

#include <algorithm>
#include "core/Problems.h"
#include "core/Translation.h"
#include "core/Utf8.h"
#include "platform/RegularFile.h"

namespace {
// Control bytes have no place in the credits (tabs and UTF-8 letters do).
bool NotText(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}
}  // namespace

std::vector<std::string> LoadCredits(const std::string& path) {
    std::vector<std::string> lines;
    std::string text;
    if (!ReadDataFile(path, FileLimit::kText, text, "the credits screen is empty")) return lines;
    size_t start = 0, firstDamaged = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (firstDamaged == 0 && NotText(line)) firstDamaged = lines.size() + 1;
        if (line.size() > kCreditLineLength) line.resize(kCreditLineLength);
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (firstDamaged > 0)
        ReportProblem(path + ":" + std::to_string(firstDamaged) +
                      " holds bytes that are not text: the file is damaged, and its credits may read wrong");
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
