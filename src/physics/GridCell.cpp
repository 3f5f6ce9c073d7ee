// Cells start with room for a crowded frame, so binning does not allocate.
#include "physics/GridCell.h"

namespace {
constexpr int kCellReserve = 150;
constexpr int kTileReserve = 5;
}  // namespace

GridCell::GridCell() {
    boxes.reserve(kCellReserve);
    tiles.reserve(kTileReserve);
    spheres.reserve(kCellReserve);
    restingBoxes.reserve(kCellReserve);
}
