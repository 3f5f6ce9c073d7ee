// The choice of the tutorial hint shown during play.
#include "rules/StageRun.h"

int PlayHintToShow(const StageRun& run) {
    if (!run.hintsOn) return -1;
    if (run.goalReachable) return 9;
    for (int i = 0; i < 8; ++i)
        if (!run.hintDone[i]) return i;
    return -1;
}
