#pragma once

#include <functional>
#include <string>

namespace gf {

class GameObject;

// A template of a scene object tree, written as code that builds it. Instantiate builds the tree while
// it is inactive and then activates it, so every component's Awake sees its siblings already attached.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool startActive = true;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// nullptr parent: a root of the active scene.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

}  // namespace gf
