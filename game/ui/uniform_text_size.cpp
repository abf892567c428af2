#include "game/ui/uniform_text_size.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace glintfall {

void UniformTextSize::Start() {
    for (const std::string& path : rows) {
        gf::GameObject* object = gameObject().FindChild(path);
        if (object == nullptr) continue;
        std::vector<gf::Text*> texts;
        object->GetComponentsInChildren(texts);
        for (gf::Text* text : texts) labels.emplace_back(text);
    }
}

void UniformTextSize::LateUpdate() {
    // Each label's best fit is known once it has been drawn; the row takes the smallest as every
    // label's largest size, which the others then fit at as well.
    int smallest = 0;
    for (const auto& ref : labels) {
        const gf::Text* text = ref.Get();
        if (text == nullptr || text->UsedFontSize() <= 0) continue;
        smallest = smallest == 0 ? text->UsedFontSize() : std::min(smallest, text->UsedFontSize());
    }
    if (smallest <= 0) return;
    for (const auto& ref : labels) {
        if (gf::Text* text = ref.Get()) text->maxSize = std::min(text->maxSize, smallest);
    }
}

}  // namespace glintfall
