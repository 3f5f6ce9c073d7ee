// The replays a player can pick from: the last run's and those kept beside the high-score
// table, each read to say what it holds or why it cannot be played.
#pragma once
#include <string>
#include <vector>
#include "frontend/ReplaysScreen.h"

// The listing of one file; a file that does not load is listed as unplayable with the reason.
ReplayListing DescribeReplay(const std::string& path, const std::string& kind);
// The last run's replay and every kept high-score replay, in no particular order.
std::vector<ReplayListing> CatalogueReplays();
