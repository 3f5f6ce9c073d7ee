// The loose bodies of a world and its frozen cells written to a text file and read back, so
// a benchmark can start from a pile a long run built (the bot saves one, the benches load
// it). Character parts are left out: without their characters they would only fall apart.
#pragma once
#include <string>

class World;

// Writes every loose box and sphere in use, the wall rows and the frozen cells. False when
// the file cannot be written.
bool SaveWorldSnapshot(const World& world, const std::string& path);

// Builds the arena with the saved wall rows, refreezes the saved cells and allocates the
// saved bodies where they were, each box on its saved palette entry. The world must be
// initialised with pools large enough. False when the file is missing or malformed (the
// world then holds what was read so far).
bool LoadWorldSnapshot(World& world, const std::string& path);
