// Fuzz target: a settings section ("Data/*.dat") through the checked load the game uses, as
// the shipped file of a section the game ships (chosen by the first byte), and every lookup.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "FuzzInput.h"
#include "core/ConfigFile.h"
#include "core/ShippedSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The checked load reads "Data/<section>.dat" below the working folder: the folder of
    // this process's scratch file.
    static const bool inScratch = [] {
        const std::filesystem::path folder = WriteFuzzInput(nullptr, 0, ".dat") + ".d";
        std::error_code error;
        std::filesystem::create_directories(folder / "Data", error);
        return !error && chdir(folder.c_str()) == 0;
    }();
    if (!inScratch || size == 0) return 0;
    CloseLog();
    const std::string name = kShippedSectionTexts[data[0] % kShippedSectionCount].name;
    std::ofstream("Data/" + name + ".dat", std::ios::binary).write(reinterpret_cast<const char*>(data + 1), size - 1);
    ConfigFile section(name);
    for (const auto& entry : section.Entries()) {
        section.GetInt(entry.first);
        section.GetFloat(entry.first);
    }
    return 0;
}
