/*
 * Reads what is still readable in a damaged store into a SalvageResult, with notes on what was
 * lost. SalvageStore() tries the file as it is and, when its table list cannot be read, a
 * temporary copy with a repaired header. Both ways lead to SalvageTables(), which walks the
 * preferences and the save files by key, and from the other end as well when the first walk fails.
 */
#include "engine/storage/store_salvage.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

namespace gf {
namespace {

namespace fs = std::filesystem;

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its byte count, as fetching may convert the value to UTF-8 and
    // change the count. The count keeps zero bytes inside the text; NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// Walks `table` by its key, calling `take` for every row read. Returns false when a page could not be
// read (the rows on it are lost).
bool WalkTable(sqlite3* db, const std::string& table, const std::string& columns,
               const std::function<void(sqlite3_stmt*)>& take, std::string& firstError) {
    const std::string keyColumn = columns.substr(0, columns.find(','));
    auto run = [&](const std::string& sql, const std::string* bound, std::string& lastKey) -> int {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        if (rc != SQLITE_OK) {
            if (firstError.empty()) firstError = sqlite3_errmsg(db);
            return rc;
        }
        if (bound) sqlite3_bind_text(s, 1, bound->data(), static_cast<int>(bound->size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            lastKey = ColumnText(s, 0);
            take(s);
        }
        if (rc != SQLITE_DONE && firstError.empty()) firstError = sqlite3_errmsg(db);
        sqlite3_finalize(s);
        return rc;
    };
    const std::string select = "SELECT " + columns + " FROM " + table;
    std::string forwardLast;
    int rc = run(select + " ORDER BY " + keyColumn, nullptr, forwardLast);
    if (rc == SQLITE_DONE) return true;
    // From the other end, down to where the first walk stopped.
    std::string backwardLast;
    if (forwardLast.empty()) {
        run(select + " ORDER BY " + keyColumn + " DESC", nullptr, backwardLast);
    } else {
        // Leaves out the keys already taken, which would otherwise count as duplicates. With keys
        // a to f and a bad page holding c and d, the first walk gives a and b, this one f and e
        // before it fails; c and d are lost.
        run(select + " WHERE " + keyColumn + " > ?1 ORDER BY " + keyColumn + " DESC", &forwardLast, backwardLast);
    }
    return false;
}

// Keeps two cases apart: false with `readable` true means there is no such table, false with
// `readable` false means the table list itself could not be read.
bool TableExists(sqlite3* db, const char* table, bool& readable) {
    sqlite3_stmt* s = nullptr;
    readable = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &s,
                                  nullptr) == SQLITE_OK;
    if (!readable) return false;
    sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
    int rc = sqlite3_step(s);
    readable = rc == SQLITE_ROW || rc == SQLITE_DONE;
    sqlite3_finalize(s);
    return rc == SQLITE_ROW;
}

sqlite3* OpenReadOnly(const std::string& path) {
    sqlite3* db = nullptr;
    // The library can hand out a handle even when opening fails, so it is closed in that case too.
    // Success proves little: damage may show only at the first query.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
    return db;
}

bool CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// A copy of the store with the header fields the library checks before reading put right: the magic
// text and the file format versions.
bool RepairedCopy(const std::string& path, const std::string& copy) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.size() < 100) return false;
    std::error_code ec;
    const bool hasWal = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
    static const char kMagic[16] = "SQLite format 3";  // with its terminating zero
    std::memcpy(bytes.data(), kMagic, 16);
    // 2 stands for WAL mode, 1 for a rollback journal. Bytes that already hold either are kept; a
    // 0 becomes 2 when a non-empty log lies beside the store, otherwise 1.
    const char version = hasWal ? 2 : 1;
    if (bytes[18] != 1 && bytes[18] != 2) bytes[18] = version;
    if (bytes[19] != 1 && bytes[19] != 2) bytes[19] = version;
    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    // The log can hold commits not yet in the main file, and the library looks for it under the
    // database's name plus "-wal".
    if (hasWal) CopyFile(path + "-wal", copy + "-wal");
    return true;
}

void RemoveCopy(const std::string& copy) {
    std::error_code ec;
    // A log left from an earlier attempt could be applied to the new copy, so this runs before
    // copying as well as after closing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix, ec);
}

}  // namespace

void SalvageTables(sqlite3* db, SalvageResult& result) {
    std::string error;
    bool readable = false;
    if (TableExists(db, "prefs", readable)) {
        auto take = [&](sqlite3_stmt* s) {
            std::string key = ColumnText(s, 0);
            Preferences::Value v;
            switch (sqlite3_column_int(s, 1)) {
                case 0:
                    v.type = Preferences::Type::Int;
                    v.intValue = sqlite3_column_int(s, 2);
                    break;
                case 1:
                    v.type = Preferences::Type::Float;
                    v.floatValue = static_cast<float>(sqlite3_column_double(s, 2));
                    break;
                case 2:
                    v.type = Preferences::Type::String;
                    v.text = ColumnText(s, 2);
                    break;
                default: return;
            }
            // emplace keeps the first value read and reports a repeated key by false.
            if (!result.contents.values.emplace(key, std::move(v)).second) {
                result.lost = true;
                result.notes.push_back("a second value of \"" + key + "\"");
            }
        };
        if (!WalkTable(db, "prefs", "key, type, value", take, error)) {
            result.lost = true;
            result.notes.push_back("preference rows on unreadable pages (" + error + ")");
        }
    } else if (!readable) {
        // A missing table is no loss, but an unreadable list is, and looking for the second table
        // would need the same list.
        result.lost = true;
        result.notes.push_back("the table list could not be read (" + std::string(sqlite3_errmsg(db)) + ")");
        return;
    }
    error.clear();
    if (TableExists(db, "save_files", readable)) {
        auto take = [&](sqlite3_stmt* s) {
            std::string name = ColumnText(s, 0);
            if (!result.contents.records.emplace(name, ColumnText(s, 1)).second) {
                result.lost = true;
                result.notes.push_back("a second save file \"" + name + "\"");
            }
        };
        if (!WalkTable(db, "save_files", "name, body", take, error)) {
            result.lost = true;
            result.notes.push_back("save files on unreadable pages (" + error + ")");
        }
    }
}

SalvageResult SalvageStore(const std::string& path) {
    SalvageResult result;
    if (sqlite3* db = OpenReadOnly(path)) {
        bool readable = false;
        // Only `readable` matters here: a file without the table is still salvaged in place.
        TableExists(db, "prefs", readable);
        if (readable) {
            SalvageTables(db, result);
            sqlite3_close(db);
            return result;
        }
        sqlite3_close(db);
    }
    const std::string copy = path + ".salvage";
    RemoveCopy(copy);
    if (RepairedCopy(path, copy)) {
        if (sqlite3* db = OpenReadOnly(copy)) {
            // `readable` is not tested first this time: SalvageTables() notes an unreadable list
            // itself, and there is no further way to try.
            SalvageTables(db, result);
            sqlite3_close(db);
            RemoveCopy(copy);
            return result;
        }
    }
    RemoveCopy(copy);
    result.lost = true;
    result.notes.push_back("the file could not be read at all");
    return result;
}

}  // namespace gf
