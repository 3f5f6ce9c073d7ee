// Replacing a file so that a kill or a power cut at any moment leaves either the old file or
// the new one, never an empty or half-written one: the new contents go to a temporary file
// in the same folder, are flushed to the disk, and are renamed over the old file.
#pragma once
#include <string>

// False when any step fails; the old file is then untouched and no temporary file is left.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents);
