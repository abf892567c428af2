/*
 * Gives a test its own directory on disk for as long as the object lives, with helpers to write
 * and read files by relative path. Copying is deleted because two owners would both remove the
 * same tree.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace glintfall::testing {

// A fresh directory under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glintfall-test-XXXXXX").string();
        // mkdtemp swaps the six X characters for a unique suffix inside the buffer, so pattern
        // must be writable.
        if (char* made = mkdtemp(pattern.data())) m_path = made;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void Write(const std::string& relative, const std::string& text) const {
        const auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        std::stringstream s;
        // A file that cannot be opened yields an empty string.
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path m_path;
};

}  // namespace glintfall::testing
