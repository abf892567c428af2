/*
 * Keeps typed values and named text records in memory and writes changes to an SQLite store in
 * batches. Reads are answered from m_values and m_records; setters change those and note the
 * change in m_pending or m_pendingRecords, which CommitWith writes in one transaction and clears
 * only on success. Open attaches the store, checks it and adopts its rows; damage leads through
 * RecoverInto, which merges salvaged rows with the newest backup. When writing is impossible the
 * session goes on in memory, and CommitWith tries to regain the store at intervals.
 */
#include "engine/storage/preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/storage/store_backups.h"
#include "engine/storage/store_folder.h"
#include "engine/storage/store_salvage.h"
#include "engine/util/log.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr auto kRetryInterval = std::chrono::seconds(2);
// A streak of failed frame commits this long is shown to the player.
constexpr int kFailedCommitsShown = 30;

// The damaged file is kept for inspection under a new name.
std::string SetAside(const std::string& path) {
    std::string target = path + ".corrupt";
    std::error_code ec;
    // Earlier damaged files are never overwritten: the names run prefs.sqlite.corrupt,
    // prefs.sqlite.corrupt1, prefs.sqlite.corrupt2 and so on.
    for (int i = 1; fs::exists(target, ec); ++i) target = path + ".corrupt" + std::to_string(i);
    fs::rename(path, target, ec);
    // The side files take the new base name too. A log left behind under the old name would sit
    // beside the fresh store made there next.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    // An empty result tells the caller that the rename of the main file failed.
    return ec ? std::string() : target;
}

// Turns a library code and the system's errno into the fault shown to callers. The order matters:
// a full disk is looked for first, since it can surface as a general write error, and the damage
// codes only count when errno named no space or permission problem.
Preferences::Fault Classify(int code, int systemErrno) {
    if (systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT) return Preferences::Fault::DiskFull;
    // A write the file system refused (size limit, quota, no room) rather than a fault of the store.
    if (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_SHMSIZE)
        return Preferences::Fault::DiskFull;
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM) return Preferences::Fault::ReadOnly;
    // The low byte of an extended code is its primary code: 1032, a read-only variant, gives 8,
    // which is SQLITE_READONLY.
    switch (code & 0xff) {
        case SQLITE_FULL: return Preferences::Fault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return Preferences::Fault::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Preferences::Fault::Damaged;
        default: return Preferences::Fault::Other;
    }
}

// The folder and the file let this process write: a store that still refuses writes is damaged.
bool FileSystemAllowsWriting(const std::string& dir, const std::string& path) {
    if (::access(dir.c_str(), W_OK) != 0) return false;
    // A missing file counts as writable, because creating it needs only the folder's permission.
    return ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its length, since the fetch may convert the column. The byte
    // count keeps embedded zero bytes, and NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// A fingerprint of every key and save file name, kept in store_info with each commit: a name changed by
// damage that the library's checks cannot see shows as a fingerprint that no longer fits.
template <typename Values, typename Records>
std::string NamesFingerprint(const Values& values, const Records& records) {
    // Each name is followed by an end mark, so "ab" and "c" hash differently from "a" and "bc";
    // keys and save files use different marks, so a name cannot move from one group to the other
    // unnoticed. Values are not hashed, so changing only a value keeps the fingerprint.
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const std::string& text, char end) {
        for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h = (h ^ static_cast<unsigned char>(end)) * 1099511628211ull;
    };
    for (const auto& [key, v] : values) add(key, '\n');
    for (const auto& [name, t] : records) add(name, '\r');
    // Sixteen hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

Preferences::~Preferences() { Close(); }

// The message is freed and dropped because callers can still ask the connection for its last
// error.
bool Preferences::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (message) sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Stops at the first statement that fails; the ones made before it are released by CloseDb. The
// upserts let one statement serve both new and existing keys.
bool Preferences::PrepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   &m_upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &m_delete) && prepare("DELETE FROM prefs", &m_deleteAll) &&
           prepare("INSERT INTO save_files(name, body) VALUES(?1, ?2) "
                   "ON CONFLICT(name) DO UPDATE SET body = excluded.body",
                   &m_putRecord) &&
           prepare("DELETE FROM save_files WHERE name = ?1", &m_deleteRecord);
}

