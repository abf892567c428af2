#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/store_salvage.h"

namespace gf {

// Reads the store's rows straight from the pages of its file, as SQLite's documented file format lays
// them out, without asking the library: a damaged header, a lost schema, a file cut short or a WAL
// from another database stop nothing. The tables are WITHOUT ROWID, so their rows are index
// records; each tree is walked from its root where the schema still names it, and index pages no
// walk reached are read too (their rows fill in only keys the walks did not find).
class StorePageReader {
public:
    // `file` is the main database, `wal` its write-ahead log (may be empty). A WAL whose page size
    // differs from the file's, or whose first page names tables the store never makes, is ignored.
    StorePageReader(std::string file, std::string wal);

    SalvageResult Read();

    size_t PageSize() const { return m_pageSize; }
    bool UsedWal() const { return !m_walPages.empty(); }
    // The WAL was left out because it belongs to another database.
    bool WalForeign() const { return m_walForeign; }

private:
    struct Record {
        struct Field {
            enum class Kind { Null, Int, Float, Text, Blob } kind = Kind::Null;
            int64_t i = 0;
            double f = 0;
            std::string text;
        };
        std::vector<Field> fields;
    };
    struct Walk {
        std::vector<Record> records;
        bool damaged = false;
    };

    const unsigned char* Page(uint32_t number) const;  // nullptr when the file has no such page
    uint32_t PageCount() const;
    size_t DetectPageSize() const;
    bool LooksLikeBtreePage(const unsigned char* page, size_t headerOffset, size_t pageSize) const;
    void ApplyWal(const std::string& wal);
    // The schema's root pages by table name; empty when the schema cannot be read.
    std::map<std::string, uint32_t> SchemaRoots(std::set<uint32_t>& visited, bool& damaged) const;
    void WalkTable(uint32_t page, int depth, std::set<uint32_t>& visited, Walk& out) const;
    void WalkIndex(uint32_t page, int depth, std::set<uint32_t>& visited, Walk& out) const;
    void ReadIndexCells(const unsigned char* page, uint32_t number, Walk& out, std::vector<uint32_t>* children) const;
    // The payload of a cell starting at `cell` (after its size), following overflow pages.
    bool Payload(const unsigned char* page, size_t cell, uint64_t size, size_t local, std::string& out) const;
    std::set<uint32_t> FreePages() const;
    static bool ParseRecord(const std::string& payload, Record& out);

    std::string m_file;
    std::map<uint32_t, std::string> m_walPages;
    size_t m_pageSize = 4096;
    size_t m_usable = 4096;
    bool m_walForeign = false;
};

}  // namespace gf
