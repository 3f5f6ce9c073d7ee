// Cells start with room for a crowded frame, so binning does not allocate. Late in the
// main stages the fullest cell held 42 boxes (41 at rest) and 8 spheres; a cell that
// holds more grows once and keeps its room. A thousand cells with room for 150 of each
// held 1.8 MB the game never used.
#include "physics/GridCell.h"

namespace {
constexpr int kBoxReserve = 64;
constexpr int kSphereReserve = 16;
constexpr int kTileReserve = 5;
}  // namespace

GridCell::GridCell() {
    boxes.reserve(kBoxReserve);
    tiles.reserve(kTileReserve);
    spheres.reserve(kSphereReserve);
    restingBoxes.reserve(kBoxReserve);
}
