// The title menu's list: the optional entries and the hint that explains each entry.
#include <algorithm>
#include "frontend/FrontEnd.h"

int FrontEnd::IndexOf(const char* entry) const {
    const auto it = std::find(items.begin(), items.end(), entry);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

const std::string& FrontEnd::SelectedEntry() const {
    // The fallback is static so that the returned reference stays valid after the call.
    static const std::string none;
    return selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected] : none;
}

const std::string& FrontEnd::HighlightedEntry() const {
    const int count = static_cast<int>(items.size());
    if (!moving || count == 0) return SelectedEntry();
    // Going up adds count - 1 rather than subtracting 1, so the index cannot turn negative: with 5
    // entries and entry 0 selected, (0 + 4) % 5 gives 4, the last one.
    return items[(selected + (moveDown ? 1 : count - 1)) % count];
}

// Takes an existing entry out before deciding, so a repeated call cannot list it twice. The insert
// at index 1 needs at least one other entry in the list.
void FrontEnd::SyncContinue(const StageRun& run) {
    const int at = IndexOf(kMenuContinue);
    if (at >= 0) items.erase(items.begin() + at);
    continueAdded = run.continueStage != 1;
    if (continueAdded) {
        items.insert(items.begin() + 1, kMenuContinue);
        selected = 1;
    } else {
        selected = std::min(selected, static_cast<int>(items.size()) - 1);
    }
}

void FrontEnd::AddHighScoresEntry() {
    if (highScoresAdded) return;
    const int challenge = IndexOf(kMenuChallenge);
    items.insert(challenge >= 0 ? items.begin() + challenge + 1 : items.end(), kMenuHighScores);
    highScoresAdded = true;
}

void FrontEnd::SyncHighScoresEntry() {
    const int at = IndexOf(kMenuHighScores);
    if (at >= 0 && !highScores.HasPlayerEntry()) {
        items.erase(items.begin() + at);
        highScoresAdded = false;
        // The removed entry may have been the selected last one, so the selection is pulled back
        // inside the list.
        selected = std::min(selected, static_cast<int>(items.size()) - 1);
    } else if (highScores.HasPlayerEntry()) {
        AddHighScoresEntry();
    }
}

int FrontEnd::MenuHintFor(const std::string& entry, const StageRun& run) const {
    if (entry == kMenuPlay) return 18;
    if (entry == kMenuChallenge) return 19;
    if (entry == kMenuCheat) return 10;
    if (entry == kMenuHighScores) return 20;
    if (entry == kMenuCredits) return 21;
    if (entry == kMenuQuit) return 22;
    // Stages 2 to 6 map to hints 13 to 17: stage 4 gives 13 + 4 - 2 = 15, Challenge Mode at Stage
    // 1.
    if (entry == kMenuContinue && run.continueStage >= 2 && run.continueStage <= 6)
        return 13 + run.continueStage - 2;
    return -1;
}
