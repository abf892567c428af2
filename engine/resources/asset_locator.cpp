/*
 * Turns resource paths without extension into files under one process-wide assets folder. The
 * folder sits in a static that SetRoot fills, or Discover on first use. Resolve and TextStamp both
 * check the path with IsSafeResourcePath and then try extensions in the order given, so ReadText
 * and TextStamp settle on the same file for the same tree. The lazy fill takes no lock of its own,
 * so the root has to be settled before other threads ask for it.
 */
#include "engine/resources/asset_locator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace gf {
namespace fs = std::filesystem;

namespace {
fs::path& RootStorage() {
    static fs::path root;
    return root;
}

// The error_code overloads turn a file system error into false, so a candidate that cannot be
// examined is passed over instead of throwing.
bool LooksLikeAssets(const fs::path& p, const std::string& marker) {
    std::error_code ec;
    if (marker.empty()) return fs::is_directory(p, ec);
    return fs::exists(p / marker, ec);
}

fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    // The link names the running binary whatever the working directory is; argv0 is only tried
    // when the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}
}  // namespace

void AssetLocator::SetRoot(fs::path root) { RootStorage() = std::move(root); }

const fs::path& AssetLocator::Root() {
    // An empty path means "not found yet", so SetRoot with an empty path makes the next call
    // search again.
    if (RootStorage().empty()) RootStorage() = Discover();
    return RootStorage();
}

fs::path AssetLocator::Discover(const char* argv0, const Search& search) {
    const fs::path exeDir = ExecutableDir(argv0);
    const std::vector<fs::path> candidates = {
        exeDir / "assets",
        exeDir.parent_path() / "assets",
        // Installed: the data folder as seen from the binary folder, whatever the prefix.
        (exeDir / GLINTFALL_ASSETS_FROM_BINDIR).lexically_normal(),
        // A binary in its build folder works on the source tree before anything installed elsewhere.
        fs::path(GLINTFALL_SOURCE_ASSETS),
        fs::path(GLINTFALL_INSTALL_ASSETS),
    };
    for (const auto& c : candidates)
        if (LooksLikeAssets(c, search.marker)) return c;
    // Returned without a check, so a caller gets a path even when no candidate matched; lookups
    // below a folder that does not exist then find nothing.
    return fs::path(GLINTFALL_SOURCE_ASSETS);
}

bool AssetLocator::IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is refused: for "a/" the second round
    // starts at 2, sees an empty part and returns false. "Levels/12" passes as "Levels" and "12".
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> AssetLocator::Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    return Resolve(path, std::vector<std::string>(extensions.begin(), extensions.end()));
}

std::optional<fs::path> AssetLocator::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& ext : extensions) {
        // The extension is appended as text, not swapped in, so a dot in the name survives:
        // "Levels/1.5" becomes "Levels/1.5.json".
        fs::path candidate = Root() / (std::string(path) + ext);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<AssetLocator::Stamp> AssetLocator::TextStamp(std::string_view path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    for (const auto& ext : kTextExtensions) {
        const std::string candidate = (Root() / (std::string(path) + ext)).string();
        struct stat st {};
        if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Seconds and nanoseconds are joined into one count: 2 s and 5 ns give 2000000005.
        return Stamp{candidate, static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     static_cast<int64_t>(st.st_size)};
    }
    return std::nullopt;
}

std::optional<std::string> AssetLocator::ReadText(std::string_view path, std::string* error) {
    auto file = Resolve(path, kTextExtensions);
    if (!file) {
        if (error) *error = "resource \"" + std::string(path) + "\" not found";
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (error) *error = "resource \"" + std::string(path) + "\" could not be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> AssetLocator::List(std::string_view folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (!folder.empty() && !IsSafeResourcePath(folder)) return out;
    std::error_code ec;
    const fs::path base = Root() / std::string(folder);
    // An error ends the walk and keeps what was found so far; a missing folder gives an empty
    // list.
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        fs::path rel = fs::relative(it->path(), Root(), ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace gf
