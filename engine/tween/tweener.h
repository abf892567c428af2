#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween_node.h"

namespace gf {

// Arithmetic that value tweens need on the types they animate.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color TweenLerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vec2 TweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of one value read and written through a getter and a setter.
template <class T>
class Tweener final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Value at eased progress t from start to end; the default is a straight blend.
    using Evaluator = std::function<T(const T& start, const T& end, float t)>;
    // Adjusts the start and end once they are known (angles take the short way round, for instance).
    using Adjuster = std::function<void(T& start, T& end)>;

    Tweener(Getter getter, Setter setter, T end, int64_t duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end), m_given(end), m_duration(duration) {}

    int64_t LoopDuration() const override { return m_duration; }
    void SetEvaluator(Evaluator evaluator) { m_evaluator = std::move(evaluator); }
    void SetAdjuster(Adjuster adjuster) { m_adjuster = std::move(adjuster); }
    void SetRelative(bool relative) override { m_relative = relative; }

    bool MakeFrom() override {
        if (IsStarted() || OwnerGone() || !m_getter) return false;
        const T current = m_getter();
        m_start = m_relative ? TweenAdd(current, m_given) : m_given;
        m_end = current;
        Adjust();
        m_captured = true;
        if (m_setter) m_setter(m_start);
        return true;
    }

    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void OnFirstStart() override {
        if (m_captured || !m_getter) return;
        m_start = m_getter();
        m_end = m_relative ? TweenAdd(m_start, m_given) : m_given;
        Adjust();
        m_captured = true;
    }

    void Render(int64_t /*from*/, int64_t to, bool /*loopStart*/, bool /*fireCallbacks*/) override {
        if (!m_setter) return;
        const float t = m_duration > 0 ? static_cast<float>(static_cast<double>(to) / static_cast<double>(m_duration))
                                       : (ZeroLengthAtEnd() ? 1.0f : 0.0f);
        const float eased = EvaluateEase(ease, t);
        m_setter(m_evaluator ? m_evaluator(m_start, m_end, eased) : TweenLerp(m_start, m_end, eased));
    }

private:
    void Adjust() {
        if (m_adjuster) m_adjuster(m_start, m_end);
    }

    Getter m_getter;
    Setter m_setter;
    Evaluator m_evaluator;
    Adjuster m_adjuster;
    T m_start{};
    T m_end{};
    T m_given{};
    int64_t m_duration = 0;
    bool m_relative = false;
    bool m_captured = false;
};

}  // namespace gf
