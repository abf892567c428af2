// glintfall-sfx: renders the game's sound effects from recipes.txt and its music loops from music/*.txt.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "music.h"
#include "recipe.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace {

// Effects are rendered and written at this one rate. RenderSound and WriteWav must get the same
// number, or the sounds play at the wrong pitch and length. Songs carry their own rate instead.
constexpr int kEffectRate = 44100;

struct Options {
    fs::path recipes = fs::path(GLINTFALL_SFX_DIR) / "recipes.txt";
    fs::path musicDir = fs::path(GLINTFALL_SFX_DIR) / "music";
    fs::path out = fs::path(GLINTFALL_SOURCE_DIR) / "assets" / "Sounds";
    // Stays empty unless --music-out is given; ParseArgs then derives it from out, so it is usable
    // only after that call.
    fs::path musicOut;
    // Empty means render everything. Names are compared without a file extension.
    std::vector<std::string> only;
    bool list = false;
    bool noMusic = false;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: glintfall-sfx [--out DIR] [--music-out DIR] [--recipes FILE] [--music DIR]\n"
                 "                     [--only NAME]... [--no-music] [--list]\n"
                 "  Sounds go to --out (default assets/Sounds), music to --music-out (default: Music beside --out).\n");
}

// Flags without a value are handled first, so the test for a following argument covers all the
// rest: a trailing "--out" prints the usage text instead of reading past argv. The value is
// consumed before the option name is checked, and --help returns false just as a mistake does.
bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            options.list = true;
            continue;
        }
        if (arg == "--no-music") {
            options.noMusic = true;
            continue;
        }
        if (arg == "--help" || arg == "-h" || i + 1 >= argc) {
            Usage();
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--out") options.out = value;
        else if (arg == "--music-out") options.musicOut = value;
        else if (arg == "--recipes") options.recipes = value;
        else if (arg == "--music") options.musicDir = value;
        else if (arg == "--only") options.only.push_back(value);
        else {
            Usage();
            return false;
        }
    }
    // Done after the loop so that the order of options does not matter. With --out build/Sounds,
    // music goes to build/Music.
    if (options.musicOut.empty()) options.musicOut = options.out.parent_path() / "Music";
    return true;
}

bool Wanted(const Options& options, const std::string& name) {
    return options.only.empty() || std::find(options.only.begin(), options.only.end(), name) != options.only.end();
}

void PrintErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "glintfall-sfx: %s\n", e.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Exit status 2 stands for usage, 1 for broken input or failed output.
    if (!ParseArgs(argc, argv, options)) return 2;

    const sfx::RecipeBook book = sfx::LoadRecipes(options.recipes.string());
    std::vector<sfx::Song> songs;
    // Recipe and song errors are gathered in one list, so a single run reports them all.
    std::vector<std::string> errors = book.errors;
    if (!options.noMusic) {
        std::vector<fs::path> files;
        std::error_code ec;
        // With ec, a directory that cannot be opened yields an empty loop rather than an
        // exception; the check below it turns that into an error.
        for (const auto& entry : fs::directory_iterator(options.musicDir, ec)) {
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        }
        if (ec) errors.push_back(options.musicDir.string() + ": " + ec.message());
        // Directory order is unspecified. Sorting keeps the listing, the error order and the
        // rendering order the same between runs.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // The file's stem becomes the song's name, which serves as output name, --only key and
            // noise seed. Renaming a song file can therefore change how its noise sounds.
            songs.push_back(sfx::LoadSong(file.string(), file.stem().string()));
            errors.insert(errors.end(), songs.back().errors.begin(), songs.back().errors.end());
        }
    }
    // Nothing is written while any recipe is broken: a half-updated set of sounds is worse than the old one.
    if (!errors.empty()) {
        PrintErrors(errors);
        return 1;
    }
    // Listing comes after the error check, so it needs valid input too, and it ignores --only.
    if (options.list) {
        for (const auto& sound : book.sounds) std::printf("Sounds/%s\n", sound.name.c_str());
        for (const auto& song : songs) std::printf("Music/%s\n", song.name.c_str());
        return 0;
    }

    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (!songs.empty()) fs::create_directories(options.musicOut, ec);
    int written = 0;
    int failures = 0;
    for (const auto& sound : book.sounds) {
        if (!Wanted(options, sound.name)) continue;
        const auto samples = sfx::RenderSound(sound, kEffectRate);
        std::string error;
        const fs::path path = options.out / (sound.name + ".wav");
        // A failed write is counted and the loop goes on, so the other sounds are still produced;
        // the count decides the exit status.
        if (!sfx::WriteWav(path.string(), samples, kEffectRate, error)) {
            std::fprintf(stderr, "glintfall-sfx: %s\n", error.c_str());
            ++failures;
            continue;
        }
        // The cast comes before the division to keep the fraction: 66150 samples print as 1.500 s.
        std::printf("%-16s %6.3f s\n", sound.name.c_str(), static_cast<double>(samples.size()) / kEffectRate);
        ++written;
    }
    for (const auto& song : songs) {
        if (!Wanted(options, song.name)) continue;
        const auto samples = sfx::RenderSong(song);
        std::string error;
        // Music ships as Ogg Vorbis (Debian's oggenc, from vorbis-tools): a tenth of the WAV's size.
        const fs::path wav = options.musicOut / (song.name + ".tmp.wav");
        const fs::path path = options.musicOut / (song.name + ".ogg");
        if (!sfx::WriteWav(wav.string(), samples, song.rate, error)) {
            std::fprintf(stderr, "glintfall-sfx: %s\n", error.c_str());
            ++failures;
            continue;
        }
        const std::string encode = "oggenc -Q -q 3 -o '" + path.string() + "' '" + wav.string() + "'";
        // A missing oggenc also gives a nonzero status, hence the hint in the message below.
        const bool encoded = std::system(encode.c_str()) == 0;
        // The temporary WAV is removed before the result is examined, so it goes away whether or
        // not encoding worked.
        fs::remove(wav, ec);
        if (!encoded) {
            std::fprintf(stderr, "glintfall-sfx: could not encode %s (is vorbis-tools installed?)\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.3f s (music, %d Hz)\n", song.name.c_str(),
                    static_cast<double>(samples.size()) / song.rate, song.rate);
        ++written;
    }
    // Unknown names are looked up only after rendering: a mistyped one does not hold back the
    // valid ones, but the run still exits with 1. Under --no-music the song list is empty, so a
    // song's name counts as unknown here.
    for (const auto& name : options.only) {
        const bool known = std::any_of(book.sounds.begin(), book.sounds.end(), [&](const auto& s) { return s.name == name; }) ||
                           std::any_of(songs.begin(), songs.end(), [&](const auto& s) { return s.name == name; });
        if (!known) {
            std::fprintf(stderr, "glintfall-sfx: no sound or music named '%s'\n", name.c_str());
            ++failures;
        }
    }
    std::printf("glintfall-sfx: wrote %d file(s)\n", written);
    return failures == 0 ? 0 : 1;
}
