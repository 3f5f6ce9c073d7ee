// Log files. The log is buffered and written out when it is closed; the slow log is not held open.
#include "core/Log.h"
#include <cstdio>
#include "core/UserPaths.h"

namespace {
FILE* logFile = nullptr;
}

std::string BuildStamp() { return std::string(__DATE__) + "     " + __TIME__; }

void OpenLog() {
    if (logFile) std::fclose(logFile);
    logFile = std::fopen(UserDataFile("log.txt").c_str(), "w");
    if (logFile) std::fprintf(logFile, "%s\n", BuildStamp().c_str());
}

void WriteLog(const std::string& text) {
    if (logFile) std::fprintf(logFile, "%s\n", text.c_str());
}

void CloseLog() {
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void AppendSlowLog(const std::string& text) {
    FILE* file = std::fopen(UserDataFile("slowlog.txt").c_str(), "a");
    if (!file) return;
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
}
