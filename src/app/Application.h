// The process frame: start-up, the main loop taking at most one window event per pass,
// and the orderly exit. Returns the process exit code: 0 after a normal exit, 1 when the
// window could not be created.
#pragma once

class Game;

int RunApplication(Game& game, unsigned int randomSeed);
