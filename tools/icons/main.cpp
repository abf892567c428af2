// Makes the desktop icons from the game's emblem: a square SVG for the scalable theme folder and PNGs
// of the fixed sizes, rasterised by the engine's own picture cache so they look as the game draws it.
//
//   glintfall-icons --assets DIR --out DIR --id APP_ID [--emblem UI/Title] [--sizes 64,128,256]
//
// Writes OUT/hicolor/scalable/apps/APP_ID.svg and OUT/hicolor/NxN/apps/APP_ID.png.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/picture_cache.h"
#include "engine/render/svg_size.h"
#include "engine/resources/asset_locator.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path assets;
    fs::path out;
    std::string id;
    std::string emblem = "UI/Title";
    std::vector<int> sizes{64, 128, 256};
};

// Arguments are read in pairs, a name and then its value, so i moves twice per round. A repeated
// option overwrites the earlier value. On false a message has already been printed and o may be
// half filled, so main stops at once.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // This test comes before the name is looked at, so argv[++i] below stays inside the array.
        // A lone last word gets this message even when it is no known option.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "icons: %s needs a value\n", arg.c_str());
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--assets") o.assets = value;
        else if (arg == "--out") o.out = value;
        else if (arg == "--id") o.id = value;
        else if (arg == "--emblem") o.emblem = value;
        else if (arg == "--sizes") {
            o.sizes.clear();
            std::stringstream list(value);
            for (std::string part; std::getline(list, part, ',');) {
                // atoi gives 0 for text that is not a number, so "abc" or the empty part in
                // "64,,128" falls to the range test below and stops the run.
                const int n = std::atoi(part.c_str());
                if (n < 16 || n > 1024) {
                    std::fprintf(stderr, "icons: size %s is not between 16 and 1024\n", part.c_str());
                    return false;
                }
                o.sizes.push_back(n);
            }
        } else {
            std::fprintf(stderr, "icons: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    if (o.assets.empty() || o.out.empty() || o.id.empty()) {
        std::fprintf(stderr, "usage: glintfall-icons --assets DIR --out DIR --id APP_ID [--emblem PATH] [--sizes 64,128,256]\n");
        return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The emblem on a square canvas as tall as the emblem, centred: its glow runs wider than the shield,
// so the sides give way and the shield fills the icon. The root element gets the new box; the rest
// of the document stays as drawn.
std::optional<std::string> SquareDocument(const std::string& document) {
    const std::optional<gf::Vec2> size = gf::ParseSvgSize(document);
    const size_t open = document.find("<svg");
    // The search for '>' starts at the root tag, so one in an XML prolog before it is passed over.
    // The tag is later cut without its '>', which lets new attributes be added at its end.
    const size_t close = open == std::string::npos ? std::string::npos : document.find('>', open);
    if (!size || close == std::string::npos) return std::nullopt;
    float x = 0, y = 0, w = size->x, h = size->y;
    std::string tag = document.substr(open, close - open);
    std::smatch box;
    static const std::regex kViewBox(R"re(viewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*")re");
    if (std::regex_search(tag, box, kViewBox)) {
        x = std::stof(box[1]);
        y = std::stof(box[2]);
        w = std::stof(box[3]);
        h = std::stof(box[4]);
    }
    if (w <= 0 || h <= 0) return std::nullopt;
    // A viewBox of 0 0 400 300 gives side 300, left 50 and top 0, so 50 units go on either side.
    // With the origin moved, 10 20 400 300 gives a square that starts at 60 20.
    const float side = std::min(w, h);
    const float left = x + (w - side) / 2;
    const float top = y + (h - side) / 2;
    // The old attributes must go first, since XML forbids the same attribute twice in one tag. The
    // leading blank in the pattern keeps names such as stroke-width from matching.
    static const std::regex kSizing(R"re(\s(width|height|viewBox)\s*=\s*"[^"]*")re");
    tag = std::regex_replace(tag, kSizing, "");
    std::ostringstream s;
    s << tag << " width=\"256\" height=\"256\" viewBox=\"" << left << ' ' << top << ' ' << side << ' ' << side << "\"";
    return s.str() + document.substr(close);
}

bool WritePng(gf::PictureCache& cache, gf::PictureId id, int side, const fs::path& file) {
    const gf::SurfacePtr exact = cache.MakeExactSurface(id, side, side);
    SDL_Surface* surface = exact.get();
    if (surface == nullptr) {
        std::fprintf(stderr, "icons: cannot rasterise at %d pixels\n", side);
        return false;
    }
    // An icon that came out empty means the emblem did not draw: fail rather than ship a blank.
    bool anyInk = false;
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h && !anyInk; ++row) {
        // pitch counts bytes and may be more than the row's pixels take, so the row is found with
        // a byte pointer before the cast. The shift below reads the top eight bits as alpha, which
        // relies on a 32-bit surface that keeps alpha there.
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < surface->w; ++col)
            if ((pixels[col] >> 24) != 0) {
                anyInk = true;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    // A blank picture ends the condition early, so no file is written for it. IMG_SavePNG returns
    // 0 on success.
    const bool ok = anyInk && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "icons: cannot write %s%s\n", file.string().c_str(), anyInk ? "" : " (nothing drawn)");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;

    gf::AssetLocator::SetRoot(options.assets);
    const std::optional<fs::path> emblemFile = gf::AssetLocator::Resolve(options.emblem, {".svg"});
    // Each step runs only if the one before gave a value, so a missing file, one that cannot be
    // opened and a document without a usable size all end in the one message below.
    const std::optional<std::string> emblem = emblemFile ? ReadFile(*emblemFile) : std::nullopt;
    const std::optional<std::string> square = emblem ? SquareDocument(*emblem) : std::nullopt;
    if (!square) {
        std::fprintf(stderr, "icons: %s is not a readable SVG emblem under %s\n", options.emblem.c_str(), options.assets.string().c_str());
        return 1;
    }

    const fs::path themeDir = options.out / "hicolor";
    const fs::path scalableDir = themeDir / "scalable" / "apps";
    std::error_code ec;
    fs::create_directories(scalableDir, ec);
    const fs::path svgFile = scalableDir / (options.id + ".svg");
    {
        // The stream is closed, and its buffer flushed, at the end of this block, before the
        // picture cache reads the file.
        std::ofstream out(svgFile, std::ios::binary | std::ios::trunc);
        out << *square;
        if (!out) {
            std::fprintf(stderr, "icons: cannot write %s\n", svgFile.string().c_str());
            return 1;
        }
    }

    // The fixed sizes are rasterised from the very SVG just written.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "icons: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int status = 0;
    {
        // The root moves from the assets to the output folder, so the icon's id now names the SVG
        // just written. The enclosing block ends the cache's life before IMG_Quit and SDL_Quit,
        // while the libraries are still up.
        gf::AssetLocator::SetRoot(scalableDir);
        gf::PictureCache cache(nullptr);
        const gf::PictureId id = cache.Find(options.id);
        if (!cache.Valid(id)) {
            std::fprintf(stderr, "icons: the square emblem %s cannot be read back\n", svgFile.string().c_str());
            status = 1;
        }
        for (int side : options.sizes) {
            if (status != 0) break;
            const fs::path dir = themeDir / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
            fs::create_directories(dir, ec);
            if (!WritePng(cache, id, side, dir / (options.id + ".png"))) status = 1;
        }
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
