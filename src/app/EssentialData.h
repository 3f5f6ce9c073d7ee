// The data the game cannot be played without. Damaged optional data (a sound, a song, a
// picture, the credits, a stage script) is named in the log and the game carries on; but
// with no player model there is nothing to control, and with no font no menu can be read,
// so the start ends instead, naming the file. Settings never end it: every section has its
// shipped values built in.
#pragma once
#include <string>

// Empty when the player's model and the font are sound; otherwise what is wrong with the
// first that is not, naming its file.
std::string EssentialDataProblem();