// Also works on a partly prepared set, since finalizing a null statement does nothing.
void Preferences::FinalizeStatements() {
    for (sqlite3_stmt** s : {&m_upsert, &m_delete, &m_deleteAll, &m_putRecord, &m_deleteRecord}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void Preferences::CloseDb() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    // Unsaved changes live in the maps and are not affected.
    FinalizeStatements();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    m_writable = false;
}

// A fault set here outlasts later commits and takes precedence in CurrentFault until another call
// replaces it.
void Preferences::SetFault(Fault fault, std::string detail) {
    m_openFault = fault;
    m_faultDetail = std::move(detail);
}

// Opens the store for writing and proves that it can be written. On success m_writable is set and
// the statements are ready; on failure the connection is closed, and `fault`, `detail` and
// m_attachCode say why.
bool Preferences::AttachWritable(Fault& fault, std::string& detail) {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& step) {
        // The codes and the message are read before CloseDb, which destroys the connection holding
        // them. A failed open can still leave a connection that has to be closed.
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        const int err = m_db ? sqlite3_system_errno(m_db) : 0;
        fault = Classify(code, err);
        m_attachCode = code;
        detail = "cannot " + step + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        CloseDb();
        return false;
    };
    if (rc != SQLITE_OK) return fail("open");
    // Expressions stored in the file's schema may then not call functions that could have side
    // effects.
    Exec("PRAGMA trusted_schema=OFF");
    // Another instance holding the lock should not stall a frame for long; the next frame retries.
    sqlite3_busy_timeout(m_db, 20);
    sqlite3_stmt* mode = nullptr;
    bool wal = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
               sqlite3_step(mode) == SQLITE_ROW && ColumnText(mode, 0) == "wal";
    sqlite3_finalize(mode);
    if (!wal) return fail("switch to WAL");
    // In WAL mode NORMAL does not sync at each commit: a power cut may lose the latest commits but
    // leaves the store consistent. CommitWith raises the level when a full sync is wanted.
    if (!Exec("PRAGMA synchronous=NORMAL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
              "WITHOUT ROWID") ||
        !Exec("CREATE TABLE IF NOT EXISTS save_files(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL) "
              "WITHOUT ROWID") ||
        !Exec("CREATE TABLE IF NOT EXISTS store_info(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return fail("create the tables");
    // Proof that commits reach the file: a rolled-back write would prove nothing.
    if (!Exec("BEGIN IMMEDIATE")) return fail("write");
    // Overwrites a single row with the current time, so each writable open performs a real write
    // without growing the store.
    if (!Exec("INSERT INTO store_info(key, value) VALUES('opened', strftime('%s','now')) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value") ||
        !Exec("COMMIT")) {
        Fault f;
        std::string d;
        // The error is copied before ROLLBACK, which would replace it with its own result. That is
        // why the shared `fail` helper is not used here.
        const int code = sqlite3_extended_errcode(m_db);
        const int err = sqlite3_system_errno(m_db);
        d = std::string("cannot write: ") + sqlite3_errmsg(m_db);
        f = Classify(code, err);
        m_attachCode = code;
        if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
        fault = f;
        detail = d;
        CloseDb();
        return false;
    }
    if (!PrepareStatements()) return fail("prepare");
    m_writable = true;
    return true;
}

bool Preferences::AttachReadOnly(std::string& detail) {
    std::error_code ec;
    // Checked first so that a missing store gets its own message.
    if (!fs::exists(m_path, ec)) {
        detail = "there is no store";
        return false;
    }
    // A WAL store in a folder that cannot be written may lack the shared-memory file the library
    // needs; reading the main file as it stands is then the best there is.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        char* uri = sqlite3_mprintf("file:%s%s", m_path.c_str(), query);
        int rc = sqlite3_open_v2(uri, &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_free(uri);
        if (rc == SQLITE_OK) {
            // Opening does not read the file yet; the first query does. Without this probe an
            // unreadable store would pass as opened and the second, immutable attempt would not be
            // made.
            sqlite3_stmt* probe = nullptr;
            rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_schema", -1, &probe, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(m_db);
            sqlite3_finalize(probe);
        }
        if (rc == SQLITE_OK) return true;
        detail = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        CloseDb();
    }
    return false;
}

// Checks from the outside in: first the schema, then the library's integrity check, then the rows.
// Returns false with `damage` filled at the first problem; `out` may then hold part of the rows
// and must not be adopted.
bool Preferences::CheckAndLoad(Contents& out, std::string& damage) {
    // Only the store's own tables, as it makes them: anything else (another shape of the table, an
    // index or trigger) would make its reads or writes do something other than they say.
    {
        // Compared character by character with what SQLite stored, which is the text from
        // AttachWritable without IF NOT EXISTS. A change to the wording or spacing of one has to
        // be made in the other, or existing stores would count as damaged.
        static const std::map<std::string, std::string> kTables{
            {"prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"},
            {"save_files", "CREATE TABLE save_files(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL) WITHOUT ROWID"},
            {"store_info", "CREATE TABLE store_info(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"},
        };
        sqlite3_stmt* schema = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr) != SQLITE_OK) {
            damage = sqlite3_errmsg(m_db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(schema)) == SQLITE_ROW) {
            const std::string type = ColumnText(schema, 0), name = ColumnText(schema, 1), sql = ColumnText(schema, 2);
            auto expected = kTables.find(name);
            // The automatic index of a WITHOUT ROWID primary key has no row in the schema, so a
            // store made by AttachWritable lists tables alone and passes.
            if (type != "table" || expected == kTables.end() || expected->second != sql) {
                damage = "unexpected " + type + " \"" + name + "\" in the store";
                break;
            }
        }
        if (damage.empty() && rc != SQLITE_DONE) damage = sqlite3_errmsg(m_db);
        sqlite3_finalize(schema);
        if (!damage.empty()) return false;
    }
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    // Reports at most 20 problems, one per row; a sound store gives the single row "ok". The rows
    // are joined with "; ", so anything but exactly "ok" is damage.
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(20)", -1, &check, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += ColumnText(check, 0);
        }
        if (rc != SQLITE_DONE) verdict = sqlite3_errmsg(m_db);
    } else {
        verdict = sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        damage = verdict;
        return false;
    }
    // A store opened read-only did not go through table creation, so a table may be absent; it is
    // then read as empty and not taken for damage.
    auto hasTable = [this](const char* name) {
        sqlite3_stmt* s = nullptr;
        bool found = sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &s,
                                        nullptr) == SQLITE_OK;
        if (found) {
            sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
            found = sqlite3_step(s) == SQLITE_ROW;
        }
        sqlite3_finalize(s);
        return found;
    };
    // Runs a query and passes each row to `take`, which returns false to stop and has then set
    // `damage` itself. A read error that ends the rows early is also a failure, so a cut-off
    // result is not mistaken for the whole table.
    auto load = [&](const char* sql, const std::function<bool(sqlite3_stmt*)>& take) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            damage = sqlite3_errmsg(m_db);
            return false;
        }
        int rc;
        bool ok = true;
        while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) ok = take(s);
        if (ok && rc != SQLITE_DONE) {
            damage = sqlite3_errmsg(m_db);
            ok = false;
        }
        sqlite3_finalize(s);
        return ok;
    };
    // Two rows under one key: reads would see one and writes change the other, so saved writes would
    // come back undone at the next start.
    if (hasTable("prefs") && !load("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
            std::string key = ColumnText(s, 0);
            Value v;
            switch (sqlite3_column_int(s, 1)) {
                case 0:
                    // Clamped, not wrapped: 2^31 read as -2^31 would turn a rich player into a debtor.
                    v.type = Type::Int;
                    v.intValue = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 2), INT32_MIN, INT32_MAX));
                    break;
                case 1:
                    v.type = Type::Float;
                    v.floatValue = static_cast<float>(sqlite3_column_double(s, 2));
                    break;
                case 2:
                    v.type = Type::String;
                    v.text = ColumnText(s, 2);
                    break;
                // Returning true goes on with the next row, so one unknown type does not condemn
                // the store.
                default: Log::Warning("Preferences: skipping key \"" + key + "\" of unknown type"); return true;
            }
            // emplace reports false when the key is already there, which is how a second row with
            // the same key shows.
            if (out.values.emplace(key, std::move(v)).second) return true;
            damage = "two rows hold the key \"" + key + "\"";
            return false;
        }))
        return false;
    if (hasTable("save_files") && !load("SELECT name, body FROM save_files", [&](sqlite3_stmt* s) {
            std::string name = ColumnText(s, 0);
            if (out.records.emplace(name, ColumnText(s, 1)).second) return true;
            damage = "two rows hold the save file \"" + name + "\"";
            return false;
        }))
        return false;
    return true;
}

