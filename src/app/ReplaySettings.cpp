// Which settings a game frame reads: the camera, the keys, the physics and the front end's
// pacing; of the graphics section only the colour schemes, whose colours are drawn at random
// when a stage starts. Screen, drawing rate and sound levels are left to the viewer.
#include "app/ReplaySettings.h"
#include "core/ShippedSettings.h"

namespace {
const char* const kWholeSections[] = {"CAMConfig", "INPConfig", "PHYConfig", "UIConfig"};
const char kGraphics[] = "GFXConfig";
const char kSchemePrefix[] = "ColorScheme";

bool IsScheme(const std::string& key) { return key.compare(0, sizeof kSchemePrefix - 1, kSchemePrefix) == 0; }
}  // namespace

ConfigFile::Pins SettingsFramesRead() {
    ConfigFile::Pins pins;
    for (const char* name : kWholeSections) {
        std::map<std::string, std::string>& held = pins[name];
        const ConfigFile section(name);
        held = section.Entries();
        if (const SettingsEntries* shipped = ShippedSection(name))
            for (const auto& entry : *shipped) held.emplace(entry.first, "");
    }
    std::map<std::string, std::string>& schemes = pins[kGraphics];
    const ConfigFile graphics(kGraphics);
    for (const auto& [key, value] : graphics.Entries())
        if (IsScheme(key)) schemes.emplace(key, value);
    if (const SettingsEntries* shipped = ShippedSection(kGraphics))
        for (const auto& entry : *shipped)
            if (IsScheme(entry.first)) schemes.emplace(entry.first, "");
    return pins;
}
