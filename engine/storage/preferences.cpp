#include "engine/storage/preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/util/log.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";

// A database that cannot be read is set aside under a new name and a fresh one started, so the game
// keeps saving; the old file stays for inspection.
std::string SetAside(const std::string& path) {
    std::string target = path + ".corrupt";
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec); ++i) target = path + ".corrupt" + std::to_string(i);
    fs::rename(path, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    return ec ? std::string() : target;
}

bool IsCorruption(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

Preferences::~Preferences() { Close(); }

std::string Preferences::LastError() const {
    if (!m_db) return "the store is not open";
    return sqlite3_errmsg(m_db);
}

bool Preferences::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (message) sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool Preferences::PrepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   &m_upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &m_delete) && prepare("DELETE FROM prefs", &m_deleteAll);
}

void Preferences::FinalizeStatements() {
    for (sqlite3_stmt** s : {&m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

bool Preferences::Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return false;
    std::map<std::string, Value> loaded;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        Value v;
        switch (sqlite3_column_int(select, 1)) {
            case 0:
                v.type = Type::Int;
                v.intValue = sqlite3_column_int(select, 2);
                break;
            case 1:
                v.type = Type::Float;
                v.floatValue = static_cast<float>(sqlite3_column_double(select, 2));
                break;
            case 2: {
                v.type = Type::String;
                const unsigned char* text = sqlite3_column_text(select, 2);
                if (text) v.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default:
                Log::Warning("Preferences: skipping key \"" + key + "\" of unknown type");
                continue;
        }
        loaded[std::move(key)] = std::move(v);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return false;
    m_values = std::move(loaded);
    return true;
}

bool Preferences::Open(const std::string& dir) {
    Close();
    std::error_code ec;
    fs::create_directories(dir, ec);
    m_path = (fs::path(dir) / kFileName).string();

    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        bool ok = rc == SQLITE_OK;
        std::string step = "open";
        if (ok) {
            // Another instance holding the lock should not stall a frame for long; the next frame retries.
            sqlite3_busy_timeout(m_db, 20);
            sqlite3_stmt* mode = nullptr;
            ok = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
                 sqlite3_step(mode) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
            rc = sqlite3_errcode(m_db);
            sqlite3_finalize(mode);
            step = "switch to WAL";
        }
        if (ok) {
            ok = Exec("PRAGMA synchronous=NORMAL") &&
                 Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                      "WITHOUT ROWID");
            rc = sqlite3_errcode(m_db);
            step = "create the table";
        }
        if (ok) {
            sqlite3_stmt* check = nullptr;
            ok = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            if (!ok && sqlite3_errcode(m_db) == SQLITE_ROW) rc = SQLITE_CORRUPT;  // the check ran and found faults
            else rc = sqlite3_errcode(m_db);
            sqlite3_finalize(check);
            step = "check";
        }
        if (ok) {
            ok = Load() && PrepareStatements();
            rc = sqlite3_errcode(m_db);
            step = "load";
        }
        if (ok) {
            // Writes made before Open (none normally) win over the loaded rows and land on the next commit.
            if (m_deleteAllPending) m_values.clear();
            for (const auto& [key, value] : m_pending) {
                if (value) {
                    m_values[key] = *value;
                } else {
                    m_values.erase(key);
                }
            }
            return true;
        }
        std::string error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        FinalizeStatements();
        sqlite3_close(m_db);
        m_db = nullptr;
        if (attempt == 0 && IsCorruption(rc)) {
            std::string moved = SetAside(m_path);
            Log::Error("Preferences: " + m_path + " is damaged (" + error + "); " +
                       (moved.empty() ? "it could not be moved aside" : "moved to " + moved) + ", starting afresh");
            if (!moved.empty()) continue;
        }
        Log::Error("Preferences: cannot " + step + " " + m_path + ": " + error);
        return false;
    }
    return false;
}

void Preferences::Close() {
    if (!m_db) return;
    Save();
    FinalizeStatements();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void Preferences::Put(const std::string& key, Value value) {
    m_pending[key] = value;
    m_values[key] = std::move(value);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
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
    m_pending[key] = std::nullopt;
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_pending.clear();
    m_deleteAllPending = true;
}

bool Preferences::Save() { return CommitWith(true); }
bool Preferences::Commit() { return CommitWith(false); }

bool Preferences::CommitWith(bool fullSync) {
    if (!HasPendingWrites()) return true;
    std::string error;
    if (!m_db) {
        error = "the store is not open";
    } else {
        if (fullSync) Exec("PRAGMA synchronous=FULL");
        bool ok = Exec("BEGIN IMMEDIATE");
        if (ok && m_deleteAllPending) {
            ok = sqlite3_step(m_deleteAll) == SQLITE_DONE;
            sqlite3_reset(m_deleteAll);
        }
        for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
            const std::string& key = it->first;
            sqlite3_stmt* s = it->second ? m_upsert : m_delete;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto& v = it->second) {
                sqlite3_bind_int(s, 2, static_cast<int>(v->type));
                switch (v->type) {
                    case Type::Int: sqlite3_bind_int(s, 3, v->intValue); break;
                    case Type::Float: sqlite3_bind_double(s, 3, static_cast<double>(v->floatValue)); break;
                    case Type::String:
                        sqlite3_bind_text(s, 3, v->text.data(), static_cast<int>(v->text.size()), SQLITE_STATIC);
                        break;
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
            if (!ok) error = sqlite3_errmsg(m_db);
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        if (ok) {
            ok = Exec("COMMIT");
        }
        if (!ok) {
            if (error.empty()) error = sqlite3_errmsg(m_db);
            // A failed COMMIT can leave the transaction open (busy); nothing of it may land later.
            if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
        }
        if (fullSync) Exec("PRAGMA synchronous=NORMAL");
        if (ok) {
            m_pending.clear();
            m_deleteAllPending = false;
            if (m_failedCommits > 0) {
                Log::Info("Preferences saved after " + std::to_string(m_failedCommits) + " failed attempts");
            }
            m_failedCommits = 0;
            return true;
        }
    }
    if (m_failedCommits++ == 0) {
        Log::Error("Preferences could not be saved (" + error + "); keeping " + std::to_string(m_pending.size()) +
                   " unsaved changes and trying again");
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
