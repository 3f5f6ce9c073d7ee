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
    const HintLine keptMenuHint = frontEnd.menuHint, keptPlayHint = frontEnd.playHint;
    drawingAgain = true;
    Render();
    drawingAgain = false;
    hud = keptHud;
    scorePopups = keptPopups;
    wallMarks = keptMarks;
    flashCounter = keptFlash;
    debugOverlay = keptOverlay;
    frontEnd.menuHint = keptMenuHint;  // the strips scroll and fade as they are drawn
    frontEnd.playHint = keptPlayHint;
}
