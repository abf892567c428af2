#pragma once

#include "core/rules/board_enums.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace glintfall {

class GameScene;
class GoalUiElement;
class TileEntity;
struct BoardEvent;
struct BoardRecord;

// What a recorded step was, for the parts of its playback that differ.
enum class Playback { Tap, Blast, Place, Award, Gravity, Regenerate };

// Plays the rules' records on the board: every event moves, creates or removes the piece objects so
// that the scene's pieces and ice always match the rules' board, and shows it happening (particles,
// sounds, flights to the goals, a booster forming from its group).
class RecordPlayer {
public:
    explicit RecordPlayer(GameScene& scene) : m_scene(scene) {}

    void Play(const BoardRecord& played, Playback playback);
    // A booster fired: its record, the score, a light shake or a heavy impact, and praise.
    void PlayBlast(const BoardRecord& blast, gf::Vec2 at);
    // "GreatK" and the like for a big group or chain.
    void PraiseMove(const BoardRecord& played, gf::Vec2 at);

private:
    void PlayDestroyed(const BoardEvent& event);
    void PlayIceBroken(const BoardEvent& event);
    void PlayBoosterCreated(const BoardEvent& event, Playback playback);
    void PlayBoosterFired(const BoardEvent& event);
    void PlayFell(const BoardEvent& event);
    void PlaySpawned(const BoardEvent& event, Playback playback);
    void PlayReplaced(const BoardEvent& event);
    void PlayCollected(const BoardEvent& event);
    void DestroyTileEntity(TileEntity& tileEntity, int tileIndex, bool playSound);
    void DestroyIce(gf::Vec2 at, int idx);
    // The top bar's goal element that pieces of this kind count for, if any.
    GoalUiElement* GoalFor(const TileEntity& piece) const;
    GoalUiElement* GoalFor(BlockerType blocker) const;
    void FlyToGoal(const TileEntity& piece, gf::Vec2 from);
    void ShakeCamera();

    GameScene& m_scene;
    // Flights started by the move being played; later ones wait a little so they do not stack.
    int m_flightsThisMove = 0;
    // The cell where the move being played leaves a booster, for the pieces that gather into it.
    int m_gatherCell = -1;
    gf::TweenHandle m_shakeTween;
};

}  // namespace glintfall
