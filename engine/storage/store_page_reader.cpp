/*
 * Recovers the store's rows straight from the bytes of a SQLite file and its write-ahead log,
 * without SQLite, so that one bad page does not hide the rest. The constructor settles the page
 * size, then lays the log's committed pages over the file; from then on Page() serves both as one.
 * Read() first follows the trees named by the schema on page 1, then picks up index pages that no
 * walk reached. One set of visited pages links the two passes, and damage is noted while reading
 * goes on with the next cell or page.
 */
#include "engine/storage/store_page_reader.h"

#include <algorithm>
#include <cstring>

namespace gf {
namespace {

// Page 1 starts with the database header, so its b-tree header sits at offset 100; on other pages
// it is at 0.
constexpr size_t kFileHeader = 100;
constexpr int kMaxDepth = 24;  // a tree of a store this size is three or four levels deep
constexpr uint8_t kInteriorIndex = 0x02, kInteriorTable = 0x05, kLeafIndex = 0x0a, kLeafTable = 0x0d;

uint32_t Be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A varint at p (at most 9 bytes, none past end). Returns its length, 0 when it runs past the end.
size_t Varint(const unsigned char* p, const unsigned char* end, uint64_t& value) {
    // Seven bits a byte, high bit set while more follow: 0x81 0x01 gives (1 << 7) | 1 = 129 with
    // length 2.
    value = 0;
    for (size_t i = 0; i < 9; ++i) {
        if (p + i >= end) return 0;
        // The ninth byte counts with all eight bits, which makes 8 * 7 + 8 = 64.
        if (i == 8) {
            value = (value << 8) | p[i];
            return 9;
        }
        value = (value << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) return i + 1;
    }
    return 0;
}

// These names tell the store's own schema from another database's, both for a log's first page and
// for the roots.
bool IsTableName(const std::string& name) {
    return name == "prefs" || name == "save_files" || name == "store_info";
}

}  // namespace

StorePageReader::StorePageReader(std::string file, std::string wal) : m_file(std::move(file)) {
    // This comes before the log is applied: ApplyWal() compares page sizes, and its schema check
    // reads through Page().
    m_pageSize = DetectPageSize();
    m_usable = m_pageSize;  // the store never reserves bytes at the end of its pages
    if (!wal.empty()) ApplyWal(wal);
}

// Pages are numbered from 1, so page 3 of a 4096-byte layout starts at offset 8192. A page from
// the log hides the one in the file. The pointer refers to this reader's own buffers; null means
// page 0 or a page that is not wholly there.
const unsigned char* StorePageReader::Page(uint32_t number) const {
    if (number == 0) return nullptr;
    if (auto it = m_walPages.find(number); it != m_walPages.end())
        return reinterpret_cast<const unsigned char*>(it->second.data());
    const uint64_t offset = uint64_t(number - 1) * m_pageSize;
    if (offset + m_pageSize > m_file.size()) return nullptr;
    return reinterpret_cast<const unsigned char*>(m_file.data()) + offset;
}

uint32_t StorePageReader::PageCount() const {
    uint32_t count = static_cast<uint32_t>(m_file.size() / m_pageSize);
    // The log may hold pages past the end of the file that were never copied into it.
    for (const auto& [number, page] : m_walPages) count = std::max(count, number);
    return count;
}

// Decides whether a page can be parsed as a b-tree page. The cell readers rely on it: once it
// passes, the pointer array and the start of each cell lie inside the page. How far a cell extends
// is still checked when it is read.
bool StorePageReader::LooksLikeBtreePage(const unsigned char* page, size_t at, size_t pageSize) const {
    const uint8_t type = page[at];
    if (type != kInteriorIndex && type != kInteriorTable && type != kLeafIndex && type != kLeafTable) return false;
    // Interior pages have four more header bytes, for the rightmost child.
    const size_t header = (type == kInteriorIndex || type == kInteriorTable) ? 12 : 8;
    const uint32_t cells = Be16(page + at + 3);
    uint32_t content = Be16(page + at + 5);
    // The field has 16 bits, so 65536 is stored as 0.
    if (content == 0) content = 65536;
    const size_t pointersEnd = at + header + size_t(cells) * 2;
    // Cell pointers grow up from the header and cell content down from the page end, so they must
    // not overlap: a leaf with 10 cells has pointers up to 8 + 20 = 28, and content may not start
    // below that.
    if (pointersEnd > pageSize || content > pageSize || (cells > 0 && content < pointersEnd)) return false;
    for (uint32_t i = 0; i < cells; ++i) {
        const uint32_t cell = Be16(page + at + header + i * 2);
        if (cell < content || cell >= pageSize) return false;
    }
    return true;
}

// The header's page size when pages at that size look like b-tree pages; otherwise the size at which
// most of them do (a bit flip in the header must not hide every row).
size_t StorePageReader::DetectPageSize() const {
    std::vector<size_t> candidates;
    if (m_file.size() >= kFileHeader) {
        const auto* h = reinterpret_cast<const unsigned char*>(m_file.data());
        size_t stated = Be16(h + 16);
        // 65536 does not fit the two-byte field either; here it is written as 1.
        if (stated == 1) stated = 65536;
        if (stated >= 512 && stated <= 65536 && (stated & (stated - 1)) == 0) candidates.push_back(stated);
    }
    for (size_t size : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) candidates.push_back(size);
    // The first candidate (the stated size, else the usual one) keeps its place unless another finds
    // strictly more: a file of one page says nothing against what its header states.
    size_t best = candidates.front();
    double bestScore = -1;
    for (size_t size : candidates) {
        const size_t pages = m_file.size() / size;
        size_t valid = 0;
        // The first page is left out because the file header, not a b-tree header, is at its
        // start.
        for (size_t i = 1; i < pages; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(m_file.data()) + i * size;
            if (LooksLikeBtreePage(p, 0, size)) ++valid;
        }
        // Valid pages, weighed against how many were tried: half the size finds as many but tries twice
        // as many, twice the size finds half.
        const double score = pages < 2 ? 0.0 : double(valid) * double(valid) / double(pages - 1);
        // Take 11 pages of 4096 bytes, the last 10 valid: 10 * 10 / 10 = 10. Read as 2048, the
        // same 10 among 21 tried score about 4.8; read as 8192, 4 of 4 score 4.
        if (score > bestScore) {
            bestScore = score;
            best = size;
        }
    }
    return best;
}

// Takes pages from the log up to its last intact commit. Reading ends at the first frame whose
// salts or checksum do not fit, and frames after the last commit are dropped, as SQLite itself
// does on recovery.
void StorePageReader::ApplyWal(const std::string& wal) {
    if (wal.size() < 32) return;
    const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
    const uint32_t magic = Be32(w);
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    // The low bit of the magic number gives the byte order of the words summed in the checksum;
    // the header fields themselves are big-endian either way.
    const bool bigEndian = magic & 1;
    const uint32_t pageSize = Be32(w + 8) == 1 ? 65536 : Be32(w + 8);
    if (pageSize != m_pageSize) {  // another database's log
        m_walForeign = true;
        return;
    }
    auto word = [bigEndian](const unsigned char* p) {
        return bigEndian ? Be32(p) : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    // The sums run on from the header through each frame, so a frame can only be verified after
    // all those before it.
    uint32_t s0 = 0, s1 = 0;
    auto checksum = [&](const unsigned char* p, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            s0 += word(p + i) + s1;
            s1 += word(p + i + 4) + s0;
        }
    };
    checksum(w, 24);
    if (s0 != Be32(w + 24) || s1 != Be32(w + 28)) return;
    const uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);
    std::map<uint32_t, std::string> committed, pending;
    const size_t frame = 24 + pageSize;
    for (size_t at = 32; at + frame <= wal.size(); at += frame) {
        const unsigned char* f = w + at;
        // The salts change when the log is started over; a frame with other salts is left from an
        // earlier round.
        if (Be32(f + 8) != salt1 || Be32(f + 12) != salt2) break;
        // The checksum covers the first 8 bytes of the frame header and the page, but not the
        // salts and the checksum between them.
        checksum(f, 8);
        checksum(f + 24, pageSize);
        if (s0 != Be32(f + 16) || s1 != Be32(f + 20)) break;
        const uint32_t number = Be32(f);
        if (number == 0) break;
        pending[number].assign(reinterpret_cast<const char*>(f + 24), pageSize);
        if (Be32(f + 4) != 0) {  // a commit: everything up to here counts
            // With frames for page 2, page 3 (commit) and page 2 again, the first two are kept and
            // the last stays pending and is dropped. Within one transaction a later frame for the
            // same page replaces the earlier one.
            for (auto& [n, page] : pending) committed[n] = std::move(page);
            pending.clear();
        }
    }
    if (committed.empty()) return;
    // A first page in the log must still describe this store: only its own tables.
    m_walPages = std::move(committed);
    if (m_walPages.count(1)) {
        std::set<uint32_t> visited;
        Walk schema;
        WalkTable(1, 0, visited, schema);
        bool ours = !schema.damaged && !schema.records.empty();
        for (const Record& r : schema.records) {
            if (r.fields.size() < 2 || r.fields[1].kind != Record::Field::Kind::Text ||
                !IsTableName(r.fields[1].text))
                ours = false;
        }
        if (!ours) {
            m_walPages.clear();
            m_walForeign = true;
        }
    }
}

