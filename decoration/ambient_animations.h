#pragma once

#include <string>
#include <vector>

#include "decoration/decor_tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

// Eyes that open in the dark now and then, a different pair each time.
class eyesAnimation : public gf::Component {
public:
    gf::WeakRef<gf::Image> image;
    std::vector<std::string> eyesSprites;
    float minTimeToWait = 2.0f;
    float maxTimeToWait = 6.0f;
    float timeToChangeColor = 0.6f;
    decor::Draw draw = decor::DefaultDraw();

protected:
    void OnEnable() override;
    void OnDisable() override { m_tween.Kill(); }

private:
    void Show();
    void Hide();
    void WaitThen(void (eyesAnimation::*next)());
    gf::TweenHandle m_tween;
};

// A candle flame that gutters: it shakes while it shrinks and flares up again.
class candlelightsAnimation : public gf::Component {
public:
    float minTimeToWait = 0.5f;
    float maxTimeToWait = 2.5f;
    float timeTOScale = 0.35f;
    decor::Draw draw = decor::DefaultDraw();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { m_tween.Kill(); }

private:
    void Flicker();
    void Scale(float from, float to, std::function<void()> then);
    gf::TweenHandle m_tween;
    gf::Vec2 m_rest{0, 0};
    gf::Vec2 m_restScale{1, 1};
    bool m_started = false;
};

// The voodoo doll rocks back and forth, forever.
class voodoothingAnimation : public gf::Component {
public:
    float minTimeToWait = 1.0f;
    float maxTimeToWait = 4.0f;
    float minZRotation = -6.0f;
    float maxZRotation = 6.0f;
    decor::Draw draw = decor::DefaultDraw();

protected:
    void OnEnable() override { Rock(true); }
    void OnDisable() override { m_tween.Kill(); }

private:
    void Rock(bool toMin);
    gf::TweenHandle m_tween;
};

// A lens that looks around: through three random spots and back, a second each, forever.
class LensAnimation : public gf::Component {
public:
    decor::Draw draw = decor::DefaultDraw();
    std::vector<gf::Vec2> spots;  // drawn when it is enabled

protected:
    void OnEnable() override;
    void OnDisable() override { m_tween.Kill(); }

private:
    void Go(size_t index, int direction);
    gf::TweenHandle m_tween;
};

// Types its text in over two seconds when it starts.
class DotsTextAnimation : public gf::Component {
public:
    float duration = 2.0f;

protected:
    void Start() override;
    void OnDisable() override { m_tween.Kill(); }

private:
    gf::TweenHandle m_tween;
};

// The first `count` characters (not bytes) of UTF-8 text.
std::string Utf8Prefix(const std::string& text, size_t count);
size_t Utf8Length(const std::string& text);

}  // namespace glintfall
