#pragma once

#include <string>
#include <vector>

#include "engine/storage/preferences.h"

namespace gf {

struct SalvageResult {
    Preferences::Contents contents;
    bool lost = false;                // something could not be read back, or two rows claimed one key
    std::vector<std::string> notes;   // what was lost, for the log
};

// Reads every row of a damaged store that can still be read, from the pages of the file itself (see
// StorePageReader), with its WAL when that belongs to it. The damaged file is never written.
SalvageResult SalvageStore(const std::string& path);

// Whether <path>-wal is the log of another database (its page size, or a first page naming tables the
// store never makes). Opened by the library, it would be checkpointed into the store and overwrite it.
bool HasForeignLog(const std::string& path);

// The bytes of a regular file, never blocking on something else (a FIFO) and never throwing; false
// when `path` is not a regular file or cannot be read.
bool ReadRegularFile(const std::string& path, std::string& out, size_t limit = size_t(1) << 30);

}  // namespace gf
