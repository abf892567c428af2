/*
 * Keeps templates by resource path and hands them out as shared pointers to constant objects.
 * Register stores or replaces an entry, Find looks it up, and asynchronous loading is passed on to
 * the resource system.
 */
#include "engine/resources/prefab_registry.h"

#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"

namespace gf {

bool PrefabRegistry::Register(std::string path, Prefab prefab) {
    if (!AssetLocator::IsSafeResourcePath(path) || !prefab) {
        Log::Error("Resources: cannot register template \"" + path + "\": " +
                   (prefab ? "unsafe resource path" : "it builds nothing"));
        return false;
    }
    // An unnamed template takes the last part of its path: "Game/Block3" gives "Block3".
    if (prefab.name.empty()) {
        const size_t slash = path.rfind('/');
        prefab.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // Registering a path again swaps the pointer only, so holders of the earlier template keep it
    // unchanged.
    m_prefabs[std::move(path)] = std::make_shared<const Prefab>(std::move(prefab));
    return true;
}

bool PrefabRegistry::Unregister(std::string_view path) {
    auto it = m_prefabs.find(path);
    if (it == m_prefabs.end()) return false;
    m_prefabs.erase(it);
    return true;
}

std::shared_ptr<const Prefab> PrefabRegistry::Find(std::string_view path) const {
    auto it = m_prefabs.find(path);
    return it == m_prefabs.end() ? nullptr : it->second;
}

std::vector<std::string> PrefabRegistry::Paths() const {
    std::vector<std::string> out;
    for (const auto& [path, prefab] : m_prefabs) out.push_back(path);
    return out;
}

std::shared_ptr<ResourceRequest> PrefabRegistry::LoadPrefabAsync(std::string_view path) {
    return m_resources.LoadAsync(path, ResourceType::Prefab);
}

}  // namespace gf
