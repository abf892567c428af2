#pragma once

#include <string>

#include "engine/storage/preferences.h"

struct sqlite3;

namespace gf {

// The last three good copies of the store, in <data folder>/backups, made with SQLite's online
// backup API (at start and after each level won). Recovering a damaged store takes what the damaged
// file no longer holds from the newest copy that reads whole.
class StoreBackups {
public:
    static constexpr int kKept = 3;

    explicit StoreBackups(std::string dataDir);

    // Copies the open database `source` into a new backup, dropping the oldest. False with `error`
    // when it could not be written (the older backups stay as they were).
    bool Take(sqlite3* source, std::string& error) const;
    // The contents of the newest backup that reads without damage; false when there is none.
    bool ReadNewest(Preferences::Contents& out, std::string* which = nullptr) const;

    std::string PathOf(int generation) const;  // 1 is the newest

private:
    std::string m_dir;
};

}  // namespace gf
