#pragma once

#include "core/base_scene.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// The gear that opens the settings popup over the scene it sits in.
class SettingsButton : public gf::Component {
public:
    gf::WeakRef<BaseScene> levelScene;

    void OnSettingsPressed();

    static constexpr const char* kName = "SettingsButton";

protected:
    void OnEnable() override;
};

// Puts a settings gear on `canvas` under `kName`, in the top-left corner or the bottom-left one.
SettingsButton& AddSettingsButton(gf::GameObject& canvas, bool top = true);

// The gear on the scenes named here as soon as another module builds them.
void AttachSettingsButtonTo(const char* sceneName);

}  // namespace glintfall
