// The data the game cannot be played without. Damaged optional data (a sound, a song, a
// picture, the credits, a stage script) is named in the log and the game carries on; but
// with no player model there is nothing to control, so the start ends instead, naming the
// file. Settings never end it: every section has its shipped values built in; nor does the
// font, for which the installed fonts stand in.
#pragma once
#include <string>

// Empty when the player's model is sound; otherwise what is wrong with it, naming its file.
std::string EssentialDataProblem();
