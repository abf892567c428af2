#pragma once

#include <chrono>
#include <functional>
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

// The player's store: integers, floats and strings by key, and named text records (the save files,
// see SaveFileStore), in one SQLite database. Reads come from memory (everything is loaded at Open);
// writes collect during a frame and are committed together in one transaction at the end of it, so
// a kill loses at most the frame in progress and never half of one. A commit that fails keeps the
// writes and tries again next frame. Main thread only.
//
// Opening proves the store can commit. A store that cannot (read-only folder, full disk, a file the
// library refuses to write) is opened read-only so the progress it holds is played on, and writing
// is tried again in the background; Fault() says why saving does not work now. A damaged store is
// read row by row into a fresh one; the damaged file stays beside it.
//
// Durability: frame commits are synchronous=NORMAL in WAL mode (a power cut can lose the last
// commits since a checkpoint, never corrupt the store); Save(), pause, quit and a frame that asked
// for it with RequestFullSync() sync fully.
class Preferences : public EngineService {
public:
    enum class Type { Int = 0, Float = 1, String = 2 };
    enum class Fault { None, DiskFull, ReadOnly, Damaged, Other };

    Preferences() = default;
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (or creates) <dir>/prefs.sqlite and loads every row. True when the progress could be read
    // (possibly read-only: see CanSave()); false when there is no store to read, it then works in memory.
    bool Open(const std::string& dir);
    void Close();  // commits what is pending, then closes
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Directory() const { return m_dir; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    std::optional<Type> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();  // every key; the records stay

    // Named records, committed with the keys of the same frame.
    std::optional<std::string> GetRecord(const std::string& name) const;
    void SetRecord(const std::string& name, std::string text);
    void DeleteRecord(const std::string& name);
    std::vector<std::string> RecordNames() const;  // sorted
    // Every record write counts up WriteSerial(); CommittedSerial() is the last one on the disk.
    uint64_t WriteSerial() const { return m_writeSerial; }
    uint64_t CommittedSerial() const { return m_committedSerial; }

    // Commits the pending writes now, waiting for them to reach the disk. False when they could not
    // be written (they stay pending).
    bool Save();
    // End-of-frame commit. True when nothing is pending afterwards.
    bool Commit();
    // The commit that ends this frame syncs fully: a level won, a reward or purchase granted.
    void RequestFullSync() { m_fullSyncRequested = true; }
    // After the commit that ends this frame, the store is copied into a new backup (a level won).
    void RequestBackup() { m_backupRequested = true; }
    bool HasPendingWrites() const {
        return m_deleteAllPending || m_rewriteAll || !m_pending.empty() || !m_pendingRecords.empty();
    }

    // Called before a commit that failed for a full disk is tried again, once each streak of failures:
    // whatever makes room (a cache emptied) is done there.
    void SetOnDiskFull(std::function<void()> makeRoom) { m_onDiskFull = std::move(makeRoom); }

    // Whether commits can reach the disk now.
    bool CanSave() const { return m_db != nullptr && m_writable; }
    // Why saving does not work now: the store could not be opened for writing, or commits have been
    // failing for a while. None when saving works.
    Fault CurrentFault() const;
    const std::string& FaultDetail() const { return m_faultDetail; }
    // Tries to get the store writable again (done by itself every few seconds while it is not).
    bool TryToRegainWriting();
    // Set when a damaged store was rebuilt and something in it could not be read back.
    bool LostDataInRecovery() const { return m_lostInRecovery; }

    std::vector<std::string> Keys() const;  // sorted
    nlohmann::json ToJson() const;          // one object: key -> value

    void OnEndFrame() override { Commit(); }
    void OnPause(bool paused) override {
        if (paused) Save();
    }
    void OnQuit() override { Save(); }

    struct Value {
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string text;
    };
    // Everything a store holds, as read from a database.
    struct Contents {
        std::map<std::string, Value> values;
        std::map<std::string, std::string> records;
    };

private:
    void Put(const std::string& key, Value value);
    bool CommitWith(bool fullSync);
    bool WriteTransaction(std::string& error);
    bool Exec(const char* sql);
    bool PrepareStatements();
    void FinalizeStatements();
    void CloseDb();
    // Opens the database for writing and commits a marker row; on failure fills fault and detail.
    bool AttachWritable(Fault& fault, std::string& detail);
    bool AttachReadOnly(std::string& detail);
    // Checks integrity and loads; false with a reason when the store is damaged.
    bool CheckAndLoad(Contents& out, std::string& damage);
    bool RecoverInto(const std::string& damage);
    int m_attachCode = 0;  // the library's code of the last failed AttachWritable
    void Adopt(Contents contents);
    void SetFault(Fault fault, std::string detail);
    void TakeBackup();
    bool RepairFlippedNames(Contents& contents);
    // Moves aside whatever is not a regular file where the store or its companions should be;
    // true when the store itself was one.
    bool SetAsideNonFiles();

    sqlite3* m_db = nullptr;
    bool m_writable = false;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_putRecord = nullptr;
    sqlite3_stmt* m_deleteRecord = nullptr;
    std::string m_dir;
    std::string m_path;
    std::map<std::string, Value> m_values;
    std::map<std::string, std::optional<Value>> m_pending;  // nullopt: delete the key
    std::map<std::string, std::string> m_records;
    std::map<std::string, std::optional<std::string>> m_pendingRecords;
    bool m_deleteAllPending = false;
    bool m_rewriteAll = false;  // the next commit writes everything in memory afresh
    bool m_salvagedInMemory = false;  // damaged, and not yet rebuilt on the disk
    bool m_fullSyncRequested = false;
    bool m_backupRequested = false;
    std::function<void()> m_onDiskFull;
    bool m_roomMade = false;  // m_onDiskFull ran in the current streak of failures
    std::string m_namesOnDisk;  // the fingerprint of the names store_info holds
    bool m_lostInRecovery = false;
    uint64_t m_writeSerial = 0;
    uint64_t m_committedSerial = 0;
    int m_failedCommits = 0;  // in the current streak
    Fault m_lastCommitFault = Fault::None;
    bool m_loaded = false;  // the contents of the file are in memory
    Fault m_openFault = Fault::None;
    std::string m_faultDetail;
    std::chrono::steady_clock::time_point m_lastRetry{};
};

}  // namespace gf