// Collects a cell's payload: `local` bytes on the page itself, the rest along a chain of overflow
// pages. False when the chain breaks off, loops or leaves the page.
bool StorePageReader::Payload(const unsigned char* page, size_t cell, uint64_t size, size_t local,
                              std::string& out) const {
    // A damaged length could claim almost any size, so payloads above 64 MiB are refused before
    // memory is set aside.
    if (size > (64u << 20) || cell + local > m_pageSize) return false;
    out.assign(reinterpret_cast<const char*>(page + cell), local);
    if (local == size) return true;
    if (cell + local + 4 > m_pageSize) return false;
    uint32_t next = Be32(page + cell + local);
    std::set<uint32_t> seen;
    while (out.size() < size) {
        const unsigned char* overflow = Page(next);
        // A page number met twice means the chain loops.
        if (!overflow || !seen.insert(next).second) return false;
        // The first four bytes of an overflow page name the next one, which leaves 4092 bytes of
        // payload on a 4096-byte page.
        const size_t take = std::min<uint64_t>(m_usable - 4, size - out.size());
        out.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = Be32(overflow);
    }
    return true;
}

// A record is a header of type codes followed by the values in the same order. On false, `out` may
// already hold some fields, so callers drop it.
bool StorePageReader::ParseRecord(const std::string& payload, Record& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    const auto* end = p + payload.size();
    uint64_t headerSize = 0;
    size_t n = Varint(p, end, headerSize);
    // The header size counts its own varint, so it cannot be smaller than that.
    if (n == 0 || headerSize < n || headerSize > payload.size()) return false;
    std::vector<uint64_t> types;
    for (size_t at = n; at < headerSize;) {
        uint64_t type = 0;
        const size_t len = Varint(p + at, p + headerSize, type);
        if (len == 0) return false;
        types.push_back(type);
        at += len;
    }
    size_t at = headerSize;
    for (uint64_t type : types) {
        Record::Field field;
        auto integer = [&](size_t bytes) {
            if (at + bytes > payload.size()) return false;
            // Starting from -1 extends the sign of short integers: the two bytes 0xFF 0x38 become
            // -200.
            int64_t v = (p[at] & 0x80) ? -1 : 0;
            for (size_t i = 0; i < bytes; ++i) v = int64_t((uint64_t(v) << 8) | p[at + i]);
            field.kind = Record::Field::Kind::Int;
            field.i = v;
            at += bytes;
            return true;
        };
        switch (type) {
            case 0: break;
            case 1: if (!integer(1)) return false; break;
            case 2: if (!integer(2)) return false; break;
            case 3: if (!integer(3)) return false; break;
            case 4: if (!integer(4)) return false; break;
            // Codes 5 and 6 break the pattern: they stand for 6 and 8 bytes.
            case 5: if (!integer(6)) return false; break;
            case 6: if (!integer(8)) return false; break;
            case 7: {
                if (at + 8 > payload.size()) return false;
                uint64_t bits = 0;
                for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | p[at + i];
                std::memcpy(&field.f, &bits, sizeof bits);
                field.kind = Record::Field::Kind::Float;
                at += 8;
                break;
            }
            // The code is the value, 0 or 1; the body holds no bytes for it.
            case 8:
            case 9:
                field.kind = Record::Field::Kind::Int;
                field.i = type == 9;
                break;
            case 10:
            case 11: return false;
            default: {
                // Odd codes are text, even ones blobs: 23 is a text of (23 - 12) / 2 = 5 bytes, 22
                // a blob of 5.
                const uint64_t length = (type - 12) / 2;
                if (length > payload.size() - at) return false;
                field.kind = type % 2 ? Record::Field::Kind::Text : Record::Field::Kind::Blob;
                field.text.assign(payload, at, length);
                at += length;
            }
        }
        out.fields.push_back(std::move(field));
    }
    // Bytes left over mean that header and body do not belong together.
    return at == payload.size();
}

