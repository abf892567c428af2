#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gf {

// The key-value preference store: integers, floats and strings by key. Reads come from memory (all
// rows are loaded at Open); writes collect during a frame and are committed in one transaction at
// the end of it, so a crash loses at most the frame in progress. A commit that fails keeps the
// writes and tries again next frame. Main thread only.
class Preferences : public EngineService {
public:
    enum class Type { Int = 0, Float = 1, String = 2 };

    Preferences() = default;
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (or creates) <dir>/prefs.sqlite and loads every row. Returns false when the store cannot
    // be opened; it then works in memory and its commits fail (and are logged).
    bool Open(const std::string& dir);
    void Close();  // commits what is pending, then closes
    bool IsOpen() const { return m_db != nullptr; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    std::optional<Type> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the pending writes now, waiting for them to reach the disk. False when they could not
    // be written (they stay pending).
    bool Save();
    // End-of-frame commit. True when nothing is pending afterwards.
    bool Commit();
    bool HasPendingWrites() const { return m_deleteAllPending || !m_pending.empty(); }

    std::vector<std::string> Keys() const;  // sorted
    nlohmann::json ToJson() const;          // one object: key -> value

    void OnEndFrame() override { Commit(); }
    void OnPause(bool paused) override {
        if (paused) Save();
    }
    void OnQuit() override { Save(); }

private:
    struct Value {
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string text;
    };

    void Put(const std::string& key, Value value);
    bool CommitWith(bool fullSync);
    bool Exec(const char* sql);
    bool PrepareStatements();
    void FinalizeStatements();
    bool Load();
    std::string LastError() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::string m_path;
    std::map<std::string, Value> m_values;
    std::map<std::string, std::optional<Value>> m_pending;  // nullopt: delete the key
    bool m_deleteAllPending = false;
    int m_failedCommits = 0;  // in the current streak
};

}  // namespace gf
