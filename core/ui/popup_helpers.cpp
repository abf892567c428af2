/*
 * Small helpers for popup flows: setting translated text, rounding, testing for a template, moving
 * objects found by name and choosing the map scene. They keep no state, and look up the world, the
 * resources or the localization manager afresh on each call.
 */
#include "core/ui/popup_helpers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"

namespace glintfall::popups {

void SetLabelKey(gf::Text* text, const std::string& key) {
    if (!text) return;
    if (UIlocalizedText* label = text->gameObject().GetComponent<UIlocalizedText>()) {
        label->SetKey(key);
        return;
    }
    text->SetText(LocalizationManager::Instance().GetTranslation(key));
}

// nearbyint follows the current floating-point rounding mode; halves go to even under the default
// one.
long long RoundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

bool TemplateExists(const std::string& path) {
    gf::Resources* resources = gf::Resources::Current();
    return resources && resources->Prefabs().Find(path) != nullptr;
}

bool MoveUnder(const std::string& objectName, const std::string& parentName) {
    gf::GameObject* object = gf::TheWorld().FindAny(objectName);
    gf::GameObject* parent = gf::TheWorld().FindAny(parentName);
    if (!object || !parent || object == parent) return false;
    object->SetParent(parent, true);
    object->SetAsLastSibling();
    return true;
}

bool MoveUnder(const std::string& objectName, const std::string& parentName, const std::string& belowName) {
    // After this call the object is already the last child, so when no sibling is named
    // `belowName` it stays there and the result is still true.
    if (!MoveUnder(objectName, parentName)) return false;
    gf::GameObject* object = gf::TheWorld().FindAny(objectName);
    gf::GameObject* parent = object != nullptr ? object->Parent() : nullptr;
    if (parent == nullptr) return true;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        gf::GameObject& sibling = parent->Child(i);
        if (&sibling != object && sibling.Name() == belowName) {
            // Taking the sibling's index pushes that sibling one place up: with children A, B, X,
            // moving X to B's index 1 gives A, X, B, and B is drawn over X.
            object->SetSiblingIndex(sibling.SiblingIndex());
            break;
        }
    }
    return true;
}

std::string MapSceneName() { return gf::TheWorld().HasScene("LevelScene") ? "LevelScene" : "HomeScene"; }

}  // namespace glintfall::popups
