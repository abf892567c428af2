// Every picture must rasterise through SDL2_image (nanosvg) and show something; the names the game loads must exist.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "assets/asset_paths.h"

namespace glintfall::asset_test {
namespace {

// Renders the SVG pictures into memory through SDL2_image and checks the pixels for size,
// transparency and colour, while other tests only look for files or search the SVG source as text.
// Rasterise and AverageColour load a picture by name, convert it to ARGB8888 and reduce it to a
// few numbers, which the tests compare with fixed limits. Both return false when a picture cannot
// be loaded or converted, so callers must test the result before they use the output. The fixture
// starts SDL once for the whole suite, and no other state passes between tests.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names are relative to the assets folder, use forward slashes and carry no extension, so
// "UI/Coin" becomes UI/Coin.svg under AssetsDir().
std::filesystem::path SvgPath(const std::string& name) { return AssetsDir() / (name + ".svg"); }

// Filled by Rasterise only once the picture has been loaded and converted; after a failure it
// keeps the zeros set here.
struct Raster {
    int width = 0;
    int height = 0;
    double coverage = 0.0;  // share of pixels that are not (nearly) transparent
};

// Rasterises at `size` pixels on the long side, as the game does.
bool Rasterise(const std::string& name, int size, Raster& raster) {
    SDL_Surface* natural = IMG_Load(SvgPath(name).string().c_str());
    if (natural == nullptr) return false;
    // The picture is loaded once at its natural size just to learn which side is longer. A square
    // counts as not tall and is sized by its width, which gives the same result.
    const bool tall = natural->h > natural->w;
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromFile(SvgPath(name).string().c_str(), "rb");
    if (rw == nullptr) return false;
    // A zero tells SDL2_image to derive that side from the aspect ratio. A natural 90 by 160
    // picture at size 64 is tall, so the height becomes 64 and the width 36.
    SDL_Surface* loaded = tall ? IMG_LoadSizedSVG_RW(rw, 0, size) : IMG_LoadSizedSVG_RW(rw, size, 0);
    // The loader leaves the stream open, so it is closed here, before the null check, and a failed
    // load does not leak it.
    SDL_RWclose(rw);
    if (loaded == nullptr) return false;
    // Converting to a known format puts alpha in the top byte of each 32-bit pixel, which the
    // shift by 24 below relies on. The result is a separate surface, so the loaded one is freed
    // whether or not the conversion worked.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (pixels == nullptr) return false;
    raster.width = pixels->w;
    raster.height = pixels->h;
    long visible = 0;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; ++y) {
        // The pitch is in bytes and may be larger than width times four, so the row is found by
        // byte arithmetic before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            // Alpha runs from 0 to 255, so 17 is the faintest value that counts as visible; this
            // keeps stray, almost clear pixels out of the coverage.
            if ((row[x] >> 24) > 16) ++visible;
        }
    }
    SDL_UnlockSurface(pixels);
    raster.coverage = static_cast<double>(visible) / (static_cast<double>(pixels->w) * pixels->h);
    SDL_FreeSurface(pixels);
    return true;
}

class PictureTest : public ::testing::Test {
protected:
    // Passing 0 starts no subsystem: these tests work on surfaces in memory and need neither a
    // window nor a display.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(PictureTest, EverySvgRasterisesAt64WithAVisibleFootprint) {
    const auto names = ResourcesWithExtension(".svg");
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Raster raster;
        // A failed load ends the whole test here, so later names go unchecked, whereas the size
        // and coverage checks below report and carry on.
        ASSERT_TRUE(Rasterise(name, 64, raster)) << IMG_GetError();
        EXPECT_EQ(std::max(raster.width, raster.height), 64);
        // A shape whose gradient is missing or defined too late vanishes; a few percent is the least any icon covers.
        EXPECT_GT(raster.coverage, 0.03);
    }
}

