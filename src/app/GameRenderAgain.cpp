// The game's further pictures between two game frames: the same drawing, with the state
// the drawing itself advances kept as the frame's own picture left it.
#include "app/Game.h"
#include "core/DebugOverlay.h"

void Game::RenderAgain() {
    const Hud keptHud = hud;
    const ScorePopupList keptPopups = scorePopups;
    const WallMarkList keptMarks = wallMarks;
    const int keptFlash = flashCounter;
    const DebugOverlay keptOverlay = debugOverlay;
    drawingAgain = true;
    Render();
    drawingAgain = false;
    hud = keptHud;
    scorePopups = keptPopups;
    wallMarks = keptMarks;
    flashCounter = keptFlash;
    debugOverlay = keptOverlay;
}
