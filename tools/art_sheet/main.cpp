// Renders every picture under assets/ (SVG, or PNG should one appear) at two sizes into one labelled PNG, so the whole kit can be reviewed at a
// glance. Headless: dummy video driver, software surfaces only.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Walks the asset tree into a sorted picture list, groups it by first folder, paints each picture
// into a grid cell on one software surface and saves that surface as a PNG. The sheet is measured
// before it is created, so the measuring pass and the drawing pass in main must advance by the
// same amounts. A picture that cannot be rasterised still gets its checkerboard and name; it only
// raises the failure count, which turns into the exit status after the sheet has been saved.
constexpr int kLarge = 128;
constexpr int kSmall = 64;
constexpr int kPad = 10;
// Padding left of the large box, between the boxes and right of the small one: 128 + 64 + 30 = 222
// pixels.
constexpr int kCellWidth = kLarge + kSmall + 3 * kPad;
constexpr int kLabelHeight = 18;
constexpr int kCellHeight = kLarge + 2 * kPad + kLabelHeight;
constexpr int kColumns = 7;
constexpr int kHeaderHeight = 34;

struct Options {
    fs::path assets = fs::path(GLINTFALL_SOURCE_DIR) / "assets";
    fs::path out = fs::path(GLINTFALL_SOURCE_DIR) / "docs" / "art-sheet.png";
    // Stays empty until ParseArgs has seen all arguments, because the default lies inside the
    // final assets folder.
    fs::path font;
};

struct Picture {
    std::string name;  // resource path without extension, e.g. "Game/Block3"
    fs::path file;
};

void Usage() {
    std::fprintf(stderr, "usage: glintfall-art-sheet [--assets DIR] [--out FILE.png] [--font FILE.ttf]\n");
}

// All three options take a value, so the last argument can never be an option name: a lone
// "--help" prints the usage and returns false, which main turns into exit status 2.
bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            Usage();
            return false;
        }
        if (arg == "--assets") {
            options.assets = argv[++i];
        } else if (arg == "--out") {
            options.out = argv[++i];
        } else if (arg == "--font") {
            options.font = argv[++i];
        } else {
            Usage();
            return false;
        }
    }
    // Resolved after the loop so that the default follows --assets wherever it stands: "--assets
    // /a" gives /a/Fonts/DejaVuSans.ttf.
    if (options.font.empty()) options.font = options.assets / "Fonts" / "DejaVuSans.ttf";
    return true;
}

// "Block2" before "Block10": runs of digits compare by value, letters without regard to case.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string da = a.substr(i, ei - i);
            const std::string db = b.substr(j, ej - j);
            // A longer run counts as the larger number, so "2" sorts before "10" without
            // converting to an integer, which a long run could overflow.
            if (da.size() != db.size()) return da.size() < db.size();
            // With equal lengths, text order is number order: "12" before "15".
            if (da != db) return da < db;
            i = ei;
            j = ej;
        } else {
            // Also handles a digit against a letter, by character code. The cast matters because
            // tolower is undefined for negative char values, which bytes of UTF-8 names can be.
            const int ca = std::tolower(static_cast<unsigned char>(a[i]));
            const int cb = std::tolower(static_cast<unsigned char>(b[j]));
            if (ca != cb) return ca < cb;
            ++i;
            ++j;
        }
    }
    // One name has run out here, and the one with less left goes first: "Block" before "Block2".
    // Names that differ only in case give 0 < 0, so neither is less, as std::sort requires.
    return a.size() - i < b.size() - j;
}

std::vector<Picture> FindPictures(const fs::path& root) {
    std::vector<Picture> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The match is case-sensitive: a file ending in ".SVG" is passed over.
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".svg" && extension != ".png")) continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        // generic_string() writes '/' on every platform, and both DrawCell and main split the name
        // at that character.
        pictures.push_back({relative.generic_string(), entry.path()});
    }
    // Directory iteration has no specified order, so the sort is what keeps the sheet the same
    // from run to run.
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return NaturalLess(a.name, b.name); });
    return pictures;
}

