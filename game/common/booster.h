#pragma once

#include "game/common/tile_entity.h"

namespace glintfall {

class GamePools;
class IBoardView;

// A piece that clears an area when tapped. Which cells a blast takes, the combos and the chain of
// boosters it sets off are the board's rules (BoosterBlast); the piece shows the blast.
class Booster : public TileEntity {
public:
    BoosterType type = BoosterType::HorizontalBomb;

    PieceInfo Info() const override { return PieceInfo::Booster(type); }

    // The booster's visual effect and sound, once the rules have said how it fired.
    virtual void ShowFx(GamePools& gamePools, const IBoardView& board, int idx);
    // Takes what the rules worked out for this firing (bombs: the combo with their neighbours).
    virtual void SetFiring(BombComboType /*combo*/) {}
    // How far down a chain this booster went off (0 for the one tapped); its blast sounds higher.
    void SetChainStep(int step) { chainStep = step; }

    std::string TypeName() const override { return "Booster"; }

protected:
    int chainStep = 0;
};

// The horizontal and the vertical bomb.
class Bomb : public Booster {
public:
    using Direction = BombDirection;
    using ComboType = BombComboType;

    Direction direction = Direction::Horizontal;
    bool hasMatchingCombo = false;
    bool hasNonMatchingCombo = false;

    void SetFiring(BombComboType combo) override;
    void ShowFx(GamePools& gamePools, const IBoardView& board, int idx) override;
    // One line effect through cell (x, y); a line off the board shows nothing.
    virtual void ShowFx(GamePools& gamePools, const IBoardView& board, int x, int y, Direction fxDirection);

    // The combo of this bomb with its neighbours on the board as it stands.
    ComboType GetCombo(const IBoardView& board, int x, int y) const;

    std::string TypeName() const override { return "Bomb"; }
};

// Clears the 3x3 square around it, 5x5 beside another dynamite.
class Dynamite : public Booster {
public:
    void SetFiring(BombComboType combo) override { combined = combo != BombComboType::None; }
    void ShowFx(GamePools& gamePools, const IBoardView& board, int idx) override;

    bool combined = false;
    std::string TypeName() const override { return "Dynamite"; }
};

// Clears every block of one colour, every colour block beside another colour bomb.
class ColorBomb : public Booster {
public:
    void SetFiring(BombComboType combo) override { combined = combo != BombComboType::None; }
    void ShowFx(GamePools& gamePools, const IBoardView& board, int idx) override;

    bool combined = false;
    std::string TypeName() const override { return "ColorBomb"; }
};

}  // namespace glintfall
