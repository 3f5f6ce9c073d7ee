// How a run ended, in a form two runs can be compared by: the frames played, the score and
// a hash of the world (the player, every box and sphere, the defeats). A replay must reach
// exactly the end its recording reached.
#pragma once
#include <cstdint>

class Game;

struct EndState {
    uint32_t frames = 0;
    int32_t score = 0;
    uint64_t worldHash = 0;

    bool operator==(const EndState& other) const {
        return frames == other.frames && score == other.score && worldHash == other.worldHash;
    }
    bool operator!=(const EndState& other) const { return !(*this == other); }
};

// FNV-1a over the exact bits of the positions, so any drift shows.
uint64_t WorldHash(const Game& game);
