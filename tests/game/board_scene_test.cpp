#include <gtest/gtest.h>

#include "game/board_scene_env.h"

namespace glintfall::testing {
namespace {

TEST(BoardSceneTest, Smoke) {
    BoardEnv env;
    TestLevel level;
    level.board = "R R G / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    ASSERT_TRUE(scene.HasLevel());
    EXPECT_TRUE(scene.gameStarted);
    EXPECT_TRUE(MirrorsTheRules(scene));
    env.TapCell(0, 0);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
    EXPECT_EQ(scene.currentLimit, 19);
}

}  // namespace
}  // namespace glintfall::testing
