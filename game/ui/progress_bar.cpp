/*
 * Turns a score into the bar's fill, the places of the three star markers and which of them are
 * lit. Fill comes first: it stores the thresholds and empties the bar, and UpdateProgressBar then
 * measures each score against them, with star3 as the full length. Both end by placing the markers
 * from the bar's current width, so a changed width is picked up at the next update.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/piece_animation.h"

namespace glintfall {

void ProgressStar::Activate() {
    if (image != nullptr) {
        image->SetSprite(onSprite);
    }
    // A star that lights during play pops; one that starts lit does not.
    if (!on && shown) {
        FireTrigger(gameObject(), "GoalAchieved");
    }
    // Remembered because UpdateProgressBar calls this on every update: a star already lit must not
    // pop again.
    on = true;
    shown = true;
}

void ProgressStar::DeActivate() {
    if (image != nullptr) {
        image->SetSprite(offSprite);
    }
    on = false;
    shown = true;
}

int ProgressBar::GetProgressValue(int value) const {
    // A level must have score3 above 0; a broken one shows an empty bar rather than dividing by 0.
    if (star3 <= 0) {
        return 0;
    }
    // Widened before multiplying, since an int would overflow for scores above about 21 million.
    // With star3 at 1200, a score of 450 gives 37.
    return static_cast<int>(static_cast<long long>(value) * 100 / star3);
}

void ProgressBar::Fill(int score1, int score2, int score3) {
    star1 = score1;
    star2 = score2;
    star3 = score3;
    SetFill(0.0f, false);
    ProgressStar* stars[] = {star1Image, star2Image, star3Image};
    const int thresholds[] = {star1, star2, star3};
    for (int k = 0; k < 3; ++k) {
        if (stars[k] == nullptr) {
            continue;
        }
        // A threshold of 0 or less is met from the start, so its star begins lit.
        if (thresholds[k] <= 0) {
            stars[k]->Activate();
        } else {
            stars[k]->DeActivate();
        }
    }
    PlaceStars();
}

void ProgressBar::UpdateProgressBar(int score) {
    SetFill(static_cast<float>(GetProgressValue(score)) / 100.0f, true);
    ProgressStar* stars[] = {star1Image, star2Image, star3Image};
    const int thresholds[] = {star1, star2, star3};
    for (int k = 0; k < 3; ++k) {
        if (stars[k] == nullptr) {
            continue;
        }
        // No star lights before star1 is reached, even if a later threshold is lower.
        if (score >= star1 && score >= thresholds[k]) {
            stars[k]->Activate();
        } else {
            stars[k]->DeActivate();
        }
    }
    PlaceStars();
}

void ProgressBar::SetFill(float fill, bool animate) {
    // Stored before the null check and the cap, so TargetFill also works without an image and can
    // read 1.2 while the bar shows 1.
    targetFill = fill;
    if (progressBarImage == nullptr) {
        return;
    }
    // A slide still running would overwrite the new fill, also when that is set at once.
    fillTween.Kill();
    const float shown = std::min(fill, 1.0f);
    if (!animate) {
        progressBarImage->fillAmount = shown;
        return;
    }
    gf::Image* image = progressBarImage;
    fillTween = gf::DoFloat(image, image->fillAmount, shown, 0.35f, [image](float v) { image->fillAmount = v; })
                    .SetEase(gf::Ease::OutCubic);
}

std::array<float, 3> StarMarkerPositions(float width, int percent1, int percent2, float minGap, float minX) {
    std::array<float, 3> x{width * static_cast<float>(percent1) / 100.0f - 10.0f,
                           width * static_cast<float>(percent2) / 100.0f - 10.0f, width - 10.0f};
    // Pushed left from the fixed third star, then right from the bar's start where that ran out.
    x[1] = std::min(x[1], x[2] - minGap);
    // For width 400, percents 80 and 90 and a gap of 46, the markers start at 310, 350 and 390 and
    // end at 298, 344 and 390.
    x[0] = std::min(x[0], x[1] - minGap);
    // For width 150, percents 10 and 20 and minX 23, the first marker has been pushed to -26; it
    // returns to 23 and the second moves to 69, while the third stays at 140.
    x[0] = std::max(x[0], minX);
    x[1] = std::max(x[1], x[0] + minGap);
    x[2] = std::max(x[2], x[1] + minGap);
    return x;
}

void ProgressBar::PlaceStars() {
    if (progressBarImage == nullptr) {
        return;
    }
    const float width = progressBarImage->rectTransform().Size().x;
    const std::array<float, 3> x =
        StarMarkerPositions(width, GetProgressValue(star1), GetProgressValue(star2), starSpacing, starSpacing * 0.5f);
    ProgressStar* stars[] = {star1Image, star2Image, star3Image};
    for (int k = 0; k < 3; ++k) {
        if (stars[k] != nullptr) {
            gf::EnsureRectTransform(stars[k]->gameObject()).anchoredPosition.x = x[static_cast<std::size_t>(k)];
        }
    }
}

}  // namespace glintfall
