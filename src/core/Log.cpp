// Log files. Each line is flushed to the system as it is written: the log exists to say what
// happened when the game did not end in order.
#include "core/Log.h"
#include <cstdio>
#include <ctime>
#include <vector>
#include "core/UserPaths.h"

namespace {
FILE* logFile = nullptr;
int closings = 0;

// Lines said while no log is open wait for the next OpenLog, so nothing said during start-up
// is lost. A log that never opens (no data folder) must not make them grow without end.
constexpr size_t kMostWaitingLines = 500;
std::vector<std::string> waiting;
size_t waitingDropped = 0;

void Hold(const std::string& text) {
    if (waiting.size() < kMostWaitingLines)
        waiting.push_back(text);
    else
        ++waitingDropped;
}

int slowLines = 0;

void AppendSlowLine(const std::string& text) {
    const std::string path = UserDataFile("slowlog.txt");
    if (path.empty()) return;
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return;
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
}

// The previous run's slow log is kept beside this run's, as the log is.
void StartSlowLog() {
    slowLines = 0;
    const std::string path = UserDataFile("slowlog.txt");
    if (!path.empty()) std::rename(path.c_str(), UserDataFile("slowlog.1.txt").c_str());
}

void EndSlowLog() {
    if (slowLines > kSlowLinesPerRun)
        AppendSlowLine(std::to_string(slowLines - kSlowLinesPerRun) + " more slow moments in this run are not listed");
    slowLines = 0;
}

void WriteWaiting() {
    for (const std::string& line : waiting) WriteLog(line);
    if (waitingDropped > 0)
        WriteLog(std::to_string(waitingDropped) + " more lines said before the log opened are left out");
    waiting.clear();
    waitingDropped = 0;
}
}  // namespace

std::string BuildStamp() { return std::string(__DATE__) + "     " + __TIME__; }

std::string LogHeading(long long when) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return BuildStamp() + "     run of " + text;
}

bool LogIsOpen() { return logFile != nullptr; }
int LogClosings() { return closings; }

void OpenLog(const std::string& prefix) {
    // Not counted as a closing: what was said before the log opened belongs to this run.
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    const std::string path = UserDataFile(prefix + "log.txt");
    if (path.empty()) return;
    std::rename(path.c_str(), UserDataFile(prefix + "log.1.txt").c_str());
    if (prefix.empty()) StartSlowLog();
    logFile = std::fopen(path.c_str(), "w");
    WriteLog(LogHeading(static_cast<long long>(std::time(nullptr))));
    if (logFile) WriteWaiting();
}

void WriteLog(const std::string& text) {
    if (!logFile) {
        Hold(text);
        return;
    }
    std::fprintf(logFile, "%s\n", text.c_str());
    std::fflush(logFile);
}

void CloseLog() {
    EndSlowLog();
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    // What waited for a log that never opened belongs to the run that just ended.
    waiting.clear();
    waitingDropped = 0;
    ++closings;
}

void AppendSlowLog(const std::string& text) {
    if (++slowLines <= kSlowLinesPerRun) AppendSlowLine(text);
}
