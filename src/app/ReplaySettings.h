// The settings a replay carries: the values of every setting the game's frames read (all
// sections but those that only change pictures and sound levels), so that a replay plays
// back the same on a machine whose player has settings of their own.
#pragma once
#include "core/ConfigFile.h"

// The settings as they stand now, from the files, the player's copies and the command line.
// A key a section ships but the files lack is held as empty text, which reads as it did
// (0, or the reader's fallback), whatever a player's copy may add later.
ConfigFile::Pins SettingsFramesRead();

// Holds the settings fixed for as long as it lives, then puts back what was held before it.
class PinnedSettings {
public:
    explicit PinnedSettings(const ConfigFile::Pins& pins) : before(ConfigFile::Pinned()) { ConfigFile::Pin(pins); }
    ~PinnedSettings() { ConfigFile::Pin(before); }
    PinnedSettings(const PinnedSettings&) = delete;
    PinnedSettings& operator=(const PinnedSettings&) = delete;

private:
    ConfigFile::Pins before;
};