// Makes the loaded rows the state in memory and lays unsaved changes over them. The order is that
// of WriteTransaction, delete-all first and then single changes, so memory matches what the next
// commit leaves on the disk. Delete-all concerns values only, not save files.
void Preferences::Adopt(Contents contents) {
    m_loaded = true;
    m_values = std::move(contents.values);
    m_records = std::move(contents.records);
    // Writes made before Open (none normally) win over the loaded rows and land on the next commit.
    if (m_deleteAllPending) m_values.clear();
    for (const auto& [key, value] : m_pending) {
        if (value) {
            m_values[key] = *value;
        } else {
            m_values.erase(key);
        }
    }
    for (const auto& [name, text] : m_pendingRecords) {
        if (text) {
            m_records[name] = *text;
        } else {
            m_records.erase(name);
        }
    }
}

// Rebuilds a damaged store: salvage what is readable, fill gaps from the backup, adopt the result,
// move the damaged file away and write a fresh one. It returns true even when the rebuilding
// fails, since the session can then run on the contents in memory; m_salvagedInMemory marks that
// the file on the disk is still to be replaced.
bool Preferences::RecoverInto(const std::string& damage) {
    CloseDb();
    SalvageResult salvage = SalvageStore(m_path);
    std::string lost;
    for (const std::string& note : salvage.notes) lost += (lost.empty() ? "" : "; ") + note;
    std::string counts = std::to_string(salvage.contents.values.size()) + " values and " +
                         std::to_string(salvage.contents.records.size()) + " save files";
    // What the damaged file no longer holds comes from the newest good backup.
    Contents backup;
    std::string backupPath;
    if (StoreBackups(m_dir).ReadNewest(backup, &backupPath)) {
        size_t values = 0, records = 0;
        // emplace does not replace an existing key, so salvaged values win over older ones from
        // the backup. With "coins" salvaged and "coins" and "level" in the backup, only "level" is
        // added and the count is 1.
        for (auto& [key, value] : backup.values) values += salvage.contents.values.emplace(key, value).second;
        for (auto& [name, text] : backup.records) records += salvage.contents.records.emplace(name, text).second;
        counts += " (" + std::to_string(values) + " values and " + std::to_string(records) + " save files from " +
                  backupPath + ")";
    }
    m_lostInRecovery = salvage.lost;
    Adopt(std::move(salvage.contents));
    // A fresh store has no rows, so the next commit must write the full maps and not just the
    // pending changes.
    m_rewriteAll = true;

    if (!FileSystemAllowsWriting(m_dir, m_path)) {
        // Nowhere to rebuild it now: play on with what was read, rebuild when writing works again.
        m_salvagedInMemory = true;
        SetFault(Fault::Damaged, damage);
        Log::Error("Preferences: " + m_path + " is damaged (" + damage + "); read " + counts +
                   ", it cannot be rebuilt now" + (lost.empty() ? "" : "; lost: " + lost));
        std::string ignored;
        AttachReadOnly(ignored);
        m_writable = false;
        return true;
    }
    // Moved only after the salvage has read it, and before AttachWritable, which would otherwise
    // open the damaged file again under the same name.
    const std::string moved = SetAside(m_path);
    if (moved.empty()) {
        m_salvagedInMemory = true;
        SetFault(Fault::Damaged, damage);
        Log::Error("Preferences: " + m_path + " is damaged (" + damage + ") and could not be moved aside");
        return true;
    }
    Fault fault = Fault::None;
    std::string detail;
    if (!AttachWritable(fault, detail)) {
        // The recovered contents exist only in memory until TryToRegainWriting manages to write
        // them.
        m_salvagedInMemory = true;
        SetFault(fault, detail);
        Log::Error("Preferences: " + m_path + " is damaged (" + damage + "), moved to " + moved +
                   "; a fresh store cannot be written (" + detail + ")");
        return true;
    }
    m_salvagedInMemory = false;
    const bool saved = CommitWith(true);
    Log::Error("Preferences: " + m_path + " is damaged (" + damage + "); recovered " + counts +
               " into a fresh store" + (saved ? "" : " (not yet saved)") + ", the damaged file is " + moved +
               (lost.empty() ? "; nothing was lost" : "; lost: " + lost));
    return true;
}

