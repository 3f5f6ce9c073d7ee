// Test helper: runs a test inside a fresh temporary folder (the game reads and writes
// relative to its working directory) and returns to the previous folder afterwards.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

class ScopedWorkingDirectory {
public:
    ScopedWorkingDirectory() {
        char previousPath[4096];
        previous = getcwd(previousPath, sizeof previousPath) ? previousPath : ".";
        char pattern[] = "/tmp/vorpex-test-XXXXXX";
        path = mkdtemp(pattern);
        if (chdir(path.c_str()) != 0) std::abort();
        mkdir("Data", 0755);
    }
    ~ScopedWorkingDirectory() {
        if (chdir(previous.c_str()) != 0) std::abort();
        std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) {
        }
    }
    // Writes a file below the folder, e.g. Write("Data/INPConfig.dat", "attack = space\n").
    void Write(const std::string& relativePath, const std::string& contents) const {
        std::ofstream(relativePath, std::ios::binary) << contents;
    }
    std::string Read(const std::string& relativePath) const {
        std::ifstream file(relativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string previous;
    std::string path;
};
