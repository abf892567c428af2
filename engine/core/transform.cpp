/*
 * Keeps a local position, rotation and scale, and derives the world matrix lazily: setters mark
 * the subtree dirty, and the next LocalToWorld call rebuilds what it needs from the parent chain
 * down.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace gf {

void Transform::SetLocalPosition(Vec2 p) {
    if (p == m_localPosition) return;
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == m_localRotation) return;
    m_localRotation = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 s) {
    if (s == m_localScale) return;
    m_localScale = s;
    MarkDirty();
}

// Stopping early relies on a dirty transform never having a clean one below it. LocalToWorld keeps
// that true by bringing the parent up to date before clearing its own flag.
void Transform::MarkDirty() {
    if (m_dirty) return;  // children are dirty already
    m_dirty = true;
    for (size_t i = 0; i < m_owner.ChildCount(); ++i) m_owner.Child(i).transform().MarkDirty();
}

const Affine& Transform::LocalToWorld() const {
    if (m_dirty) {
        const Affine local = Affine::Trs(m_localPosition, m_localRotation, m_localScale);
        GameObject* parent = m_owner.Parent();
        m_world = parent ? parent->transform().LocalToWorld() * local : local;
        m_dirty = false;
    }
    return m_world;
}

Vec2 Transform::Position() const { return LocalToWorld().Apply({0, 0}); }

void Transform::SetPosition(Vec2 world) {
    GameObject* parent = m_owner.Parent();
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

float Transform::Rotation() const { return LocalToWorld().RotationDegrees(); }

// Turns the world angle into a local one by taking off the parent's: with the parent at 30
// degrees, asking for 90 stores 60.
void Transform::SetRotation(float worldDegrees) {
    GameObject* parent = m_owner.Parent();
    SetLocalRotation(parent ? worldDegrees - parent->transform().Rotation() : worldDegrees);
}

Vec2 Transform::LossyScale() const { return LocalToWorld().ScaleFactors(); }

}  // namespace gf