// Returns false only when the store could be neither written nor read; otherwise there are
// contents to work with, though perhaps with a fault set. An earlier store is saved and closed
// first.
bool Preferences::Open(const std::string& dir) {
    Close();
    m_dir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    m_path = (fs::path(dir) / kFileName).string();
    SetFault(Fault::None, {});
    m_lostInRecovery = false;
    m_salvagedInMemory = false;
    m_loaded = false;
    m_namesOnDisk.clear();
    // Done before the library sees the path, because it would open or follow whatever lies there.
    if (SetAsideNonFiles()) return RecoverInto("it is not a file");

    Fault fault = Fault::None;
    std::string detail;
    if (AttachWritable(fault, detail)) {
        Contents contents;
        std::string damage;
        if (CheckAndLoad(contents, damage)) {
            // Names are mended before Adopt, so that unsaved changes are laid over the right keys.
            const bool repaired = RepairFlippedNames(contents);
            Adopt(std::move(contents));
            if (repaired) {
                // The mended names are not in the pending changes, so only a full rewrite brings
                // them to the disk and removes the flipped ones.
                m_rewriteAll = true;
                CommitWith(true);
            }
            // At this point the contents have passed the checks, so a damaged store does not push
            // its state into the backups.
            TakeBackup();
            return true;
        }
        return RecoverInto(damage);
    }
    // A store that refuses writes though the folder and the file allow them is damaged.
    // (A store locked by another instance is not damaged: it is only waited for.)
    const int primary = m_attachCode & 0xff;
    // Damage is either reported outright or inferred: a refusal to write that permissions do not
    // explain, on a file that exists. A full disk is not in the list, so it leads to the read-only
    // path below.
    if (fault == Fault::Damaged ||
        ((fault == Fault::ReadOnly || fault == Fault::Other) && primary != SQLITE_BUSY && primary != SQLITE_LOCKED &&
         FileSystemAllowsWriting(m_dir, m_path) && fs::exists(m_path, ec))) {
        return RecoverInto(detail);
    }
    SetFault(fault, detail);
    std::string readDetail;
    if (!AttachReadOnly(readDetail)) {
        Log::Error("Preferences: cannot open " + m_path + " (" + detail + "; reading: " + readDetail +
                   "); playing without saving and trying again");
        return false;
    }
    Contents contents;
    std::string damage;
    if (!CheckAndLoad(contents, damage)) {
        CloseDb();
        RecoverInto(damage);
        SetFault(fault, detail);
        return true;
    }
    // Writes go on in memory from here, and CommitWith retries the store later.
    Adopt(std::move(contents));
    Log::Error("Preferences: " + m_path + " cannot be written (" + detail +
               "); playing on with the progress it holds and trying again");
    return true;
}

