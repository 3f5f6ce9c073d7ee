// A stage's enemy waves and bomb drops as read from its script file, with the cursor the
// runner moves through it. How far the cursor has come is also the stage's progress, which
// the stage rules and the colour animation read.
#pragma once
#include <string>
#include <vector>

enum ScriptEventKind {
    WaitEnemies = 0, WaitFrames, RandomBombs, BombStorm,
    SpawnFodder, SpawnBodder, SpawnThug, SpawnNinja, SpawnWildman
};

struct ScriptEvent {
    int kind = WaitEnemies;
    int argument = 0;  // a WaitFrames count is used up in place
};

struct StageScript {
    std::vector<ScriptEvent> events;
    int cursor = 0;
    int progressDenominator = 1;
    int repeatIndex = -1;  // -1: the script stops after its last event
    // Enemies of the current spawn event already in, when closed walls made it wait.
    int spawnedOfEvent = 0;

    void Reset();
    // How far through the script the cursor is, 0..1; a repeating script that has wrapped
    // reads 1 for good.
    float Progress() const;
};

// Applies one script line: an event is appended, a directive changes the script, and
// anything else is ignored. False for a line that is not blank, a comment or a keyword.
bool ReadScriptLine(StageScript& script, const std::string& line);
// Resets the script and reads the file. False when it cannot be opened, leaving the script
// empty so the stage runs without enemies or bombs.
bool LoadScript(StageScript& script, const std::string& fileName);
