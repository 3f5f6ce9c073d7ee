// One configuration section, "Data/<name>.dat": trimmed "key = value" lines, '#' comment
// lines, first value of a repeated key wins. Lookups convert on demand and never fail:
// a missing key reads as empty text, 0 or 0.0. A section the game ships is checked against
// its built-in copy: damage is reported (log and standard error) with its file and line, and
// the shipped value stands in for a damaged or missing one.
#pragma once
#include <iosfwd>
#include <map>
#include <string>

class ConfigFile {
public:
    ConfigFile() = default;
    explicit ConfigFile(const std::string& sectionName) { Load(sectionName); }

    // Reads "Data/" + name + ".dat". False when the file cannot be opened (the section is
    // then empty, or holds the physics values it cannot run without); true whatever the file
    // holds. Keys set by Override and keys in the player's own copy of the section (see
    // UserConfigFile) shadow the shipped ones.
    bool Load(const std::string& sectionName);
    // A value from the command line that every later Load of the section reads instead.
    static void Override(const std::string& sectionName, const std::string& key, const std::string& value);
    // Settings held fixed while a replay plays back, as they were when it was recorded: per
    // section, keys whose values every later Load reads in place of the files and the
    // command line. Setting them replaces those held before.
    using Pins = std::map<std::string, std::map<std::string, std::string>>;
    static void Pin(const Pins& pins);
    static const Pins& Pinned();
    // Same format, from an explicit path, unchecked.
    bool LoadFile(const std::string& path);
    // The entries of a whole file's text, unchecked.
    static std::map<std::string, std::string> ParseText(const std::string& text);

    std::string GetString(const std::string& key) const;
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;

    // All entries in byte-wise key order.
    const std::map<std::string, std::string>& Entries() const { return entries; }

private:
    std::map<std::string, std::string> entries;
};