namespace {

// `a` and `b` differ in exactly one bit.
bool OneBitApart(const std::string& a, const std::string& b) {
    // Names of different length cannot come from a flipped bit.
    if (a.size() != b.size()) return false;
    int bits = 0;
    // XOR leaves the differing bits set. "coins" and "cokns" differ in 0x69 and 0x6b, which is one
    // bit, and match; "cojns" has 0x6a there, two bits, and does not. Counting stops once a second
    // bit is found.
    for (size_t i = 0; i < a.size() && bits <= 1; ++i)
        bits += __builtin_popcount(static_cast<unsigned char>(a[i] ^ b[i]));
    return bits == 1;
}

// Pairs each name the backup does not know with a backup name that is gone from the store and one
// bit away. Both conditions are needed: a key that is simply new, or whose neighbour still exists,
// must not be renamed.
template <typename Map>
std::vector<std::pair<std::string, std::string>> FlippedNames(const Map& now, const Map& backup) {
    std::vector<std::pair<std::string, std::string>> found;  // name now -> name it had
    for (const auto& [name, value] : now) {
        if (backup.count(name)) continue;
        for (const auto& [old, ignored] : backup) {
            if (!now.count(old) && OneBitApart(name, old)) {
                found.emplace_back(name, old);
                // The first match is taken; whether it was right is decided by the fingerprint in
                // the caller.
                break;
            }
        }
    }
    return found;
}

}  // namespace

// A bit flipped in a key's name can keep the rows in order, and then no check of the library sees
// it: the key would be gone. When the names do not fit their fingerprint, a name one bit away from a
// key of the newest backup that the store no longer has is taken for that key, if the names then fit.
bool Preferences::RepairFlippedNames(Contents& contents) {
    std::string stored;
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT value FROM store_info WHERE key = 'names'", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            stored = ColumnText(s, 0);
        sqlite3_finalize(s);
    }
    // Remembered so that WriteTransaction rewrites the fingerprint only when the set of names has
    // changed.
    m_namesOnDisk = stored;
    // A store without a fingerprint has nothing to compare with and is taken as it is.
    if (stored.empty() || stored == NamesFingerprint(contents.values, contents.records)) return false;
    Contents backup;
    if (!StoreBackups(m_dir).ReadNewest(backup)) {
        Log::Error("Preferences: " + m_path + " is damaged: its names do not fit their fingerprint");
        return false;
    }
    const auto values = FlippedNames(contents.values, backup.values);
    const auto records = FlippedNames(contents.records, backup.records);
    // The renames are tried on a copy, so `contents` stays as loaded if they turn out wrong.
    Contents repaired = contents;
    for (const auto& [now, old] : values) {
        // Taking the node out of the map makes its key changeable and keeps the value with it
        // without a copy.
        auto node = repaired.values.extract(now);
        node.key() = old;
        repaired.values.insert(std::move(node));
    }
    for (const auto& [now, old] : records) {
        auto node = repaired.records.extract(now);
        node.key() = old;
        repaired.records.insert(std::move(node));
    }
    // The fingerprint was stored with the last commit's names, so a match confirms the renames as
    // a whole. On a mismatch the store is used with the names it has, and the damage is only
    // logged.
    if (NamesFingerprint(repaired.values, repaired.records) != stored) {
        Log::Error("Preferences: " + m_path + " is damaged: its names do not fit their fingerprint");
        return false;
    }
    contents = std::move(repaired);
    for (const auto& pairs : {values, records})
        for (const auto& [now, old] : pairs)
            Log::Error("Preferences: " + m_path + " is damaged: \"" + old + "\" was stored as \"" + now +
                       "\"; named back");
    return !values.empty() || !records.empty();
}

