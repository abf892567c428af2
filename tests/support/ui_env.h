#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "support/shell_env.h"

namespace glintfall::testing {

// ShellEnv plus the input service, the resources and a way to tap things on the logical screen.
class UiEnv : public ShellEnv {
public:
    UiEnv() { InstallInput(); }

    void InstallInput() {
        m_input = &engine().AddService(std::make_unique<gf::Input>(), gf::FrameOrder::Input);
        gf::Resources::Current();
    }
    void Restart() {
        ShellEnv::Restart();
        InstallInput();
    }

    gf::Input& input() { return *m_input; }
    gf::PrefabRegistry& prefabs() { return gf::Resources::Current()->Prefabs(); }

    static gf::Vec2 CenterOf(gf::GameObject& object) { return gf::EnsureRectTransform(object).ScreenRect().Center(); }
    // A press and release at `point`, delivered in the next frame.
    void Tap(gf::Vec2 point) {
        m_input->InjectPointerDown(point);
        m_input->InjectPointerUp(point);
        Frame();
    }
    void Tap(gf::GameObject& object) { Tap(CenterOf(object)); }

private:
    gf::Input* m_input = nullptr;
};

}  // namespace glintfall::testing
