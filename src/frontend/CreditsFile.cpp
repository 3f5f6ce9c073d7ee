// Reads the credits text once at start-up.
#include "frontend/CreditsFile.h"

#include <algorithm>
#include "core/Problems.h"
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
