// Replacing a file so that a kill or a power cut at any moment leaves either the old file or
// the new one, never an empty or half-written one: the new contents go to a temporary file
// in the same folder, are flushed to the disk, and are renamed over the old file.
#pragma once
#include <string>

// False when any step fails (or path is empty), with error (when given) saying which step
// and why, e.g. "cannot write scores.hs.tmp-a1B2c3 (No space left on device)"; unless only the
// final flush of the folder failed, the old file is then untouched, and no temporary file is left.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr);
// A process killed between making its temporary file and the rename leaves that file behind;
// this removes every such leftover of path (path + ".tmp-" + six letters or digits) that no
// save under way holds, so two copies of the game never take each other's.
void RemoveLeftoverTemporaries(const std::string& path);
// Makes copy hold what path holds, leaving path itself in place: a hard link where the
// file system has them, else a copy written atomically. False when neither works.
bool KeepCopy(const std::string& path, const std::string& copy);
