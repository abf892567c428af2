#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace gf {
class RectTransform;
class Text;
}  // namespace gf

namespace glintfall {

// A floating "+N" over the board that rises and fades. Pooled: each time it is enabled its alpha
// comes back.
class ScoreText : public gf::Component {
public:
    gf::RectTransform* rect = nullptr;
    gf::Text* text = nullptr;

    void SetScore(int score);
    // Where it starts, in the canvas' units from the canvas centre.
    void Place(gf::Vec2 anchoredPosition);
    void StartAnimation();

    std::string TypeName() const override { return "ScoreText"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    gf::TweenHandle rise;
    gf::TweenHandle fade;
};

}  // namespace glintfall
