/*
 * Loads a store's file and its log whole into memory and leaves all parsing to StorePageReader.
 * The main file is required for any result, while the log is optional for a salvage and is the
 * very thing examined by the foreign-log test. Paths are only ever opened for reading here.
 */
#include "engine/storage/store_salvage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/store_page_reader.h"

namespace gf {

bool ReadRegularFile(const std::string& path, std::string& out, size_t limit) {
    out.clear();
    // O_NONBLOCK makes opening a FIFO return at once, so the S_ISREG test below gets the chance to
    // reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read may deliver less than asked, so it repeats; a file that shrank meanwhile, or a read
    // error, still returns true with the bytes got so far.
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return true;
}

bool HasForeignLog(const std::string& path) {
    std::string file, wal;
    if (!ReadRegularFile(path + "-wal", wal) || wal.empty() || !ReadRegularFile(path, file) || file.empty())
        return false;
    return StorePageReader(std::move(file), std::move(wal)).WalForeign();
}

SalvageResult SalvageStore(const std::string& path) {
    std::string file, wal;
    if (!ReadRegularFile(path, file) || file.empty()) {
        SalvageResult result;
        result.lost = true;
        result.notes.push_back("the file could not be read at all");
        return result;
    }
    // The result is ignored on purpose: on failure `wal` is empty and the main file is salvaged
    // alone.
    ReadRegularFile(path + "-wal", wal);
    return StorePageReader(std::move(file), std::move(wal)).Read();
}

}  // namespace gf