void Preferences::TakeBackup() {
    // Cleared before the attempt, so a failing backup is not repeated at each commit; it is logged
    // and saving goes on.
    m_backupRequested = false;
    if (!CanSave()) return;
    std::string error;
    if (!StoreBackups(m_dir).Take(m_db, error)) Log::Warning("Preferences: no backup of " + m_path + " (" + error + ")");
}

// Clears away things at the store's paths that the library should not open. Odd side files are
// handled here, but the main path is only reported: true sends Open to RecoverInto, which moves
// it.
bool Preferences::SetAsideNonFiles() {
    auto strange = [](const std::string& path) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) return false;  // nothing there
        struct stat target {};
        // stat follows links, so a link to a regular file is accepted, while a dangling link, a
        // folder or a FIFO is strange.
        return ::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode);
    };
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = m_path + suffix;
        if (!strange(companion)) continue;
        std::error_code ec;
        fs::rename(companion, companion + ".corrupt", ec);
        // If it cannot be renamed it is deleted, since the library needs that name for its own
        // side file.
        if (ec) fs::remove_all(companion, ec);
        Log::Warning("Preferences: " + companion + " was not a file; moved aside");
    }
    if (!strange(m_path) && HasForeignLog(m_path)) {
        std::error_code ec;
        fs::rename(m_path + "-wal", m_path + "-wal.foreign", ec);
        // The -shm file is only an index of the log and is rebuilt by the library, so it is
        // deleted and not kept.
        fs::remove(m_path + "-shm", ec);
        Log::Warning("Preferences: " + m_path + "-wal belongs to another database; moved aside");
    }
    return strange(m_path);
}

// Tries to attach the store for writing again and then commits everything unsaved. What happens in
// between depends on how the session began: salvaged contents replace the damaged file, a store
// that was never read is loaded first, and otherwise the pending changes simply follow.
bool Preferences::TryToRegainWriting() {
    if (CanSave()) return true;
    // Set before the attempt, so failures are spaced by the retry interval too.
    m_lastRetry = std::chrono::steady_clock::now();
    CloseDb();
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    Fault fault = Fault::None;
    std::string detail;
    if (!AttachWritable(fault, detail)) {
        SetFault(fault, detail);
        std::string ignored;
        // The read-only connection was closed for the attempt, so it is opened again when writing
        // still fails.
        AttachReadOnly(ignored);
        return false;
    }
    if (m_salvagedInMemory) {
        // The file on the disk is the damaged one: keep it aside and write what was read afresh.
        CloseDb();
        // AttachWritable has just opened the damaged file, so it is closed, moved aside and then
        // attached again to create a new one.
        const std::string moved = SetAside(m_path);
        if (moved.empty() || !AttachWritable(fault, detail)) {
            SetFault(Fault::Damaged, detail);
            return false;
        }
        m_salvagedInMemory = false;
        m_rewriteAll = true;
    } else if (!m_loaded) {
        // The store could not even be read before: what it holds now wins over this session's writes.
        Contents contents;
        std::string damage;
        // An empty store has no progress to protect, so this session's changes are kept and saved
        // into it.
        if (CheckAndLoad(contents, damage) && (!contents.values.empty() || !contents.records.empty())) {
            Log::Error("Preferences: " + m_path + " became readable; its progress replaces this session's");
            // Dropped before Adopt, which would otherwise lay them over the progress just read.
            m_pending.clear();
            m_pendingRecords.clear();
            m_deleteAllPending = false;
            Adopt(std::move(contents));
        }
        m_loaded = true;
    }
    SetFault(Fault::None, {});
    Log::Info("Preferences: " + m_path + " can be written again");
    return CommitWith(true);
}

void Preferences::Close() {
    // Without a connection there is nothing to save to, so no retry is started on closing.
    if (m_db) Save();
    CloseDb();
}

Preferences::Fault Preferences::CurrentFault() const {
    // A fault from opening comes first, as it explains the failed commits that follow it.
    if (m_openFault != Fault::None) return m_openFault;
    if (!m_db) return m_dir.empty() ? Fault::None : Fault::Other;  // never opened: a store in memory only
    // Short trouble stays hidden: after 29 failed commits in a row this still reports None, after
    // 30 the last fault.
    if (m_failedCommits >= kFailedCommitsShown) return m_lastCommitFault;
    return Fault::None;
}

// Reads see the new value at once, while the store gets it at the next commit. The pending map
// holds one entry per key, so ten writes to a key between commits cost one row.
void Preferences::Put(const std::string& key, Value value) {
    m_pending[key] = value;
    m_values[key] = std::move(value);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    // There is no conversion between types: after SetFloat("x", 1), GetInt("x", 5) returns 5.
    return it != m_values.end() && it->second.type == Type::Int ? it->second.intValue : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.type == Type::Float ? it->second.floatValue : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.type == Type::String ? it->second.text : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Value v;
    v.type = Type::Int;
    v.intValue = value;
    Put(key, std::move(v));
}

