// A preference store file of any content: opening it never crashes, always leaves a store that
// saves, and what it saves is there at the next start in a store that passes the full check.
#include <fstream>

#include <sqlite3.h>

#include "engine/storage/preferences.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace glintfall;
    fuzz::Quiet();
    fuzz::ScratchDir dir;
    std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        gf::Preferences prefs;
        fuzz::Require(prefs.Open(dir.path().string()));
        fuzz::Require(prefs.CanSave());
        for (const std::string& key : prefs.Keys()) prefs.GetString(key);
        prefs.SetInt("next_level", 7);
        prefs.SetRecord("OrderData.json", "{}");
        fuzz::Require(prefs.Save());
    }
    fuzz::Require(IntegrityOf(dir.path() / "prefs.sqlite") == "ok");
    gf::Preferences again;
    fuzz::Require(again.Open(dir.path().string()));
    fuzz::Require(again.GetInt("next_level") == 7 && again.GetRecord("OrderData.json") == std::string("{}"));
    fuzz::Require(!again.LostDataInRecovery());
    return 0;
}
