/*
 * Walks an object tree depth first, asks each component that can list its references to do so, and
 * gathers the unset ones, a parent's before its children's.
 */
#include "core/template_references.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace glintfall {

namespace {
void Collect(gf::GameObject& object, std::vector<std::string>& out) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const gf::Component& component = object.ComponentAt(i);
        // IReferenceHolder is not derived from Component, so this casts across to a sibling base
        // and gives null for components without it.
        const auto* holder = dynamic_cast<const IReferenceHolder*>(&component);
        if (!holder) continue;
        References refs;
        holder->ListReferences(refs);
        for (const std::string& member : refs.Unset()) out.push_back(component.TypeName() + "." + member);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}
}  // namespace

std::vector<std::string> UnsetReferences(gf::GameObject& root) {
    std::vector<std::string> unset;
    Collect(root, unset);
    return unset;
}

}  // namespace glintfall
