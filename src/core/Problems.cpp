// Telling each problem once a run.
#include "core/Problems.h"
#include <set>
#include "core/Log.h"
#include "core/Messages.h"
#include "platform/RegularFile.h"

// Texts already told are kept in a set for the life of the process, and ReadDataFile reports
// through it too, so a file read many times is complained of once.
void ReportProblem(const std::string& text) {
    static std::set<std::string> told;
    static int closings = LogClosings();
    // A changed count of closings means a new run, in which everything may be said again.
    if (closings != LogClosings()) {
        told.clear();
        closings = LogClosings();
    }
    if (!told.insert(text).second) return;
    TellError(text);
    WriteLog(text);
}

bool ReadDataFile(const std::string& path, size_t limit, std::string& text, const std::string& otherwise) {
    std::string refused;
    switch (ReadRegularFile(path, limit, text, refused)) {
    case FileRead::Read: return true;
    case FileRead::Missing: ReportProblem(path + " is missing: " + otherwise); return false;
    case FileRead::Refused: ReportProblem(refused + ": " + otherwise); return false;
    }
    return false;
}

std::string Printable(const std::string& text) {
    constexpr size_t kLongestShown = 40;
    std::string shown;
    // Works byte by byte: a two-byte UTF-8 letter shows as two question marks.
    for (char c : text.substr(0, kLongestShown)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    return text.size() > kLongestShown ? shown + "..." : shown;
}
