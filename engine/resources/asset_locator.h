#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Finds the assets folder and maps resource paths ("Levels/12", "Game/Block3": no extension) to files.
// The folder is taken from --assets, else next to the executable, else the data folder of the
// install the executable sits in (found relative to it, so any prefix works), else the source tree,
// else the configured install prefix, so the game runs from any working directory.
class AssetLocator {
public:
    // Uses an explicit root; an empty one means "discover".
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // What tells the game's assets folder from others: a file or folder only it has (e.g. the game's
    // configuration file). Without one, the first candidate folder that exists is taken.
    struct Search {
        std::string marker;
    };
    static std::filesystem::path Discover(const char* argv0 = nullptr, const Search& search = {});

    // A resource path is relative, without "..", without a leading slash; anything else is refused.
    static bool IsSafeResourcePath(std::string_view path);
    // First existing file of `path` + one of the extensions, in the order given.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions);
    static std::optional<std::filesystem::path> Resolve(std::string_view path, const std::vector<std::string>& extensions);
    // Reads a text resource (".json", ".txt" or no extension).
    static std::optional<std::string> ReadText(std::string_view path, std::string* error = nullptr);
    // Which file a text resource is and when it last changed, from one look at the disk: enough to
    // tell that a file read before is still the same.
    struct Stamp {
        std::string file;
        int64_t modifiedNs = 0;
        int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> TextStamp(std::string_view path);
    // Every resource path under a folder of assets with one of the extensions, sorted.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions);

    static inline const std::vector<std::string> kTextExtensions{".json", ".txt", ""};
    static inline const std::vector<std::string> kImageExtensions{".svg", ".png"};
    static inline const std::vector<std::string> kSoundExtensions{".wav", ".ogg"};
    static inline const std::vector<std::string> kFontExtensions{".ttf", ".otf"};
};

}  // namespace gf
