// Another program run beside the game: started straight from its argument list (never
// through a shell, so no word in it is ever read as a command), its standard output read a
// line at a time without waiting, and stopped on request.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    // Stops the program if it still runs, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs words[0] (searched on PATH when it has no '/') with the rest as its arguments; its
    // standard error is the game's, its standard input empty. niceness > 0 lets it have the
    // processor only when the game does not need it. False when it could not be started.
    bool Start(const std::vector<std::string>& words, int niceness = 0);
    bool Running() const { return pid > 0; }
    // The next whole line the program wrote, without its newline; false when there is none yet.
    bool ReadLine(std::string& line);
    // Whether it has ended (noticed without waiting); status then holds its exit status, or
    // -1 when a signal ended it.
    bool Ended(int& status);
    // Asks it to stop (SIGTERM); Ended then says when it has.
    void Stop();
    // Waits until it has ended, at most `milliseconds` (then it is killed); its exit status
    // as Ended gives it.
    int Wait(int milliseconds);

    // Runs a short program to its end and gives its first line of output; empty when it could
    // not be run, failed, or took longer than `milliseconds`.
    static std::string FirstLineOf(const std::vector<std::string>& words, int milliseconds);

private:
    void ReadAvailable();

    pid_t pid = -1;
    int output = -1;
    std::string pending;
    int endStatus = 0;
};