// Fits the picture into a square box of `box` pixels, keeping its aspect ratio. SVG is rasterised at that size, as
// the game does; a PNG is scaled.
SDL_Surface* Rasterise(const fs::path& file, int box) {
    SDL_Surface* natural = IMG_Load(file.string().c_str());
    if (natural == nullptr) return nullptr;
    // Read now because `natural` is freed before the SVG branch needs it. For an SVG this first
    // load serves only to learn the proportions.
    const bool tall = natural->h > natural->w;
    if (file.extension() == ".png") {
        // The longer side fills the box: 256x100 into 128 gives a scale of 0.5 and 128x50. The
        // lower bound of 1 keeps very thin pictures from rounding down to an empty surface.
        const double scale = static_cast<double>(box) / std::max(natural->w, natural->h);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(natural->w * scale)),
                                                             std::max(1, static_cast<int>(natural->h * scale)), 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (scaled != nullptr) {
            // Without this the pixels would be blended onto the empty surface instead of being
            // copied with their alpha.
            SDL_SetSurfaceBlendMode(natural, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(natural, nullptr, scaled, nullptr);
        }
        SDL_FreeSurface(natural);
        return scaled;
    }
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) return nullptr;
    // A side given as 0 is derived from the aspect ratio, so the box size goes to the longer side.
    // Square pictures take the width branch.
    SDL_Surface* sized = tall ? IMG_LoadSizedSVG_RW(rw, 0, box) : IMG_LoadSizedSVG_RW(rw, box, 0);
    // The sized SVG loader does not close the stream, so it is closed here whether or not loading
    // worked. The caller frees the returned surface.
    SDL_RWclose(rw);
    return sized;
}

void FillChecker(SDL_Surface* target, const SDL_Rect& area, int step) {
    for (int y = area.y; y < area.y + area.h; y += step) {
        for (int x = area.x; x < area.x + area.w; x += step) {
            // Parity is counted from the area's own corner, so each box starts with a dark square
            // wherever it lies on the sheet.
            const bool dark = ((x - area.x) / step + (y - area.y) / step) % 2 == 0;
            // Squares are cut at the far edges so none spills outside the area: a width of 20 with
            // step 16 gives squares of 16 and 4.
            SDL_Rect square{x, y, std::min(step, area.x + area.w - x), std::min(step, area.y + area.h - y)};
            const Uint32 colour = dark ? SDL_MapRGB(target->format, 92, 84, 80) : SDL_MapRGB(target->format, 122, 112, 106);
            SDL_FillRect(target, &square, colour);
        }
    }
}

void Blit(SDL_Surface* picture, SDL_Surface* target, int boxX, int boxY, int box) {
    if (picture == nullptr) return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    // Centres the picture in its box: 128x50 in a box of 128 lands 39 pixels down.
    SDL_Rect place{boxX + (box - picture->w) / 2, boxY + (box - picture->h) / 2, picture->w, picture->h};
    SDL_BlitSurface(picture, nullptr, target, &place);
}

void DrawText(TTF_Font* font, SDL_Surface* target, const std::string& text, int x, int y, SDL_Color colour, int maxWidth) {
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (label == nullptr) return;
    // Text wider than maxWidth is cut off at the right, not scaled or wrapped, so it cannot run
    // into the next cell.
    SDL_Rect source{0, 0, std::min(label->w, maxWidth), label->h};
    SDL_Rect place{x, y, source.w, source.h};
    SDL_BlitSurface(label, &source, target, &place);
    SDL_FreeSurface(label);
}

