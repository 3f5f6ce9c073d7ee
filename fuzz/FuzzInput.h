// Fuzz helper: the readers take file names, so each input is written to one scratch file
// of this process and read back through the real reader. Each input is a run of its own:
// the problems the last one reported are not remembered (nor kept waiting for a log).
#pragma once
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/Log.h"

inline std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* extension) {
    CloseLog();
    static const std::string path = [extension] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/vorpex-fuzz-" + std::to_string(getpid()) + extension;
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}