TEST_F(PictureTest, RequiredPicturesExist) {
    std::vector<std::string> required;
    // Block1 to Block24 are the same 24 pictures that the colour test splits into three families
    // of eight.
    for (int i = 1; i <= 24; ++i) required.push_back("Game/Block" + std::to_string(i));
    for (const char* name : {"Ball", "Stone", "Dirt", "Rust", "Ice", "HorizontalBomb", "VerticalBomb", "Dynamite",
                             "ColorBomb", "CellBackground", "BackgroundMetal", "BackgroundWood", "BackgroundJewelry",
                             "TopBar", "ScoreBar", "ScoreBarFill", "StarOff", "StarOn", "Highlight", "HintGlow"}) {
        required.push_back(std::string("Game/") + name);
    }
    for (const char* name : {"Spark", "Smoke", "Shard", "Star", "Glow", "Coin", "Heart"}) {
        required.push_back(std::string("Particles/") + name);
    }
    for (const char* name :
         {"Button", "ButtonPressed", "ButtonDisabled", "ButtonGreen", "ButtonGreenPressed", "ButtonRed",
          "ButtonRedPressed", "ButtonRound", "PopupFrame", "Panel", "PanelDark", "SliderBackground", "SliderFill",
          "SliderHandle", "ToggleOn", "ToggleOff", "Coin", "Heart", "Star", "StarEmpty", "Close", "Tick", "Cross",
          "BadgeMostPopular", "BadgeBestValue", "BadgeDiscount", "Hand", "Spotlight", "Lock", "Plus", "Settings",
          "SoundOn", "SoundOff", "MusicOn", "MusicOff", "Play", "Back", "Language", "Title", "HomeBackground"}) {
        required.push_back(std::string("UI/") + name);
    }
    // One icon per kind of order, named as the enumeration's values.
    for (const char* name : {"diademma", "instrumenty", "magMedalyon", "runicheskiyMedalyon", "obereg", "obereg2",
                             "ojerelie1", "ojerelie2", "ring1", "ring2", "ring3", "svadebnoeKolco", "shit1", "shit2",
                             "shit3", "shit4", "stoloviyNabor", "topor", "guardiansword", "paladinsword",
                             "ImperatorSword", "Flamelordsword", "evillichsword", "poorstaff", "priststaff",
                             "magestaff", "darkstaff"}) {
        required.push_back(std::string("Orders/") + name);
    }
    // Beyond the core kit: pictures the meta-game's screens use.
    for (const char* name : {"UI/HeartEmpty", "UI/TimeBooster1", "UI/TimeBooster5", "UI/TimeBooster10",
                             "UI/MachineMetal", "UI/MachineWood", "UI/MachineJewelry", "UI/CoinsLow", "UI/CoinsMed",
                             "UI/CoinsBig", "UI/Journeyman", "UI/AvatarGirl", "UI/AvatarBoy", "UI/Magnifier",
                             "UI/Gift", "UI/Wheel", "UI/WheelPointer", "Shop/NoAds", "Shop/Ads", "Shop/VerySmall",
                             "Shop/Small", "Shop/MediumSmall", "Shop/MediumLarge", "Shop/Large", "Shop/VeryLarge",
                             "Story/FamilyHome", "Story/Village", "Story/Town", "Story/Capital"}) {
        // These names already contain their folder, unlike the lists above, so no prefix is added.
        required.push_back(name);
    }
    // The check does not stop at the first failure, so one run reports the full list of missing
    // pictures.
    for (const auto& name : required) {
        EXPECT_TRUE(std::filesystem::is_regular_file(SvgPath(name))) << name << " is missing";
    }
}

// The board measures one piece picture and assumes every piece and goal icon has the same size.
TEST_F(PictureTest, BoardPiecesShareOneSquareSize) {
    std::vector<std::string> pieces;
    for (int i = 1; i <= 24; ++i) pieces.push_back("Game/Block" + std::to_string(i));
    for (const char* name : {"Ball", "Stone", "Dirt", "Rust", "Ice", "HorizontalBomb", "VerticalBomb", "Dynamite",
                             "ColorBomb", "CellBackground", "StarOff", "StarOn", "Highlight", "HintGlow"}) {
        pieces.push_back(std::string("Game/") + name);
    }
    for (const auto& name : pieces) {
        SCOPED_TRACE(name);
        // This is an exact text match: an equivalent viewBox written with commas or other spacing
        // fails too.
        EXPECT_NE(ReadFile(SvgPath(name)).find("viewBox=\"0 0 128 128\""), std::string::npos);
        Raster raster;
        ASSERT_TRUE(Rasterise(name, 128, raster));
        // Rasterise fixes only the longer side, so both sides reaching 128 shows that the picture
        // is square. One with natural proportions of 100 by 128 would come out 100 wide and fail.
        EXPECT_EQ(raster.width, 128);
        EXPECT_EQ(raster.height, 128);
    }
}

TEST_F(PictureTest, FullScreenBackgroundsArePortraitNineBySixteen) {
    for (const char* name : {"Game/BackgroundMetal", "Game/BackgroundWood", "Game/BackgroundJewelry",
                             "UI/HomeBackground"}) {
        SCOPED_TRACE(name);
        SDL_Surface* natural = IMG_Load(SvgPath(name).string().c_str());
        ASSERT_NE(natural, nullptr) << IMG_GetError();
        // The target is 0.5625, so ratios from about 0.5525 to 0.5725 pass. A 1080 by 1920 picture
        // fits, while the same picture turned to landscape gives about 1.78. The cast matters,
        // because integer division would give 0 for a portrait picture.
        EXPECT_NEAR(static_cast<double>(natural->w) / natural->h, 9.0 / 16.0, 0.01);
        SDL_FreeSurface(natural);
    }
}

// The spotlight must be see-through in the middle and dark at the edge, or the tutorial hides what it points at.
TEST_F(PictureTest, SpotlightHasAClearCentreAndDarkEdges) {
    SDL_RWops* rw = SDL_RWFromFile(SvgPath("UI/Spotlight").string().c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    // The sample points below are written for a 64 by 64 image, where coordinates run from 0 to 63
    // and (32, 32) is the centre.
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 64, 64);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pixels, nullptr);
    // Reads straight from the surface with no bounds check, so coordinates must lie inside it and
    // calls must come before the surface is freed.
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        return static_cast<int>(row[x] >> 24);
    };
    EXPECT_LT(alphaAt(32, 32), 10);
    EXPECT_GT(alphaAt(0, 0), 150);
    // The middle of the right edge is about 31 pixels from the centre and the corner about 45, and
    // the nearer point has the lower limit.
    EXPECT_GT(alphaAt(63, 32), 120);
    SDL_FreeSurface(pixels);
}

