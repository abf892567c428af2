#pragma once

#include "engine/core/math.h"

namespace gf {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of a scene object relative to its parent,
// with the world matrix cached until something above it changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }

    Vec2 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec2 p);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s);
    void SetLocalScale(float s) { SetLocalScale(Vec2{s, s}); }

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    const Affine& LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    // Marks this transform and everything below it for recomputation.
    void MarkDirty();

private:
    GameObject& m_owner;
    Vec2 m_localPosition{};
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};
    mutable Affine m_world{};
    mutable bool m_dirty = true;
};

}  // namespace gf
