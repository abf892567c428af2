/*
 * Builds the prefabs of the board's pieces, ice, effects and cursor ring in code. Each template
 * function returns a name and a lambda that fills in the root object it is given, with the
 * arguments captured by value because the lambda runs after the function has returned. Blocks and
 * boosters add their own component first and then share BuildPiece for picture, collider, glow and
 * animator. Effects begin with EffectRoot, which sets their lifetime, and add particle systems
 * that do not start by themselves: PlayAllParticles has to set them off.
 */
#include "game/common/piece_templates.h"

#include <string>

#include "core/auto_kill_pooled.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/box_collider_2d.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "game/common/block.h"
#include "game/common/blocker.h"
#include "game/common/booster.h"
#include "game/common/collectable_sprites.h"
#include "game/common/line_blast.h"
#include "game/common/piece_colors.h"
#include "game/common/tile_particles.h"

namespace glintfall {

namespace {

// 128 pixels at 100 a unit make 1.28 world units, the side of a piece and of its collider.
constexpr float kPieceUnits = kPiecePixels / 100.0f;

gf::Sprite PieceSprite(std::string path) {
    gf::Sprite sprite(std::move(path));
    // Laid out before the picture is loaded: every piece picture has this size.
    sprite.size = {kPiecePixels, kPiecePixels};
    return sprite;
}

// The glow behind a hinted piece fades with the pulse. Tweens are owned by the piece, so the
// piece's reset ends them.
gf::Tween GlowTo(gf::GameObject& piece, gf::SpriteRenderer& glow, float alpha, float seconds) {
    // The two lambdas hold this plain pointer, so the tween must not run on after the glow is
    // gone.
    gf::SpriteRenderer* target = &glow;
    return gf::Tween::To<float>(
        &piece, [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, alpha, seconds);
}

gf::AnimClip HintPulse() {
    return [](gf::GameObject& piece) -> gf::TweenHandle {
        auto* entity = piece.GetComponent<TileEntity>();
        // Looked up each time the clip is played, so every copy of the template fades its own
        // glow. A piece without one only scales.
        gf::SpriteRenderer* glow = entity != nullptr ? entity->glow.Get() : nullptr;
        gf::Sequence pulse = gf::Sequence::Create(&piece);
        pulse.Append(gf::DoScale(piece.transform(), 1.1f, 0.45f).SetEase(gf::Ease::InOutSine));
        if (glow != nullptr) {
            pulse.Join(GlowTo(piece, *glow, 0.95f, 0.45f).SetEase(gf::Ease::InOutSine));
        }
        pulse.Append(gf::DoScale(piece.transform(), 1.0f, 0.45f).SetEase(gf::Ease::InOutSine));
        if (glow != nullptr) {
            pulse.Join(GlowTo(piece, *glow, 0.35f, 0.45f).SetEase(gf::Ease::InOutSine));
        }
        return pulse;
    };
}

// Ends a hint softly from wherever the pulse had got to: the fade reads the glow's present alpha
// as its start, so there is no jump. It takes 0.15 seconds in all, as the fade runs slightly
// longer than the 0.12 of the scale.
gf::AnimClip HintReset() {
    return [](gf::GameObject& piece) -> gf::TweenHandle {
        auto* entity = piece.GetComponent<TileEntity>();
        gf::Sequence reset = gf::Sequence::Create(&piece);
        reset.Append(gf::DoScale(piece.transform(), 1.0f, 0.12f));
        if (gf::SpriteRenderer* glow = entity != nullptr ? entity->glow.Get() : nullptr) {
            reset.Join(GlowTo(piece, *glow, 0.0f, 0.15f));
        }
        return reset;
    };
}

// The state names have to match the trigger strings that callers pass to FireTrigger. An unknown
// trigger is ignored, so a misspelt name shows up only as an animation that does not play.
void AddPieceAnimator(gf::GameObject& root) {
    auto& animator = root.AddComponent<gf::Animator>();
    animator.AddState("Idle", {});
    animator.AddState("Falling", gf::AnimClips::Falling(0.22f, {1.1f, 0.88f}));
    animator.AddState("SuggestedMatch", HintPulse(), true);
    animator.AddState("Reset", HintReset());
    animator.AddState("NoMatches", gf::AnimClips::Shake(14.0f, 0.4f));
    animator.SetDefaultState("Idle");
}

// The piece's picture, its hint glow, its collider when it can be tapped, and its animations.
void BuildPiece(gf::GameObject& root, TileEntity& entity, const std::string& picture, bool tappable) {
    auto& sprite = root.AddComponent<gf::SpriteRenderer>();
    if (picture.empty()) {
        sprite.drawSize = {kPieceUnits, kPieceUnits};  // a hole: measured, never drawn
    } else {
        sprite.SetSprite(PieceSprite(picture));
    }
    sprite.SetSortingLayerName("Game");
    // Tag, collider and glow come together. Other pieces leave entity.glow unset, which is why the
    // clips above and TileEntity::ResetLook test it before use.
    if (tappable) {
        root.SetTag("Block");
        root.AddComponent<gf::BoxCollider2D>().size = {kPieceUnits, kPieceUnits};
        gf::GameObject& glowObject = root.CreateChild("Glow");
        auto& glow = glowObject.AddComponent<gf::SpriteRenderer>();
        glow.SetSprite(gf::Sprite("Game/HintGlow"));
        // 1.28 * 1.45 is about 1.86 units, so the halo reaches roughly 0.29 units past the piece
        // on each side.
        glow.drawSize = {kPieceUnits * 1.45f, kPieceUnits * 1.45f};
        glow.SetSortingLayerName("Game");
        glow.sortingOrder = -1;  // behind every piece, over the cell backgrounds
        // Alpha 0 keeps the glow unseen until a hint pulse raises it.
        glow.color = gf::Color(1.0f, 0.92f, 0.6f, 0.0f);
        entity.glow = &glow;
    }
    // A hole gets no animator, so HasAnimator is false for it and triggers sent to it have no
    // effect.
    if (!picture.empty()) {
        AddPieceAnimator(root);
    }
}

}  // namespace

// The type decides the component's settings, the picture and whether the piece can be tapped.
// Types without a case of their own reach the default and become tappable blocks, so a new type
// that must not react to taps needs its own case. Apart from holes and collectables the picture
// path is "Game/" plus the type's name, which ties the picture names to ToString.
gf::Prefab BlockTemplate(BlockType type) {
    const std::string name(ToString(type));
    return gf::Prefab{name, [type, name](gf::GameObject& root) {
                          auto& block = root.AddComponent<Block>();
                          block.type = type;
                          switch (type) {
                              case BlockType::Empty: BuildPiece(root, block, "", false); break;
                              case BlockType::Ball:
                              case BlockType::Stone: BuildPiece(root, block, "Game/" + name, false); break;
                              case BlockType::Collectable: {
                                  block.isCollect = true;
                                  BuildPiece(root, block, "Game/Dirt", false);
                                  auto& sprites = root.AddComponent<CollectableSprites>();
                                  // Both pictures get the full piece size from PieceSprite, so
                                  // either can be shown without changing the block's footprint.
                                  sprites.sprites = {PieceSprite("Game/Dirt"), PieceSprite("Game/Rust")};
                                  break;
                              }
                              default: BuildPiece(root, block, "Game/" + name, true); break;
                          }
                      }};
}

gf::Prefab BoosterTemplate(BoosterType type) {
    const std::string name(ToString(type));
    return gf::Prefab{name, [type, name](gf::GameObject& root) {
                          // Every booster type needs a case below, because the pointer is used
                          // straight after the switch without a test.
                          Booster* booster = nullptr;
                          switch (type) {
                              case BoosterType::HorizontalBomb:
                              case BoosterType::VerticalBomb: {
                                  auto& bomb = root.AddComponent<Bomb>();
                                  bomb.direction = type == BoosterType::HorizontalBomb ? BombDirection::Horizontal
                                                                                        : BombDirection::Vertical;
                                  booster = &bomb;
                                  break;
                              }
                              case BoosterType::Dynamite: booster = &root.AddComponent<Dynamite>(); break;
                              case BoosterType::ColorBomb: booster = &root.AddComponent<ColorBomb>(); break;
                          }
                          booster->type = type;
                          // The component has to exist by now: BuildPiece stores the glow in it.
                          BuildPiece(root, *booster, "Game/" + name, true);
                      }};
}

// Ice bypasses BuildPiece, so it has no collider, tag, glow or animator of its own. It shares the
// "Game" layer with the pieces, and its order of 10 puts it in front of them, as BuildPiece leaves
// their order at the default.
gf::Prefab IceTemplate() {
    return gf::Prefab{"Ice", [](gf::GameObject& root) {
                          auto& ice = root.AddComponent<Blocker>();
                          ice.type = BlockerType::Ice;
                          auto& sprite = root.AddComponent<gf::SpriteRenderer>();
                          sprite.SetSprite(PieceSprite("Game/Ice"));
                          sprite.SetSortingLayerName("Game");
                          sprite.sortingOrder = 10;
                      }};
}

namespace {

// One burst of particles that plays when the effect is taken from its pool.
gf::ParticleSystem& Burst(gf::GameObject& parent, const std::string& name, const std::string& picture, int count) {
    gf::GameObject& object = parent.CreateChild(name);
    auto& system = object.AddComponent<gf::ParticleSystem>();
    system.picture = picture;
    system.loop = false;
    system.playOnAwake = false;
    system.duration = 0.1f;
    // With no steady rate, the burst at time 0 is the only emission, so count is the number of
    // particles per play.
    system.rateOverTime = 0.0f;
    system.bursts = {gf::ParticleBurst{0.0f, count}};
    // Room for exactly one burst, and for at least one particle even when count is 0.
    system.maxParticles = std::max(count, 1);
    // In world space, particles already thrown stay on their course if the effect object is moved.
    system.simulationSpace = gf::SimulationSpace::World;
    system.coneAngle = 360.0f;
    system.SetSortingLayerName("Effects");
    return system;
}

// The lifetime must outlast the slowest particle of the effect, or the copy goes back to its pool
// with particles still showing. Dynamite smoke, for example, lives up to 1.1 seconds inside a
// lifetime of 1.4.
gf::GameObject& EffectRoot(gf::GameObject& root, float lifetime) {
    root.AddComponent<AutoKillPooled>().time = lifetime;
    return root;
}

// A single particle without speed, so it stays at the centre, swells to 1.6 times its size and
// fades out. A size of 1.5 ends at 2.4 units.
void AddFlash(gf::GameObject& root, gf::Color color, float size, float lifetime) {
    auto& flash = Burst(root, "Flash", "Particles/Glow", 1);
    flash.startSpeed = 0.0f;
    flash.startLifetime = lifetime;
    flash.startSize = size;
    flash.endSizeScale = 1.6f;
    flash.startColor = color;
    flash.endColor = color.WithAlpha(0.0f);
    flash.sortingOrder = 1;
}

// The size is the upper limit: 0.35 gives sparks between 0.21 and 0.35 units, each shrinking to a
// fifth as it fades. Only the alpha changes on the way, so a spark keeps its hue.
void AddSparks(gf::GameObject& root, gf::Color color, int count, gf::MinMax speed, float size) {
    auto& sparks = Burst(root, "Sparks", "Particles/Spark", count);
    sparks.startSpeed = speed;
    sparks.startLifetime = {0.3f, 0.6f};
    sparks.startSize = {size * 0.6f, size};
    sparks.endSizeScale = 0.2f;
    sparks.startRotation = {0.0f, 360.0f};
    sparks.rotationSpeed = {-180.0f, 180.0f};
    sparks.startColor = color;
    sparks.endColor = color.WithAlpha(0.0f);
    sparks.sortingOrder = 3;
}

}  // namespace

gf::Prefab FragmentParticlesTemplate(FragmentKind kind) {
    // Indexed by the enum value, so the names must stay in the order of FragmentKind: Stone has
    // the value 2 and gets "StoneParticles".
    static constexpr const char* kNames[] = {"BlockParticles", "BallParticles", "StoneParticles",
                                             "CollectableParticles", "IceParticles"};
    return gf::Prefab{kNames[static_cast<int>(kind)], [kind](gf::GameObject& root) {
                          EffectRoot(root, 1.2f);
                          // White, the shard picture and a count of 10 are the defaults that the
                          // cases override. Block keeps all three, because one template serves
                          // every block colour and TintParticles recolours the copy in use.
                          gf::Color color = gf::Color::White();
                          const char* picture = "Particles/Shard";
                          int count = 10;
                          switch (kind) {
                              case FragmentKind::Block: break;  // tinted with the block's colour
                              case FragmentKind::Ball: color = PieceColor(BlockType::Ball); break;
                              case FragmentKind::Stone:
                                  color = PieceColor(BlockType::Stone);
                                  picture = "Particles/Smoke";
                                  count = 8;
                                  break;
                              case FragmentKind::Collectable:
                                  color = gf::Color::Hex(0xffd34d);
                                  picture = "Particles/Star";
                                  count = 12;
                                  break;
                              case FragmentKind::Ice: color = gf::Color::Hex(0xbfefff); count = 12; break;
                          }
                          gf::GameObject& fragmentsObject = root.CreateChild("Fragments");
                          auto& fragments = fragmentsObject.AddComponent<gf::ParticleSystem>();
                          fragments.picture = picture;
                          fragments.loop = false;
                          fragments.playOnAwake = false;
                          fragments.duration = 0.1f;
                          fragments.rateOverTime = 0.0f;
                          fragments.bursts = {gf::ParticleBurst{0.0f, count}};
                          fragments.maxParticles = count;
                          fragments.simulationSpace = gf::SimulationSpace::World;
                          fragments.direction = 90.0f;
                          fragments.coneAngle = 360.0f;
                          fragments.shapeRadius = 0.3f;
                          fragments.startSpeed = {2.0f, 5.0f};
                          // A fragment thrown straight up at 5 units a second turns after 5 / 14,
                          // about 0.36 seconds. The shortest life is 0.45, so even the fastest
                          // ones are seen to fall.
                          fragments.gravity = {0.0f, -14.0f};
                          fragments.startLifetime = {0.45f, 0.8f};
                          fragments.startSize = {0.18f, 0.34f};
                          fragments.endSizeScale = 0.4f;
                          fragments.startRotation = {0.0f, 360.0f};
                          fragments.rotationSpeed = {-360.0f, 360.0f};
                          fragments.startColor = color;
                          fragments.endColor = color.WithAlpha(0.0f);
                          fragments.SetSortingLayerName("Effects");
                          // Between the flash at 1 and the sparks at 3.
                          fragments.sortingOrder = 2;
                          // TintParticles reaches the fragments through this pointer and does
                          // nothing when it is null. The component does not own the object, which
                          // is a child of the same root.
                          root.AddComponent<TileParticles>().fragmentParticles = &fragmentsObject;
                          AddFlash(root, gf::Color(1.0f, 0.96f, 0.85f, 0.75f), 1.5f, 0.22f);
                          if (kind == FragmentKind::Block || kind == FragmentKind::Collectable) {
                              AddSparks(root, gf::Color(1.0f, 0.95f, 0.75f, 1.0f), 5, {1.5f, 3.0f}, 0.35f);
                          }
                      }};
}

gf::Prefab BoosterSpawnParticlesTemplate() {
    return gf::Prefab{"BoosterSpawnParticles", [](gf::GameObject& root) {
                          EffectRoot(root, 1.0f);
                          AddFlash(root, gf::Color(1.0f, 0.85f, 0.4f, 0.9f), 2.2f, 0.35f);
                          auto& ring = Burst(root, "Ring", "Particles/Star", 14);
                          ring.shapeRadius = 0.2f;
                          // The narrow range of speeds keeps the stars close together, so they
                          // read as one widening ring and not as a scattered burst.
                          ring.startSpeed = {3.0f, 3.6f};
                          ring.startLifetime = {0.35f, 0.5f};
                          ring.startSize = {0.2f, 0.32f};
                          ring.endSizeScale = 0.1f;
                          ring.rotationSpeed = {-200.0f, 200.0f};
                          ring.startColor = gf::Color::Hex(0xffe08a);
                          // The second argument is the alpha, so the stars turn from yellow to
                          // orange while they fade out.
                          ring.endColor = gf::Color::Hex(0xff9a3c, 0.0f);
                          ring.sortingOrder = 3;
                      }};
}

// Wires up the parts of a line effect without laying them out: no position or beam size is set
// here, since the length of the row or column is not known yet. SizeLineEffect supplies it on the
// finished copy and should come before PlayAllParticles, so that the blast plays at the right
// length.
gf::Prefab LineBlastTemplate(BombDirection direction) {
    const char* name = direction == BombDirection::Horizontal ? "HorizontalBombParticles" : "VerticalBombParticles";
    return gf::Prefab{name, [direction](gf::GameObject& root) {
                          EffectRoot(root, 1.0f);
                          auto& line = root.AddComponent<LineBlast>();
                          line.direction = direction;
                          gf::GameObject& beamObject = root.CreateChild("Beam");
                          auto& beam = beamObject.AddComponent<gf::SpriteRenderer>();
                          beam.SetSprite(gf::Sprite("Particles/Glow"));
                          beam.SetSortingLayerName("Effects");
                          beam.sortingOrder = 4;
                          // Fully transparent until LineBlast flares it, so a copy that has not
                          // been played shows no beam.
                          beam.color = gf::Color(1.0f, 0.9f, 0.55f, 0.0f);
                          line.beam = &beam;
                          for (int i = 0; i < LineBlast::kEmitters; ++i) {
                              // Each emitter is a child of its own so that it can be moved to its
                              // own place along the line. Seven bursts of 5 make 35 sparks.
                              auto& sparks = Burst(root, "Sparks" + std::to_string(i), "Particles/Spark", 5);
                              sparks.startSpeed = {1.5f, 4.0f};
                              sparks.startLifetime = {0.3f, 0.55f};
                              sparks.startSize = {0.2f, 0.38f};
                              sparks.endSizeScale = 0.2f;
                              sparks.rotationSpeed = {-240.0f, 240.0f};
                              sparks.startColor = gf::Color::Hex(0xfff1b8);
                              sparks.endColor = gf::Color::Hex(0xff8a2a, 0.0f);
                              sparks.sortingOrder = 5;
                              // Plain pointers are enough, as the emitters are children of the
                              // object that carries the LineBlast.
                              line.emitters.push_back(&sparks.gameObject());
                          }
                      }};
}

gf::Prefab DynamiteBlastTemplate() {
    return gf::Prefab{"DynamiteParticles", [](gf::GameObject& root) {
                          EffectRoot(root, 1.4f);
                          AddFlash(root, gf::Color(1.0f, 0.75f, 0.35f, 0.95f), 4.4f, 0.35f);
                          auto& smoke = Burst(root, "Smoke", "Particles/Smoke", 14);
                          smoke.shapeRadius = 0.8f;
                          smoke.startSpeed = {0.6f, 1.8f};
                          smoke.startLifetime = {0.7f, 1.1f};
                          smoke.startSize = {0.9f, 1.5f};
                          // The smoke swells while it fades, so the largest puffs go from 1.5 to
                          // 2.7 units. It is slow and long-lived, and still hangs there when the
                          // sparks, gone after 0.6 seconds at most, have burnt out.
                          smoke.endSizeScale = 1.8f;
                          smoke.rotationSpeed = {-60.0f, 60.0f};
                          smoke.startColor = gf::Color(0.45f, 0.38f, 0.34f, 0.7f);
                          smoke.endColor = gf::Color(0.3f, 0.28f, 0.26f, 0.0f);
                          smoke.sortingOrder = 1;
                          AddSparks(root, gf::Color::Hex(0xffc14d), 26, {3.0f, 7.5f}, 0.45f);
                      }};
}

gf::Prefab ColorBombBlastTemplate() {
    return gf::Prefab{"ColorBombParticles", [](gf::GameObject& root) {
                          EffectRoot(root, 1.4f);
                          AddFlash(root, gf::Color(1.0f, 0.85f, 1.0f, 0.95f), 5.5f, 0.5f);
                          static const uint32_t kColors[] = {0xff5a5a, 0xffc14d, 0x5adc7a, 0x55b8ff, 0xc77dff};
                          // A system is given one start colour, so each colour needs its own: five
                          // systems of 9 stars make 45. The loop limit has to follow the length of
                          // kColors.
                          for (int i = 0; i < 5; ++i) {
                              auto& stars = Burst(root, "Stars" + std::to_string(i), "Particles/Star", 9);
                              stars.startSpeed = {3.0f, 8.0f};
                              stars.startLifetime = {0.55f, 1.0f};
                              stars.startSize = {0.35f, 0.6f};
                              stars.endSizeScale = 0.2f;
                              stars.rotationSpeed = {-300.0f, 300.0f};
                              stars.startColor = gf::Color::Hex(kColors[i]);
                              stars.endColor = gf::Color::Hex(kColors[i], 0.0f);
                              stars.sortingOrder = 3;
                          }
                      }};
}

// Has no AutoKillPooled, unlike the effects above, so the ring stays until its user hides or
// removes it. Pulse is the default state as well as the only one, so no trigger is needed to set
// it going.
gf::Prefab HighlightTemplate() {
    return gf::Prefab{"Highlight", [](gf::GameObject& root) {
                          auto& ring = root.AddComponent<gf::SpriteRenderer>();
                          ring.SetSprite(PieceSprite("Game/Highlight"));
                          // 1.28 * 1.12 is about 1.43 units, which leaves a margin of some 0.08
                          // around the piece.
                          ring.drawSize = {kPieceUnits * 1.12f, kPieceUnits * 1.12f};
                          ring.SetSortingLayerName("Effects");
                          // Above the effects in the same layer, whose orders in these templates
                          // go no higher than 5.
                          ring.sortingOrder = 20;
                          auto& animator = root.AddComponent<gf::Animator>();
                          animator.AddState("Pulse", gf::AnimClips::Pulse(1.07f, 0.9f), true);
                          animator.SetDefaultState("Pulse");
                      }};
}

}  // namespace glintfall
