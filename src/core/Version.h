// The game's version, set by the build from the project's version number. Replays carry it,
// because a recorded run only plays back the same on the same rules.
#pragma once

const char* GameVersion();
