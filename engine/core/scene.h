#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gf {

class GameObject;

// A loaded scene: its name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    size_t RootCount() const { return m_roots.size(); }
    GameObject& Root(size_t i) const { return *m_roots[i]; }

private:
    friend class World;
    friend class GameObject;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace gf
