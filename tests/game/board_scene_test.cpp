/*
 * Opens small levels in the headless board scene and checks what the layout made of them: piece
 * positions, cell backgrounds, the camera's framing, pooled pieces, booster buttons and the start
 * of play. Typically a test adjusts a TestLevel, lets Open load it and reads the scene while the
 * goals popup is still to close. Some then call ResetLevelData and run one more frame, to see what
 * a replay rebuilds and what it keeps. The last test writes a damaged file itself and loads the
 * scene without Open.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_scene_env.h"
#include "game/common/block.h"
#include "game/common/collectable_sprites.h"
#include "game/common/game_pools.h"
#include "engine/ui/text.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/game_ui.h"

namespace glintfall::testing {
namespace {

// Laying a level out: where the pieces go, the cell backgrounds, the camera, the booster buttons.
class BoardSetupTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test gets its own engine and a
    // freshly seeded generator.
    BoardEnv env;
};

// With a single cell the middle of the cell is the middle of the board, so the expected position
// needs no block sizes.
TEST_F(BoardSetupTest, OneCellLevelSitsOnTheBoardCentre) {
    TestLevel level;
    level.board = "R";
    GameScene& scene = env.Open(level);
    ASSERT_TRUE(scene.HasLevel());
    ASSERT_EQ(scene.tileEntities().size(), 1u);
    EXPECT_FLOAT_EQ(scene.tileEntities()[0]->transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(scene.tileEntities()[0]->transform().Position().y, scene.levelLocation()->transform().Position().y);

    // The board's centre follows the level location when the level is laid out again.
    scene.levelLocation()->transform().SetPosition({0.0f, -1.75f});
    // The new layout has to read the location again; positions kept from the first one would leave
    // the piece at its old height.
    scene.ResetLevelData();
    env.Frame();
    ASSERT_EQ(scene.tileEntities().size(), 1u);
    EXPECT_FLOAT_EQ(scene.tileEntities()[0]->transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(scene.tileEntities()[0]->transform().Position().y, -1.75f);
    EXPECT_TRUE(MirrorsTheRules(scene));
}

TEST_F(BoardSetupTest, CellBackgroundsOnlyBehindCellsThatAreNotHoles) {
    TestLevel level;
    level.board = "_ _ R / _ G _ / R G _";
    GameScene& scene = env.Open(level);
    gf::GameObject* backgrounds = env.world().Find("BackgroundTiles");
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_EQ(backgrounds->ChildCount(), 4u);
    // Counting row by row from 0, the pieces stand in cell 2 of the first row, 4 of the second,
    // and 6 and 7 of the third. The other five cells are holes.
    const std::set<int> filled{2, 4, 6, 7};
    for (size_t i = 0; i < backgrounds->ChildCount(); ++i) {
        const gf::Vec2 at = backgrounds->Child(i).transform().Position();
        // A background does not say which cell it belongs to, so it is found by position. If none
        // matches, -1 stays, which is not in the set and fails the check.
        int cell = -1;
        for (int c = 0; c < 9; ++c) {
            if ((scene.CellPosition(c) - at).Length() < 1e-4f) cell = c;
        }
        EXPECT_TRUE(filled.count(cell)) << "a background in cell " << cell;
        auto* sprite = backgrounds->Child(i).GetComponent<gf::SpriteRenderer>();
        // A negative order draws the background behind sprites of order 0 in the same layer. The
        // metal colour is expected because TestLevel's machine is Metal unless a test changes it.
        EXPECT_EQ(sprite->sortingOrder, -2);
        EXPECT_EQ(sprite->color, scene.Pieces().Style().metal);
    }
    // A replay lays the pieces out again but keeps the one set of backgrounds.
    scene.ResetLevelData();
    env.Frame();
    EXPECT_EQ(env.world().Find("BackgroundTiles")->ChildCount(), 4u);
}

TEST_F(BoardSetupTest, TheCameraShowsTheWholeBoardBetweenTheBars) {
    struct Case {
        const char* name;
        std::string board;
    };
    // Builds a checkerboard in board notation, so no two neighbours in a row or column share a
    // colour. For 2 by 2 the rows are G R and R G.
    auto rows = [](int width, int height) {
        std::string text;
        for (int y = 0; y < height; ++y) {
            if (y > 0) text += " / ";
            for (int x = 0; x < width; ++x) text += (x + y) % 2 ? "R " : "G ";
        }
        return text;
    };
    const Case cases[] = {{"square", rows(9, 9)},
                          // Narrower than square, yet wider than the screen: the width still decides.
                          {"narrower than square", rows(9, 11)},
                          {"tall", rows(4, 12)},
                          {"wide", rows(12, 3)},
                          {"one", rows(1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLevel level;
        level.board = c.board;
        // All cases share one environment and one id, so each Open overwrites the level file and
        // loads the scene anew.
        GameScene& scene = env.Open(level);
        env.Frame();
        gf::Camera& camera = *scene.mainCamera();
        // Positions are the middles of cells, so half a block is added on each side to test the
        // outer edges.
        const float half = scene.Pieces().BlockWidth() * 0.5f;
        const float screenHeight = static_cast<float>(gf::Screen::Height());
        for (size_t cell = 0; cell < scene.Pieces().Positions().size(); ++cell) {
            const gf::Vec2 p = scene.Pieces().Positions()[cell];
            // World y grows upward and screen y downward: the corner with the larger world y has
            // the smaller screen y, and is the one held against the top bar.
            const gf::Vec2 topLeft = camera.WorldToScreenPoint({p.x - half, p.y + half});
            const gf::Vec2 bottomRight = camera.WorldToScreenPoint({p.x + half, p.y - half});
            EXPECT_GE(topLeft.x, 0.0f);
            EXPECT_LE(bottomRight.x, static_cast<float>(gf::Screen::Width()));
            // Clear of the top bar and of the booster bar.
            EXPECT_GE(topLeft.y, 188.0f) << "cell " << cell;
            EXPECT_LE(bottomRight.y, screenHeight - 168.0f) << "cell " << cell;
        }
    }
}

TEST_F(BoardSetupTest, RandomBlocksTakeOnlyTheLevelsColours) {
    TestLevel level;
    level.colors = R"(["ColorBlock5", "ColorBlock17", "ColorBlock24"])";
    GameScene& scene = env.Open(level);
    const std::set<BlockType> allowed{BlockType::Block5, BlockType::Block17, BlockType::Block24};
    std::set<BlockType> seen;
    // If the three colours are equally likely, the chance that 120 draws miss one is about 3 *
    // (2/3)^120, far below one in a billion, so the set comparison at the end does not fail by bad
    // luck.
    for (int i = 0; i < 120; ++i) {
        TileEntity* piece = scene.gamePools()->GetTileEntity(scene.level(), BlockTile(BlockType::RandomBlock));
        ASSERT_NE(piece, nullptr);
        // The cast to a reference throws if the pool hands out something other than a block. The
        // type is read before the piece goes back, since a returned piece may be reused.
        const BlockType type = dynamic_cast<Block&>(*piece).type;
        EXPECT_TRUE(allowed.count(type)) << ToString(type);
        seen.insert(type);
        GamePools::Return(piece->gameObject());
    }
    // Equality covers both directions: no foreign colour turned up and no allowed one is missing.
    EXPECT_EQ(seen, allowed);
}

TEST_F(BoardSetupTest, PoolsGiveEachTileItsPiece) {
    TestLevel level;
    GameScene& scene = env.Open(level);
    GamePools& pools = *scene.gamePools();
    // Changes a copy, so the scene's own level stays as it was loaded. The tile only says
    // Collectable; which one, and so which picture, comes from the level passed along.
    Level rusty = scene.level();
    rusty.collectableType = CollectableType::Rust;
    TileEntity* collectable = pools.GetTileEntity(rusty, BlockTile(BlockType::Collectable));
    ASSERT_NE(collectable, nullptr);
    EXPECT_TRUE(collectable->isCollect);
    EXPECT_EQ(collectable->Sprite()->sprite().path, "Game/Rust");

    // The ice on the tile does not change what the piece reports: it is still a plain Dynamite
    // booster.
    TileEntity* booster = pools.GetTileEntity(scene.level(), BoosterTile(BoosterType::Dynamite, BlockerType::Ice));
    ASSERT_NE(booster, nullptr);
    EXPECT_TRUE(booster->Info().IsBooster(BoosterType::Dynamite));
    // Only blocks break into fragments; holes and boosters leave none.
    EXPECT_EQ(pools.GetParticles(*booster), nullptr);
    // The pools hand out an object for an empty tile too, unlike PieceAt, which gives null for a
    // hole.
    TileEntity* hole = pools.GetTileEntity(scene.level(), BlockTile(BlockType::Empty));
    EXPECT_EQ(pools.GetParticles(*hole), nullptr);
    EXPECT_NE(pools.GetParticles(*collectable), nullptr);
}

// Colour blocks break into fragments from one pool per eight colours.
TEST_F(BoardSetupTest, EachEightColoursShareAFragmentPool) {
    GameScene& scene = env.Open(TestLevel{});
    GamePools& pools = *scene.gamePools();
    // Finds the pool through the marker on the fragments. A null at any step gives null instead of
    // a crash.
    auto poolOf = [&](BlockType type) -> const ObjectPool* {
        TileEntity* piece = pools.GetTileEntity(scene.level(), BlockTile(type));
        gf::GameObject* fragments = piece != nullptr ? pools.GetParticles(*piece) : nullptr;
        const auto* marker = fragments != nullptr ? fragments->GetComponent<PooledObject>() : nullptr;
        return marker != nullptr ? marker->pool.Get() : nullptr;
    };
    // Blocks 1 to 8, 9 to 16 and 17 to 24 form the groups, and both ends of each are probed, so a
    // border off by one shows: Block8 must still share with Block1, while Block9 must not.
    const ObjectPool* first = poolOf(BlockType::Block1);
    const ObjectPool* middle = poolOf(BlockType::Block9);
    const ObjectPool* last = poolOf(BlockType::Block17);
    // Without this, two missing pools would compare as equal and pass.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(poolOf(BlockType::Block8), first);
    EXPECT_EQ(poolOf(BlockType::Block16), middle);
    EXPECT_EQ(poolOf(BlockType::Block24), last);
    EXPECT_NE(first, middle);
    EXPECT_NE(middle, last);
    EXPECT_NE(first, last);
}

TEST_F(BoardSetupTest, PiecesStartEachLayoutUnmarked) {
    TestLevel level;
    level.board = "R G / G R";
    GameScene& scene = env.Open(level);
    TileEntity* piece = scene.PieceAt(0);
    // Leaves the traces an interrupted animation might: faded, shrunk and turned.
    piece->Sprite()->color.a = 0.3f;
    piece->transform().SetLocalScale(0.4f);
    piece->transform().SetLocalRotation(30.0f);
    scene.ResetLevelData();
    env.Frame();
    // Checks every cell, because the altered object may come back from its pool in a different
    // one.
    for (const auto& laid : scene.tileEntities()) {
        EXPECT_FLOAT_EQ(laid->Sprite()->color.a, 1.0f);
        EXPECT_FLOAT_EQ(laid->transform().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(laid->transform().LocalRotation(), 0.0f);
    }
}

TEST_F(BoardSetupTest, CollectablesOnTheBoardCountAsGenerated) {
    TestLevel level;
    level.board = "* R / G *";
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 2},
                      {"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 3}])";
    GameScene& scene = env.Open(level);
    // Goals for the same block add up, 2 + 3 = 5, while the two stars on the board already count
    // as generated.
    EXPECT_EQ(scene.neededCollectables(), 5);
    EXPECT_EQ(scene.generatedCollectables(), 2);
}

TEST_F(BoardSetupTest, OnlyTheLevelsBoostersGetAButton) {
    // The number in the key is the booster's index, the same one BoosterButton takes: 0 is the
    // horizontal bomb, 2 the dynamite. The stock is stored before Open so that the buttons find it
    // when they are set up.
    env.prefs().SetInt("num_boosters_0", 3);
    env.prefs().SetInt("num_boosters_2", 0);
    TestLevel level;
    level.boosters = R"({"HorizontalBomb": true, "VerticalBomb": false, "Dynamite": true, "ColorBomb": false})";
    GameScene& scene = env.Open(level);
    auto* horizontal = dynamic_cast<BoosterButtonView*>(scene.Boosters().BoosterButton(0));
    auto* dynamite = dynamic_cast<BoosterButtonView*>(scene.Boosters().BoosterButton(2));
    EXPECT_TRUE(horizontal->gameObject().ActiveSelf());
    EXPECT_FALSE(scene.Boosters().BoosterButton(1)->ButtonObject().ActiveSelf());
    EXPECT_TRUE(dynamite->gameObject().ActiveSelf());
    EXPECT_FALSE(scene.Boosters().BoosterButton(3)->ButtonObject().ActiveSelf());
    // Stock in the badge, or the "more" sign when there is none.
    EXPECT_TRUE(horizontal->amountGroup->ActiveSelf());
    EXPECT_EQ(horizontal->amountText->text(), "3");
    EXPECT_FALSE(dynamite->amountGroup->ActiveSelf());
    EXPECT_TRUE(dynamite->moreGroup->ActiveSelf());
}

TEST_F(BoardSetupTest, PlayStartsWhenTheGoalsPopupCloses) {
    TestLevel level;
    level.limit = 17;
    GameScene& scene = env.Open(level);
    env.Frames(2);  // the template loads like any resource, a frame later
    EXPECT_EQ(scene.OpenPopupCount(), 1u);
    EXPECT_FALSE(scene.gameStarted());
    // The two runs bracket the start of play: not yet after 2.25 seconds, but by 2.45.
    env.Run(2.25);
    EXPECT_FALSE(scene.gameStarted());
    env.Run(0.2);
    EXPECT_TRUE(scene.gameStarted());
    // 17 differs from TestLevel's default of 20, so the number must come from this level.
    EXPECT_EQ(scene.currentLimit(), 17);
    EXPECT_EQ(scene.gameUi()->limitText->text(), "17");
    EXPECT_EQ(scene.gameUi()->limitTitleText->text(), "Moves");
}

TEST_F(BoardSetupTest, WithoutAGoalsPopupPlayStartsAtOnce) {
    // Must come before Open, which is when the popup would be asked for. Play then has to start
    // within Open's single frame, with no wait for a popup that cannot appear.
    env.prefabs().Unregister("Popups/LevelGoalsPopup");
    TestLevel level;
    GameScene& scene = env.Open(level);
    EXPECT_TRUE(scene.gameStarted());
    EXPECT_EQ(scene.currentLimit(), 20);
}

TEST_F(BoardSetupTest, ABrokenLevelFileLeavesAnEmptyBoard) {
    // The text stops inside the tiles array, so it is not valid JSON. WriteLevel only writes
    // complete files, which is why the steps of Open are done by hand here.
    env.Write("Levels/4.json", R"({"id": 4, "width": 2, "height": 2, "tiles": [)");
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager == nullptr) {
        gf::Instantiate(GlintfallManager::Template());
        manager = GlintfallManager::instance.Get();
    }
    manager->lastSelectedLevel = 4;
    env.world().LoadSceneNow("GameScene");
    // Longer than the roughly 2.5 seconds a good level needs to start, so a game that has not
    // started is not merely one that is still waiting.
    env.Run(3.0);
    GameScene& scene = env.Scene();
    EXPECT_FALSE(scene.HasLevel());
    EXPECT_TRUE(scene.tileEntities().empty());
    EXPECT_FALSE(scene.gameStarted());
}

}  // namespace
}  // namespace glintfall::testing
