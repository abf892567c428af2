#pragma once

namespace glintfall {

// The popup that starts one level ("Popups/StartGamePopup"), as the screens that open it see it.
class ILevelStartPopup {
public:
    virtual ~ILevelStartPopup() = default;
    virtual void LoadLevelData(int levelNum) = 0;
};

}  // namespace glintfall