void Preferences::SetFloat(const std::string& key, float value) {
    Value v;
    v.type = Type::Float;
    v.floatValue = value;
    Put(key, std::move(v));
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.type = Type::String;
    v.text = value;
    Put(key, std::move(v));
}

bool Preferences::HasKey(const std::string& key) const { return m_values.count(key) > 0; }

std::optional<Preferences::Type> Preferences::TypeOf(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second.type;
}

void Preferences::DeleteKey(const std::string& key) {
    m_values.erase(key);
    // The empty entry stands for a deletion. Just removing the key from both maps would leave its
    // row in the store, and it would be back after the next Open.
    m_pending[key] = std::nullopt;
}

void Preferences::DeleteAll() {
    m_values.clear();
    // Earlier changes are pointless once all rows go. Values set after this call are pending again
    // and are written after the delete, so they survive. Save files are not touched.
    m_pending.clear();
    m_deleteAllPending = true;
}

std::optional<std::string> Preferences::GetRecord(const std::string& name) const {
    auto it = m_records.find(name);
    if (it == m_records.end()) return std::nullopt;
    return it->second;
}

void Preferences::SetRecord(const std::string& name, std::string text) {
    m_records[name] = text;
    m_pendingRecords[name] = std::move(text);
    // The serial counts changes to save files; a successful commit copies it to m_committedSerial,
    // so comparing the two tells whether these changes have reached the store. Put does not raise
    // it.
    ++m_writeSerial;
}

void Preferences::DeleteRecord(const std::string& name) {
    m_records.erase(name);
    // As in DeleteKey, the empty entry makes the next commit delete the row.
    m_pendingRecords[name] = std::nullopt;
    ++m_writeSerial;
}

std::vector<std::string> Preferences::RecordNames() const {
    std::vector<std::string> names;
    names.reserve(m_records.size());
    for (const auto& [name, text] : m_records) names.push_back(name);
    return names;
}

bool Preferences::Save() { return CommitWith(true); }
bool Preferences::Commit() {
    // A requested full sync applies to one commit, after which commits use the cheaper level
    // again.
    const bool full = m_fullSyncRequested;
    m_fullSyncRequested = false;
    return CommitWith(full);
}

