#pragma once

#include <string>
#include <vector>

#include "engine/storage/preferences.h"

namespace gf {

struct SalvageResult {
    Preferences::Contents contents;
    bool lost = false;                // something could not be read back, or two rows claimed one key
    std::vector<std::string> notes;   // what was lost, for the log
};

// Reads every row of a damaged store that can still be read: the tables are walked in key order and
// a walk that hits an unreadable page goes on from the other end. A header the library refuses is
// repaired in a copy first. The damaged file itself is never written.
SalvageResult SalvageStore(const std::string& path);

// Reads one opened store's tables the same way.
void SalvageTables(struct sqlite3* db, SalvageResult& result);

}  // namespace gf
