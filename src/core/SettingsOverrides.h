// Writing the player's own copy of a settings section (in the per-user settings folder), the
// one that shadows the shipped section key by key. Only what differs from the shipped values
// is kept; the player's own comments and other keys in that file stay as they were.
#pragma once
#include <map>
#include <optional>
#include <string>
#include "core/ConfigFile.h"

// The section as shipped in "Data/", without the player's copy or any override.
ConfigFile ShippedSectionFile(const std::string& sectionName);

// For every key in `values`: a value is written to the player's copy of the section, and
// nullopt (the shipped value will do) removes the key from it. The file is replaced whole
// and atomically, and removed when nothing at all would be left in it. False, with error
// saying why, when there is no settings folder or the file cannot be written; the old file
// is then untouched.
bool SaveSettingsOverrides(const std::string& sectionName,
                           const std::map<std::string, std::optional<std::string>>& values, std::string& error);