// Writes the pending changes, or all contents, in one transaction. On false the transaction may
// still be open and `error` may be empty; CommitWith rolls back and fills in the message.
bool Preferences::WriteTransaction(std::string& error) {
    auto step = [&](sqlite3_stmt* s) {
        bool ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(m_db);
        // The error is read before the reset. Reset and clearing ready the statement for its next
        // use and drop the bound pointers into strings the statement does not own.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return ok;
    };
    auto putValue = [&](const std::string& key, const Value& v) {
        // SQLITE_STATIC binds without a copy; the strings sit in the maps and outlast the step
        // below.
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(v.type));
        switch (v.type) {
            case Type::Int: sqlite3_bind_int(m_upsert, 3, v.intValue); break;
            case Type::Float: sqlite3_bind_double(m_upsert, 3, static_cast<double>(v.floatValue)); break;
            case Type::String:
                sqlite3_bind_text(m_upsert, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
                break;
        }
        return step(m_upsert);
    };
    auto putRecord = [&](const std::string& name, const std::string& text) {
        sqlite3_bind_text(m_putRecord, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_putRecord, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return step(m_putRecord);
    };
    // Takes the write lock at the start, so another instance holding it shows up here and not
    // halfway through the changes.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (m_rewriteAll) {
        // Deleting and refilling share a transaction, so a failure in between rolls back to the
        // old rows.
        if (!Exec("DELETE FROM prefs") || !Exec("DELETE FROM save_files")) return false;
        for (const auto& [key, v] : m_values)
            if (!putValue(key, v)) return false;
        for (const auto& [name, text] : m_records)
            if (!putRecord(name, text)) return false;
    } else {
        // Must run before the single changes, or it would delete values set after DeleteAll.
        if (m_deleteAllPending && !step(m_deleteAll)) return false;
        for (const auto& [key, v] : m_pending) {
            if (v) {
                if (!putValue(key, *v)) return false;
            } else {
                sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (!step(m_delete)) return false;
            }
        }
        for (const auto& [name, text] : m_pendingRecords) {
            if (text) {
                if (!putRecord(name, *text)) return false;
            } else {
                sqlite3_bind_text(m_deleteRecord, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
                if (!step(m_deleteRecord)) return false;
            }
        }
    }
    // The maps already contain the pending changes, so this describes the names as they are after
    // the commit. Written in the same transaction, the fingerprint cannot get ahead of the rows or
    // fall behind them.
    const std::string names = NamesFingerprint(m_values, m_records);
    if (names != m_namesOnDisk) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(m_db, "INSERT INTO store_info(key, value) VALUES('names', ?1) "
                                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                     -1, &s, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_text(s, 1, names.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(m_db);
        sqlite3_finalize(s);
        if (!ok) return false;
    }
    if (!Exec("COMMIT")) return false;
    // Updated only once COMMIT succeeds; after a rollback the next attempt still sees a difference
    // and writes the fingerprint again.
    m_namesOnDisk = names;
    return true;
}

// Writes what is pending and returns true when nothing is left unsaved. On failure the changes
// stay pending, so calling it again is the retry.
bool Preferences::CommitWith(bool fullSync) {
    if (!HasPendingWrites()) {
        if (m_backupRequested) TakeBackup();
        return true;
    }
    // A store that cannot be written is reopened at most once per interval of two seconds, so
    // frequent commits do not keep hitting the disk.
    if (!CanSave() && std::chrono::steady_clock::now() - m_lastRetry >= kRetryInterval) {
        if (m_openFault == Fault::DiskFull && m_onDiskFull && !m_roomMade) {
            // The callback runs once per spell of trouble: the flag is cleared only by a
            // successful commit, so a disk that stays full does not call it again and again.
            m_roomMade = true;
            m_onDiskFull();
        }
        // TryToRegainWriting commits by itself when it succeeds.
        if (TryToRegainWriting()) return !HasPendingWrites();
    }
    std::string error;
    if (!m_db) {
        error = "the store is not open";
    } else if (!m_writable) {
        error = m_faultDetail.empty() ? "the store is read-only" : m_faultDetail;
    } else {
        // Makes the commit wait until the log is on the disk. It is set outside the transaction
        // because the library does not allow the change inside one.
        if (fullSync) Exec("PRAGMA synchronous=FULL");
        auto attempt = [&] {
            error.clear();
            const bool done = WriteTransaction(error);
            if (!done) {
                // Classified before ROLLBACK, which would overwrite the connection's error codes.
                m_lastCommitFault = Classify(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db));
                if (error.empty()) error = sqlite3_errmsg(m_db);
                // A failed COMMIT can leave the transaction open (busy); nothing of it may land later.
                if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
            }
            return done;
        };
        bool ok = attempt();
        // Only a full disk earns a second attempt, after the callback had a chance to free space;
        // other faults wait for the next commit.
        if (!ok && m_lastCommitFault == Fault::DiskFull && m_onDiskFull && !m_roomMade) {
            m_roomMade = true;
            m_onDiskFull();
            ok = attempt();
        }
        if (fullSync) Exec("PRAGMA synchronous=NORMAL");
        if (ok) {
            // Cleared only now that the rows are committed; before this point a failure keeps them
            // for another try.
            m_pending.clear();
            m_pendingRecords.clear();
            m_deleteAllPending = false;
            m_rewriteAll = false;
            m_committedSerial = m_writeSerial;
            if (m_failedCommits > 0) {
                Log::Info("Preferences saved after " + std::to_string(m_failedCommits) + " failed attempts");
            }
            m_failedCommits = 0;
            m_lastCommitFault = Fault::None;
            m_roomMade = false;
            // Taken after the commit, so the backup contains the changes just written.
            if (m_backupRequested) TakeBackup();
            if (fullSync)
                PersistStoreFolder();
            else
                NoteStoreFolderWritten();
            return true;
        }
    }
    // When no transaction was tried, the fault of the store itself is recorded in place of a
    // commit error.
    if (!m_db || !m_writable) m_lastCommitFault = CurrentFault();
    // Only the first failure of a streak is logged; the counter keeps rising, feeds CurrentFault
    // and is reported once saving works again.
    if (m_failedCommits++ == 0) {
        Log::Error("Preferences could not be saved (" + error + "); keeping " +
                   std::to_string(m_pending.size() + m_pendingRecords.size()) + " unsaved changes and trying again");
    }
    return false;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

nlohmann::json Preferences::ToJson() const {
    // Starts as an object, so an empty store gives {} and not null. Save files are not included.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, v] : m_values) {
        switch (v.type) {
            case Type::Int: out[key] = v.intValue; break;
            case Type::Float:
                // JSON has no NaN or infinity; write them as text rather than lose the key.
                if (std::isfinite(v.floatValue)) out[key] = v.floatValue;
                else out[key] = std::to_string(v.floatValue);
                break;
            case Type::String: out[key] = v.text; break;
        }
    }
    return out;
}

}  // namespace gf