// Reads the rows of one index page, which LooksLikeBtreePage() must have accepted. Interior cells
// of an index tree carry rows too, so both page types yield records. A bad cell is skipped and
// marked, and the others are still read.
void StorePageReader::ReadIndexCells(const unsigned char* page, uint32_t number, Walk& out,
                                     std::vector<uint32_t>* children) const {
    const size_t at = number == 1 ? kFileHeader : 0;
    const bool interior = page[at] == kInteriorIndex;
    const size_t header = interior ? 12 : 8;
    const uint32_t cells = Be16(page + at + 3);
    const size_t u = m_usable;
    const size_t maxLocal = (u - 12) * 64 / 255 - 23;
    const size_t minLocal = (u - 12) * 32 / 255 - 23;
    const unsigned char* end = page + m_pageSize;
    for (uint32_t i = 0; i < cells; ++i) {
        size_t cell = Be16(page + at + header + i * 2);
        if (interior) {
            if (cell + 4 > m_pageSize) {
                out.damaged = true;
                continue;
            }
            if (children) children->push_back(Be32(page + cell));
            cell += 4;
        }
        uint64_t size = 0;
        const size_t n = Varint(page + cell, end, size);
        if (n == 0) {
            out.damaged = true;
            continue;
        }
        size_t local = size;
        if (size > maxLocal) {
            // SQLite's rule for how much of a long payload stays on the page. With 4096-byte pages
            // maxLocal is 1002 and minLocal 489: a size of 5000 gives k = 908, which stays; 10000
            // gives 1816, too much, so 489 stay. A different split would look for the overflow
            // page number in the wrong place.
            const size_t k = minLocal + (size - minLocal) % (u - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        std::string payload;
        Record record;
        if (!Payload(page, cell + n, size, local, payload) || !ParseRecord(payload, record)) {
            out.damaged = true;
            continue;
        }
        out.records.push_back(std::move(record));
    }
    // The rightmost child has no cell of its own; its number is in the page header.
    if (interior && children) children->push_back(Be32(page + at + 8));
}

void StorePageReader::WalkIndex(uint32_t number, int depth, std::set<uint32_t>& visited, Walk& out) const {
    const unsigned char* page = Page(number);
    // The visited set stops loops and keeps a page from being read twice. A page that is missing
    // or too deep is not added to it.
    if (!page || depth > kMaxDepth || !visited.insert(number).second) {
        out.damaged = true;
        return;
    }
    const size_t at = number == 1 ? kFileHeader : 0;
    if (!LooksLikeBtreePage(page, at, m_pageSize) || (page[at] != kLeafIndex && page[at] != kInteriorIndex)) {
        visited.erase(number);  // not what the pointer promised: left to the scan of loose pages
        out.damaged = true;
        return;
    }
    std::vector<uint32_t> children;
    // The page's own rows are taken before going down, so a damaged child costs only what lies
    // beneath it.
    ReadIndexCells(page, number, out, &children);
    for (uint32_t child : children) WalkIndex(child, depth + 1, visited, out);
}

// Unlike in index trees, rows sit only in the leaves here; interior cells just lead to children.
// It serves the schema table, whose root is page 1.
void StorePageReader::WalkTable(uint32_t number, int depth, std::set<uint32_t>& visited, Walk& out) const {
    const unsigned char* page = Page(number);
    if (!page || depth > kMaxDepth || !visited.insert(number).second) {
        out.damaged = true;
        return;
    }
    const size_t at = number == 1 ? kFileHeader : 0;
    if (!LooksLikeBtreePage(page, at, m_pageSize) || (page[at] != kLeafTable && page[at] != kInteriorTable)) {
        visited.erase(number);
        out.damaged = true;
        return;
    }
    const uint32_t cells = Be16(page + at + 3);
    const unsigned char* end = page + m_pageSize;
    if (page[at] == kInteriorTable) {
        for (uint32_t i = 0; i < cells; ++i) {
            const size_t cell = Be16(page + at + 12 + i * 2);
            if (cell + 4 > m_pageSize) {
                out.damaged = true;
                continue;
            }
            WalkTable(Be32(page + cell), depth + 1, visited, out);
        }
        WalkTable(Be32(page + at + 8), depth + 1, visited, out);
        return;
    }
    const size_t u = m_usable;
    // Table leaves keep more on the page than index pages do: up to 4061 bytes of a 4096-byte
    // page.
    const size_t maxLocal = u - 35;
    const size_t minLocal = (u - 12) * 32 / 255 - 23;
    for (uint32_t i = 0; i < cells; ++i) {
        size_t cell = Be16(page + at + 8 + i * 2);
        uint64_t size = 0, rowid = 0;
        size_t n = Varint(page + cell, end, size);
        // The rowid is read only to learn its length, since the payload starts behind it.
        size_t m = n ? Varint(page + cell + n, end, rowid) : 0;
        if (n == 0 || m == 0) {
            out.damaged = true;
            continue;
        }
        size_t local = size;
        if (size > maxLocal) {
            const size_t k = minLocal + (size - minLocal) % (u - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        std::string payload;
        Record record;
        if (!Payload(page, cell + n + m, size, local, payload) || !ParseRecord(payload, record)) {
            out.damaged = true;
            continue;
        }
        out.records.push_back(std::move(record));
    }
}

// Maps the store's tables to their root pages. Schema rows of any other shape or name are skipped
// without counting as damage; `damaged` reports only unreadable pages or cells.
std::map<std::string, uint32_t> StorePageReader::SchemaRoots(std::set<uint32_t>& visited, bool& damaged) const {
    Walk schema;
    WalkTable(1, 0, visited, schema);
    damaged = schema.damaged;
    std::map<std::string, uint32_t> roots;
    using Kind = Record::Field::Kind;
    for (const Record& r : schema.records) {
        // type, name, tbl_name, rootpage, sql
        if (r.fields.size() != 5 || r.fields[0].kind != Kind::Text || r.fields[0].text != "table" ||
            r.fields[1].kind != Kind::Text || r.fields[3].kind != Kind::Int || !IsTableName(r.fields[1].text) ||
            r.fields[3].i <= 1 || r.fields[3].i > INT32_MAX) {
            continue;
        }
        roots.emplace(r.fields[1].text, static_cast<uint32_t>(r.fields[3].i));
    }
    return roots;
}

// Follows the free list: each trunk page names the next trunk and lists free leaf pages. Such
// pages can still hold old rows in valid form, and Read() must not bring those back.
std::set<uint32_t> StorePageReader::FreePages() const {
    std::set<uint32_t> free;
    if (m_file.size() < kFileHeader) return free;
    const unsigned char* header = Page(1);
    if (!header) return free;
    const uint32_t count = PageCount();
    uint32_t trunk = Be32(header + 32);
    // The insert ends the walk when a damaged list leads back to a trunk already seen.
    while (trunk > 1 && trunk <= count && free.insert(trunk).second) {
        const unsigned char* page = Page(trunk);
        if (!page) break;
        // A damaged count is held to what fits on the page, 4096 / 4 - 2 = 1022 entries.
        const uint32_t leaves = std::min<uint32_t>(Be32(page + 4), static_cast<uint32_t>(m_usable / 4 - 2));
        for (uint32_t i = 0; i < leaves; ++i) {
            const uint32_t leaf = Be32(page + 8 + i * 4);
            if (leaf > 1 && leaf <= count) free.insert(leaf);
        }
        trunk = Be32(page);
    }
    return free;
}

SalvageResult StorePageReader::Read() {
    SalvageResult result;
    using Kind = Record::Field::Kind;
    std::set<uint32_t> visited;
    bool schemaDamaged = false;
    const auto roots = SchemaRoots(visited, schemaDamaged);
    if (schemaDamaged || !roots.count("prefs")) {
        result.lost = true;
        result.notes.push_back("the table list could not be read whole; the pages were read one by one");
    }

    // Turns a row of key, type code and value into a preference, or returns false when the shape
    // does not fit. For a key already in `into` the first value stays, and `conflict` tells
    // whether the new one differs.
    auto takeValue = [&](const Record& r, std::map<std::string, Preferences::Value>& into, bool& conflict) {
        if (r.fields.size() != 3 || r.fields[0].kind != Kind::Text || r.fields[1].kind != Kind::Int) return false;
        Preferences::Value v;
        const Record::Field& value = r.fields[2];
        switch (r.fields[1].i) {
            case 0:
                if (value.kind != Kind::Int) return false;
                v.type = Preferences::Type::Int;
                // Out-of-range integers are held at the limit: 3000000000 becomes 2147483647.
                v.intValue = static_cast<int>(std::clamp<int64_t>(value.i, INT32_MIN, INT32_MAX));
                break;
            case 1:
                // An integer is accepted as well, because SQLite can store a whole float such as
                // 2.0 as an integer.
                if (value.kind != Kind::Float && value.kind != Kind::Int) return false;
                v.type = Preferences::Type::Float;
                v.floatValue = static_cast<float>(value.kind == Kind::Float ? value.f : double(value.i));
                break;
            case 2:
                if (value.kind != Kind::Text) return false;
                v.type = Preferences::Type::String;
                v.text = value.text;
                break;
            default: return false;
        }
        auto [it, added] = into.emplace(r.fields[0].text, v);
        if (!added) {
            const Preferences::Value& old = it->second;
            // NaN is not equal to itself, so two NaN values are explicitly counted as the same.
            conflict = old.type != v.type || old.intValue != v.intValue || old.text != v.text ||
                       !(old.floatValue == v.floatValue || (old.floatValue != old.floatValue && v.floatValue != v.floatValue));
        }
        return true;
    };
    auto isRecord = [](const Record& r) {
        return r.fields.size() == 2 && r.fields[0].kind == Kind::Text && r.fields[1].kind == Kind::Text;
    };

    // The trees the schema names: what they hold is the store.
    for (const char* table : {"prefs", "save_files"}) {
        auto root = roots.find(table);
        if (root == roots.end()) continue;
        Walk walk;
        WalkIndex(root->second, 0, visited, walk);
        const bool prefs = std::strcmp(table, "prefs") == 0;
        if (walk.damaged) {
            result.lost = true;
            result.notes.push_back(std::string(prefs ? "preference rows" : "save files") + " on unreadable pages");
        }
        for (const Record& r : walk.records) {
            bool conflict = false;
            if (prefs) {
                // A new map for each row means no conflict can show here; a repeated key is found
                // when the row is added to the contents.
                std::map<std::string, Preferences::Value> one;
                if (!takeValue(r, one, conflict)) {
                    result.lost = true;
                    result.notes.push_back("a preference row of the wrong shape");
                    continue;
                }
                if (!result.contents.values.emplace(one.begin()->first, one.begin()->second).second) {
                    result.lost = true;
                    result.notes.push_back("a second value of \"" + one.begin()->first + "\"");
                }
            } else if (isRecord(r)) {
                if (!result.contents.records.emplace(r.fields[0].text, r.fields[1].text).second) {
                    result.lost = true;
                    result.notes.push_back("a second save file \"" + r.fields[0].text + "\"");
                }
            } else {
                result.lost = true;
                result.notes.push_back("a save file row of the wrong shape");
            }
        }
    }
    if (auto info = roots.find("store_info"); info != roots.end()) {
        Walk ignored;
        WalkIndex(info->second, 0, visited, ignored);  // its pages are not loose pages
    }

    // Index pages no walk reached: a damaged pointer or schema hid them. Their rows only fill in.
    const std::set<uint32_t> free = FreePages();
    std::map<std::string, Preferences::Value> looseValues;
    std::map<std::string, std::string> looseRecords;
    std::set<std::string> conflicting;
    const uint32_t pages = PageCount();
    for (uint32_t number = 1; number <= pages; ++number) {
        // Visited pages have already given their rows, and free ones hold only discarded data.
        if (visited.count(number) || free.count(number)) continue;
        const unsigned char* page = Page(number);
        const size_t at = number == 1 ? kFileHeader : 0;
        if (!page || !LooksLikeBtreePage(page, at, m_pageSize) ||
            (page[at] != kLeafIndex && page[at] != kInteriorIndex))
            continue;
        Walk walk;
        // No children are collected: this loop comes to every page by its number anyway.
        ReadIndexCells(page, number, walk, nullptr);
        for (const Record& r : walk.records) {
            bool conflict = false;
            // A loose page does not say which table it belongs to, so the shape of each row
            // decides: a valid three-field row is a preference, two texts are a save file unless
            // the first is "opened".
            if (takeValue(r, looseValues, conflict)) {
                // The prefixes "v:" and "r:" keep a preference and a save file of the same name
                // apart in the one set.
                if (conflict) conflicting.insert("v:" + r.fields[0].text);
            } else if (isRecord(r) && !(r.fields[0].text == "opened")) {
                auto [it, added] = looseRecords.emplace(r.fields[0].text, r.fields[1].text);
                if (!added && it->second != r.fields[1].text) conflicting.insert("r:" + r.fields[0].text);
            }
        }
    }
    for (auto& [key, value] : looseValues) {
        // A value found through the tree wins, and a differing loose copy of it is no loss.
        if (result.contents.values.count(key)) continue;
        // Nothing shows which of two differing loose values is the newer, so neither is used and
        // the key is reported as lost.
        if (conflicting.count("v:" + key)) {
            result.lost = true;
            result.notes.push_back("two loose values of \"" + key + "\"");
            continue;
        }
        result.contents.values.emplace(key, std::move(value));
    }
    for (auto& [name, body] : looseRecords) {
        if (result.contents.records.count(name)) continue;
        if (conflicting.count("r:" + name)) {
            result.lost = true;
            result.notes.push_back("two loose copies of the save file \"" + name + "\"");
            continue;
        }
        result.contents.records.emplace(name, std::move(body));
    }
    return result;
}

}  // namespace gf
