#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace gf {
class Image;
}

namespace glintfall {

// One star of the score bar.
class ProgressStar : public gf::Component {
public:
    gf::Image* image = nullptr;
    gf::Sprite onSprite;
    gf::Sprite offSprite;

    void Activate();
    void DeActivate();
    bool IsOn() const { return on; }

    std::string TypeName() const override { return "ProgressStar"; }

private:
    bool on = false;
    bool shown = false;
};

// Where the three star markers sit along a bar `width` wide: at their thresholds' percent of star3
// (the third at the end), moved apart where they would come closer than `minGap`, keeping their
// order and staying within [minX, width].
std::array<float, 3> StarMarkerPositions(float width, int percent1, int percent2, float minGap, float minX);

// The score bar of the top bar: fills with the score towards score3 and lights a star at each
// threshold.
class ProgressBar : public gf::Component {
public:
    gf::Image* progressBarImage = nullptr;
    ProgressStar* star1Image = nullptr;
    ProgressStar* star2Image = nullptr;
    ProgressStar* star3Image = nullptr;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    // Nearest the markers may come to each other (their width, so they never overlap).
    float starSpacing = 46.0f;

    void Fill(int score1, int score2, int score3);
    void UpdateProgressBar(int score);
    // v as a whole percent of star3, rounded down.
    int GetProgressValue(int value) const;
    // The fill the bar is heading for (it slides there); may pass 1 once the score passes star3.
    float TargetFill() const { return targetFill; }

    std::string TypeName() const override { return "ProgressBar"; }

private:
    void PlaceStars();
    void SetFill(float fill, bool animate);

    float targetFill = 0.0f;
    gf::TweenHandle fillTween;
};

}  // namespace glintfall
