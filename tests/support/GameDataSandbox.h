// Test helper: a fresh temporary working directory that sees the shipped game data through
// symbolic links, so a test can run the whole game and let it write its own log and score
// files without touching game/ or racing other tests that run at the same time.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

class GameDataSandbox {
public:
    GameDataSandbox() {
        namespace fs = std::filesystem;
        previous = fs::current_path();
        const char* source = std::getenv("VORPEX_SOURCE_DIR");
        const fs::path data = source ? fs::path(source) / "game" : previous;
        char pattern[] = "/tmp/vorpex-game-XXXXXX";
        path = mkdtemp(pattern);
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name == "log.txt" || name == "slowlog.txt" || name == "scores.hs") continue;
            fs::create_symlink(entry.path(), path / name);
        }
        fs::current_path(path);
    }
    ~GameDataSandbox() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path previous;
    std::filesystem::path path;
};
