#pragma once

#include <string>

namespace gf {

// An exclusive hold on a data folder for as long as the object lives, so two games never write one
// store (the last writer would win and coins would vanish). The hold is the operating system's
// lock on an open file: a process that dies for any reason lets go of it, so a stale lock file
// never blocks a start. Desktop builds lock a file in the folder; a platform with a single
// instance (the browser) may stand this down in its own implementation file.
class FolderLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on <dir>/<fileName>, never waiting. Failed (with `error`) when the lock file
    // cannot be made at all: the game then plays on unlocked, as it did before locks existed.
    Result Acquire(const std::string& dir, std::string* error = nullptr);
    void Release();
    bool Held() const { return m_fd >= 0; }

    static constexpr const char* kFileName = "instance.lock";

private:
    int m_fd = -1;
};

}  // namespace gf
