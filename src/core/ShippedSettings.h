// The settings sections as they ship, built into the program when it is compiled. They are the
// reference a settings file is checked against (a known key, a value that must be a number)
// and hold the values a section falls back on when its file is damaged.
#pragma once
#include <cstddef>
#include <map>
#include <string>

struct ShippedSectionText {
    const char* name;  // "PHYConfig" for Data/PHYConfig.dat
    const char* text;  // the file as shipped
};
extern const ShippedSectionText kShippedSectionTexts[];
extern const size_t kShippedSectionCount;

using SettingsEntries = std::map<std::string, std::string>;
// The entries of a shipped section; nullptr for a section the game does not ship.
const SettingsEntries* ShippedSection(const std::string& name);
