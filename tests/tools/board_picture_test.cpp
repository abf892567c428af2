/*
 * Checks how a level's board is turned into a picture, by reading pixels back, by asking for the
 * name of each tile's art and by writing a PNG. The pixel test first draws each expected look
 * separately on the canvas and keeps its colour, then draws the full row and compares. The other
 * two tests work from tile objects and from a fixture level, and also cover tiles without art and
 * a board that cannot be rendered.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "levels_fixtures.h"
#include "tools/levels/board_picture.h"

namespace glintfall::levels {
namespace {

// True when red, green and blue each differ by at most the tolerance; alpha is left out. The
// channels are promoted to int before the subtraction, so a negative difference does not wrap.
bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Comparing colours as text makes a failed check print the channel values, and it demands an exact
// match, alpha included.
std::string Text(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// A 4x1 row: a fixed colour, a random cell, a hole, a stone under ice.
Level RowLevel() {
    // The fixture supplies the other members. Width, height and tiles are replaced together,
    // because the tile count must stay width times height, here 4.
    Level level = testing::PlayFixture(1).level;
    level.width = 4;
    level.height = 1;
    level.tiles = {std::make_shared<BlockTile>(BlockType::Block1), std::make_shared<BlockTile>(BlockType::RandomBlock),
                   std::make_shared<BlockTile>(BlockType::Empty),
                   std::make_shared<BlockTile>(BlockType::Stone, BlockerType::Ice)};
    return level;
}

TEST(BoardPicture, PiecesAreDrawnWithTheGamesArt) {
    const std::filesystem::path assets(GLINTFALL_SOURCE_ASSETS);
    const Level level = RowLevel();
    const BoardLayout layout(level);
    Canvas canvas;
    std::string error;
    ASSERT_TRUE(canvas.Start(assets, layout.CanvasWidth(), layout.CanvasHeight(), kBoardClearColor, &error)) << error;
    const auto centre = [&](int cell) {
        const SDL_Rect r = layout.CellRect(cell);
        return std::pair<int, int>{r.x + r.w / 2, r.y + r.h / 2};
    };
    const auto [bx, by] = centre(0);
    const auto [hx, hy] = centre(2);
    const auto [sx, sy] = centre(3);
    const SDL_Rect random = layout.CellRect(1);

    // What each cell should show, drawn on its own: the block's picture (opaque at its centre),
    // the bare background for the hole, the stone without its ice.
    ASSERT_TRUE(canvas.Picture("Game/Block1", layout.CellRect(0)));
    const SDL_Color blockAlone = canvas.At(bx, by);
    // An opaque pixel does not depend on what lies under it, so this colour can be compared with
    // the same pixel of the full board.
    ASSERT_EQ(blockAlone.a, 255);
    Level holes = level;
    // Copying a Level copies shared pointers to the tiles. Putting new tiles in the slots leaves
    // those of the original level alone, which is drawn later.
    for (auto& tile : holes.tiles) {
        tile = std::make_shared<BlockTile>(BlockType::Empty);
    }
    DrawBoard(holes, canvas);
    const SDL_Color background = canvas.At(hx, hy);
    Level bare = level;
    bare.tiles[3] = std::make_shared<BlockTile>(BlockType::Stone);
    DrawBoard(bare, canvas);
    const SDL_Color stoneWithoutIce = canvas.At(sx, sy);

    // All reference colours have been read by now, since this draw reuses the same canvas.
    DrawBoard(level, canvas);
    EXPECT_EQ(Text(canvas.At(bx, by)), Text(blockAlone));
    EXPECT_EQ(Text(canvas.At(random.x + 14, random.y + 14)), Text(kRandomCellColor));
    EXPECT_EQ(Text(canvas.At(hx, hy)), Text(background));
    // Without this, a block that showed nothing but background in both draws would still pass the
    // first comparison.
    EXPECT_NE(Text(canvas.At(bx, by)), Text(background));
    // At least one channel must move by more than 2, so a mere rounding difference does not count
    // as visible ice.
    EXPECT_FALSE(Near(canvas.At(sx, sy), stoneWithoutIce, 2)) << Text(stoneWithoutIce);
}

TEST(BoardPicture, PicturesNameTheArtOfEachTile) {
    Level level = RowLevel();
    // A collectable tile does not say which picture it has; the level's collectableType does,
    // hence Game/Rust below.
    level.collectableType = CollectableType::Rust;
    struct Case {
        std::shared_ptr<LevelTile> tile;
        std::string picture;
    };
    const std::vector<Case> cases{
        {std::make_shared<BlockTile>(BlockType::Block24), "Game/Block24"},
        {std::make_shared<BlockTile>(BlockType::Ball), "Game/Ball"},
        {std::make_shared<BlockTile>(BlockType::Collectable), "Game/Rust"},
        {std::make_shared<BoosterTile>(BoosterType::ColorBomb, BlockerType::Ice), "Game/ColorBomb"},
        {std::make_shared<BlockTile>(BlockType::RandomBlock), ""},
        {std::make_shared<BlockTile>(BlockType::Empty), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureOf(level, *c.tile), c.picture);
        // An empty name means the tile has no art, so there is no file to look for.
        if (!c.picture.empty()) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / (c.picture + ".svg")));
        }
    }
}

TEST(BoardPicture, RendersAPngOfTheStartingBoard) {
    testing::TempDir dir;
    const LevelFile file = testing::PlayFixture(3);
    const auto out = dir.path / "board.png";
    std::string error;
    ASSERT_TRUE(RenderBoard(file.level, GLINTFALL_SOURCE_ASSETS, out, &error)) << error;
    SDL_Surface* png = IMG_Load(out.string().c_str());
    ASSERT_NE(png, nullptr);
    const BoardLayout layout(file.level);
    EXPECT_EQ(png->w, layout.CanvasWidth());
    EXPECT_EQ(png->h, layout.CanvasHeight());
    SDL_FreeSurface(png);

    Level broken = file.level;
    // One tile fewer than the board's cells: rendering must report failure and leave no file
    // behind.
    broken.tiles.pop_back();
    EXPECT_FALSE(RenderBoard(broken, GLINTFALL_SOURCE_ASSETS, dir.path / "broken.png", &error));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "broken.png"));
}

}  // namespace
}  // namespace glintfall::levels
