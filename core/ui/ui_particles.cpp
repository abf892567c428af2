/*
 * Spawns a burst of small images under its own object, sends them outward on tweens and destroys
 * each one when its sequence completes. The pieces carry a shared child name, and counting the
 * live ones relies on that name.
 */
#include "core/ui/ui_particles.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"

namespace glintfall {

namespace {
constexpr const char* kPieceName = "Piece";
}

void UiParticles::Play() {
    gf::Random& random = gf::Random::Default();
    // A count of zero or less skips the loop, so the division by count below is never reached with
    // zero.
    for (int i = 0; i < count; ++i) {
        gf::GameObject& piece = gameObject().CreateChild(kPieceName);
        gf::RectTransform& rect = gf::EnsureRectTransform(piece);
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = {size, size};
        rect.anchoredPosition = {0.0f, 0.0f};
        gf::Image& image = piece.AddComponent<gf::Image>();
        image.SetSprite(picture);
        image.preserveAspect = true;
        image.raycastTarget = false;
        image.color = tint;
        // Evenly round the circle with some jitter, so a burst never clumps on one side.
        const float angle = (static_cast<float>(i) + random.Range(0.0f, 0.8f)) * 6.2831853f / static_cast<float>(count);
        // Each piece travels 60 to 100 percent of the radius: 90 to 150 units with the default of
        // 150.
        const float reach = radius * random.Range(0.6f, 1.0f);
        const gf::Vec2 end{std::cos(angle) * reach, std::sin(angle) * reach};
        piece.transform().SetLocalScale({0.4f, 0.4f});
        gf::WeakRef<gf::GameObject> pieceRef(piece);
        // Flight spans the whole duration, and the fade ends with it: at 0.7 s it starts at 0.315
        // s and lasts 0.385 s.
        gf::Sequence::Create(&piece)
            .Append(gf::DoAnchorPos(rect, end, duration).SetEase(gf::Ease::OutCubic))
            .Join(gf::DoScale(piece.transform(), 1.0f, duration * 0.4f).SetEase(gf::Ease::OutBack))
            .Insert(duration * 0.45f, gf::DoFade(image, 0.0f, duration * 0.55f))
            .OnComplete([pieceRef] {
                // The weak reference covers a piece that is already gone by then.
                if (gf::GameObject* p = pieceRef.Get()) gf::Destroy(*p);
            });
    }
}

size_t UiParticles::LivePieces() const {
    size_t n = 0;
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
        const gf::GameObject& child = gameObject().Child(i);
        n += child.Name() == kPieceName && !child.IsBeingDestroyed();
    }
    return n;
}

}  // namespace glintfall