// One picture at both sizes over a checkerboard, with its name; false when it did not rasterise.
bool DrawCell(TTF_Font* font, SDL_Surface* sheet, const Picture& picture, int cellX, int cellY, SDL_Color labelColour) {
    SDL_Rect largeBox{cellX + kPad, cellY + kPad, kLarge, kLarge};
    SDL_Rect smallBox{cellX + 2 * kPad + kLarge, cellY + kPad, kSmall, kSmall};
    FillChecker(sheet, largeBox, 16);
    FillChecker(sheet, smallBox, 8);
    SDL_Surface* large = Rasterise(picture.file, kLarge);
    SDL_Surface* small = Rasterise(picture.file, kSmall);
    // Both sizes must succeed for the cell to count as drawn, yet whichever one did load is still
    // shown, since Blit skips a null picture.
    const bool drawn = large != nullptr && small != nullptr;
    if (!drawn) std::fprintf(stderr, "art-sheet: cannot rasterise %s: %s\n", picture.name.c_str(), IMG_GetError());
    Blit(large, sheet, largeBox.x, largeBox.y, kLarge);
    Blit(small, sheet, smallBox.x, smallBox.y, kSmall);
    SDL_FreeSurface(large);
    SDL_FreeSurface(small);
    const auto slash = picture.name.find('/');
    // The first folder already stands in the section header, so "Game/Block3" is labelled
    // "Block3"; deeper folders stay in the label.
    const std::string label = slash == std::string::npos ? picture.name : picture.name.substr(slash + 1);
    DrawText(font, sheet, label, cellX + kPad, cellY + kPad + kLarge + 3, labelColour, kCellWidth - kPad);
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;

    // Must precede SDL_Init. The final 0 leaves a driver already set in the environment untouched.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "art-sheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Font* font = TTF_OpenFont(options.font.string().c_str(), 12);
    TTF_Font* headerFont = TTF_OpenFont(options.font.string().c_str(), 18);
    if (font == nullptr || headerFont == nullptr) {
        std::fprintf(stderr, "art-sheet: cannot open font %s: %s\n", options.font.string().c_str(), SDL_GetError());
        return 1;
    }

    const std::vector<Picture> pictures = FindPictures(options.assets);
    // Holds pointers into `pictures`, which must therefore not change from here on. Folders come
    // in plain string order, while each list keeps the natural order of `pictures`.
    std::map<std::string, std::vector<const Picture*>> byFolder;
    for (const auto& picture : pictures) {
        const auto slash = picture.name.find('/');
        // Files directly under the assets root have no slash in their name and are gathered under
        // ".".
        byFolder[slash == std::string::npos ? std::string(".") : picture.name.substr(0, slash)].push_back(&picture);
    }

    int height = kPad;
    for (const auto& [folder, list] : byFolder) {
        // Rounds up to whole rows: 8 pictures give (8 + 6) / 7 = 2 rows, and the section takes 34
        // + 2 * 166 + 10 = 376 pixels.
        const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
        height += kHeaderHeight + rows * kCellHeight + kPad;
    }
    const int width = kColumns * kCellWidth + 2 * kPad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sheet == nullptr) {
        std::fprintf(stderr, "art-sheet: cannot create %dx%d sheet: %s\n", width, height, SDL_GetError());
        return 1;
    }
    // A new surface is fully transparent; SDL_MapRGB yields opaque pixels, so the saved sheet has
    // a solid background.
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 38, 30, 27));

    int failures = 0;
    int y = kPad;
    const SDL_Color headerColour{255, 196, 110, 255};
    const SDL_Color labelColour{236, 226, 212, 255};
    for (const auto& [folder, list] : byFolder) {
        DrawText(headerFont, sheet, folder + " (" + std::to_string(list.size()) + ")", kPad, y + 6, headerColour, width);
        y += kHeaderHeight;
        for (size_t i = 0; i < list.size(); ++i) {
            // Fills row by row: index 9 falls in column 2 of row 1, at x = 10 + 2 * 222 = 454.
            const int cellX = kPad + static_cast<int>(i) % kColumns * kCellWidth;
            const int cellY = y + static_cast<int>(i) / kColumns * kCellHeight;
            if (!DrawCell(font, sheet, *list[i], cellX, cellY, labelColour)) ++failures;
        }
        // Together with the header step this must equal what the height loop added per folder, or
        // later sections would run off the sheet.
        y += ((static_cast<int>(list.size()) + kColumns - 1) / kColumns) * kCellHeight + kPad;
    }

    std::error_code error;
    // The error code is not examined: if the folder cannot be made, saving the PNG fails just
    // below and is reported there.
    if (options.out.has_parent_path()) fs::create_directories(options.out.parent_path(), error);
    if (IMG_SavePNG(sheet, options.out.string().c_str()) != 0) {
        std::fprintf(stderr, "art-sheet: cannot write %s: %s\n", options.out.string().c_str(), IMG_GetError());
        ++failures;
    } else {
        std::printf("art-sheet: %zu pictures -> %s (%dx%d)\n", pictures.size(), options.out.string().c_str(), width,
                    height);
    }

    SDL_FreeSurface(sheet);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_CloseFont(headerFont);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
