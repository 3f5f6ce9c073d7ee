// Parsing the built-in copies of the shipped sections once, on first use.
#include "core/ShippedSettings.h"
#include "core/ConfigFile.h"

const SettingsEntries* ShippedSection(const std::string& name) {
    static const std::map<std::string, SettingsEntries> sections = [] {
        std::map<std::string, SettingsEntries> parsed;
        for (size_t i = 0; i < kShippedSectionCount; ++i)
            parsed[kShippedSectionTexts[i].name] = ConfigFile::ParseText(kShippedSectionTexts[i].text);
        return parsed;
    }();
    const auto found = sections.find(name);
    return found == sections.end() ? nullptr : &found->second;
}
