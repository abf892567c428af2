#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/prefab.h"

namespace gf {

class Resources;
class ResourceRequest;

// Templates of popups and scene objects, registered by code under their resource path
// ("Popups/WinPopup") and loaded like any other resource.
class PrefabRegistry {
public:
    explicit PrefabRegistry(Resources& resources) : m_resources(resources) {}

    // Replaces an earlier template of the same path. False (logged) for an unsafe path or an empty template.
    bool Register(std::string path, Prefab prefab);
    bool Unregister(std::string_view path);
    bool Has(std::string_view path) const { return m_prefabs.find(path) != m_prefabs.end(); }
    std::shared_ptr<const Prefab> Find(std::string_view path) const;
    std::vector<std::string> Paths() const;
    void Clear() { m_prefabs.clear(); }

    // Done on the next frame at the earliest, like a load from disk; an unknown path fails then.
    std::shared_ptr<ResourceRequest> LoadPrefabAsync(std::string_view path);

private:
    Resources& m_resources;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_prefabs;
};

}  // namespace gf
