// posix_spawn with a pipe for the child's standard output, read without blocking.
#include "platform/ChildProcess.h"
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>

// Starts a program with its standard output on a pipe and follows it by polling. Start fills pid
// and output; ReadLine moves what the pipe holds into pending and cuts lines from it. Ended reaps
// the child and keeps its status, and Wait and FirstLineOf repeat it every 10 ms until it succeeds
// or time runs out.
extern char** environ;

namespace {
constexpr auto kWaitStep = std::chrono::milliseconds(10);
}  // namespace

ChildProcess::~ChildProcess() {
    if (Running()) {
        Stop();
        Wait(5000);
    }
    if (output >= 0) close(output);
}

bool ChildProcess::Start(const std::vector<std::string>& words, int niceness) {
    if (Running() || words.empty()) return false;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy of the write end; with this one left open, read would not
    // report end of file after the child exits.
    close(pipeEnds[1]);
    if (failed != 0) {
        pid = -1;
        close(pipeEnds[0]);
        return false;
    }
    output = pipeEnds[0];
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
    pending.clear();
    if (niceness > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(pid), niceness);
    return true;
}

void ChildProcess::ReadAvailable() {
    if (output < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got > 0) {
            pending.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return;
        }
    }
}

bool ChildProcess::ReadLine(std::string& line) {
    ReadAvailable();
    // With "ab\ncd" pending, the line is "ab" and "cd" stays until its newline arrives.
    const size_t end = pending.find('\n');
    if (end == std::string::npos) return false;
    line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return true;
}

bool ChildProcess::Ended(int& status) {
    if (!Running()) {
        status = endStatus;
        return true;
    }
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid) return false;
    // The child is reaped here, so its id may be reused by the system; clearing pid keeps Stop
    // from signalling another process.
    pid = -1;
    endStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    status = endStatus;
    return true;
}

void ChildProcess::Stop() {
    if (Running()) kill(pid, SIGTERM);
}

int ChildProcess::Wait(int milliseconds) {
    int status = 0;
    for (int waited = 0; !Ended(status); waited += static_cast<int>(kWaitStep.count())) {
        // Wait(5000) sends SIGKILL after 500 steps of 10 ms, then goes on polling until the child
        // is reaped, with another SIGKILL after each further second.
        if (waited >= milliseconds) {
            kill(pid, SIGKILL);
            waited = 0;
            milliseconds = 1000;
        }
        std::this_thread::sleep_for(kWaitStep);
    }
    return status;
}

std::string ChildProcess::FirstLineOf(const std::vector<std::string>& words, int milliseconds) {
    ChildProcess child;
    if (!child.Start(words)) return "";
    std::string line;
    bool got = false;
    int status = 0;
    for (int waited = 0; waited < milliseconds; waited += static_cast<int>(kWaitStep.count())) {
        got = got || child.ReadLine(line);
        if (child.Ended(status)) break;
        std::this_thread::sleep_for(kWaitStep);
    }
    if (!child.Ended(status)) {
        child.Stop();
        child.Wait(1000);
        return "";
    }
    // The child may write its line and exit between the last read and Ended; the pipe still holds
    // that output.
    got = got || child.ReadLine(line);
    return got && status == 0 ? line : "";
}
