/*
 * Keeps numbered copies of a SQLite database in one folder and finds the newest that still reads
 * whole. Take() builds the copy under a temporary name and renumbers the older ones only once it
 * is complete. ReadNewest() tries the numbers from 1 upwards and parses the bytes itself instead
 * of opening them in SQLite.
 */
#include "engine/storage/store_backups.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/storage/store_page_reader.h"
#include "engine/storage/store_salvage.h"

namespace gf {

namespace fs = std::filesystem;

StoreBackups::StoreBackups(std::string dataDir) : m_dir((fs::path(dataDir) / "backups").string()) {}

std::string StoreBackups::PathOf(int generation) const {
    return (fs::path(m_dir) / ("prefs-" + std::to_string(generation) + ".sqlite")).string();
}

bool StoreBackups::Take(sqlite3* source, std::string& error) const {
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    const std::string fresh = (fs::path(m_dir) / "prefs-new.sqlite").string();
    // A copy left unfinished by an earlier run would otherwise be opened as an existing database.
    fs::remove(fresh, ec);
    fs::remove(fresh + "-journal", ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // A copy cut short by a power cut is found out when it is read, and the one before it used.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main")) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // The backup calls leave their failures on the destination connection, so this one read
        // covers init, step and finish.
        rc = sqlite3_errcode(copy);
    }
    if (rc != SQLITE_OK) error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        fs::remove(fresh, ec);
        return false;
    }
    // Highest number first: 2 moves onto 3, then 1 onto 2. In the other order 1 would replace 2
    // before it had moved.
    for (int g = kKept - 1; g >= 1; --g) {
        if (fs::exists(PathOf(g), ec)) fs::rename(PathOf(g), PathOf(g + 1), ec);
    }
    fs::rename(fresh, PathOf(1), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

bool StoreBackups::ReadNewest(Preferences::Contents& out, std::string* which) const {
    for (int g = 1; g <= kKept; ++g) {
        std::string bytes;
        if (!ReadRegularFile(PathOf(g), bytes) || bytes.empty()) continue;
        SalvageResult read = StorePageReader(std::move(bytes), {}).Read();
        if (read.lost) continue;
        out = std::move(read.contents);
        if (which) *which = PathOf(g);
        return true;
    }
    return false;
}

}  // namespace gf