// nanosvg draws none of these, and a gradient referenced before its definition makes the shape disappear.
TEST_F(PictureTest, SvgUsesOnlyWhatTheRasteriserSupports) {
    // The id may follow other attributes, but [^>]* keeps the match inside one tag. For
    // <linearGradient x1="0" id="g1"> the captured group is g1, and the match position is that of
    // the opening bracket.
    const std::regex definition(R"(<(?:linear|radial)Gradient[^>]*\bid="([^"]+)\")");
    const std::regex reference(R"(url\(#([^)]+)\))");
    for (const auto& name : ResourcesWithExtension(".svg")) {
        SCOPED_TRACE(name);
        const std::string text = ReadFile(SvgPath(name));
        for (const char* unsupported : {"<text", "<use", "clipPath", "<filter", "filter=", "stroke-dasharray",
                                        "<image", "xlink:href"}) {
            // The search covers the whole file text, so one of these strings inside an XML comment
            // fails the test as well.
            EXPECT_EQ(text.find(unsupported), std::string::npos) << "uses " << unsupported;
        }
        std::set<std::string> defined;
        auto defs = std::sregex_iterator(text.begin(), text.end(), definition);
        std::vector<std::pair<size_t, std::string>> definitions;
        for (auto it = defs; it != std::sregex_iterator(); ++it) {
            // Offsets are stored next to the ids because order matters, and a repeated id keeps an
            // entry for each definition.
            definitions.emplace_back(static_cast<size_t>(it->position()), (*it)[1].str());
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
            const std::string id = (*it)[1].str();
            const auto position = static_cast<size_t>(it->position());
            // Both offsets count from the start of the same text. A gradient defined at 120
            // satisfies a url(#...) at 300, but one defined at 500 does not. Since only gradients
            // are collected, a url(#...) naming another kind of element fails too.
            const bool before = std::any_of(definitions.begin(), definitions.end(),
                                            [&](const auto& d) { return d.second == id && d.first < position; });
            EXPECT_TRUE(before) << "gradient #" << id << " is used before it is defined (or never)";
        }
    }
}

// Average colour of the visible pixels; the shared cream marks shift every block alike, so distances still tell.
bool AverageColour(const std::string& name, double rgb[3]) {
    SDL_RWops* rw = SDL_RWFromFile(SvgPath(name).string().c_str(), "rb");
    if (rw == nullptr) return false;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 64, 64);
    SDL_RWclose(rw);
    if (loaded == nullptr) return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (pixels == nullptr) return false;
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            // Each pixel counts in proportion to its opacity. A red of 200 at full alpha and one
            // of 100 at alpha 51 (0.2) average to 220 / 1.2, about 183, and fully clear pixels add
            // nothing.
            const double a = (row[x] >> 24) / 255.0;
            sum[0] += a * ((row[x] >> 16) & 0xFF);
            sum[1] += a * ((row[x] >> 8) & 0xFF);
            sum[2] += a * (row[x] & 0xFF);
            weight += a;
        }
    }
    SDL_FreeSurface(pixels);
    // A fully transparent picture has no weight to divide by, so it is reported as a failure and
    // rgb stays untouched.
    if (weight <= 0) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = sum[i] / weight;
    return true;
}

// Players match by colour first: two blocks of a family must never come out nearly the same.
TEST_F(PictureTest, BlockColoursWithinAFamilyReadApart) {
    for (int family = 0; family < 3; ++family) {
        double colours[8][3];
        for (int i = 0; i < 8; ++i) {
            // The families are blocks 1 to 8, 9 to 16 and 17 to 24; family 2 with i = 7 gives
            // Block24. Stopping on failure matters, because that row of colours would otherwise be
            // compared uninitialised.
            ASSERT_TRUE(AverageColour("Game/Block" + std::to_string(family * 8 + i + 1), colours[i]));
        }
        for (int i = 0; i < 8; ++i) {
            // Starting at i + 1 compares each pair once, 28 pairs per family, and never a block
            // with itself. Blocks of different families are not compared.
            for (int j = i + 1; j < 8; ++j) {
                const double distance = std::sqrt(std::pow(colours[i][0] - colours[j][0], 2) +
                                                  std::pow(colours[i][1] - colours[j][1], 2) +
                                                  std::pow(colours[i][2] - colours[j][2], 2));
                // The distance is a straight line in RGB with channels from 0 to 255. A difference
                // of 17 in all three channels gives about 29.4 and fails, while 18 gives about
                // 31.2 and passes.
                EXPECT_GT(distance, 30.0) << "Block" << family * 8 + i + 1 << " and Block" << family * 8 + j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace glintfall::asset_test
