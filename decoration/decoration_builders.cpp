/*
 * Builds the decorations from a few shared helpers and places them on the map and the forge. A
 * typical builder makes a Spot anchored at a fraction of its parent, hangs pictures, markers and
 * particles under it, then adds an animation and points its fields at those children. AddLayer
 * finds where the scenery belongs and may return null, while DressMap and DressForge need a real
 * layer. Both give positions in 720x1280 units, which Screen turns into fractions. Later pieces
 * are drawn over earlier ones, so the order of calls matters.
 */
#include "decoration/decoration_builders.h"

#include <string>

#include "core/ui/ui_particles.h"
#include "core/ui_factory.h"
#include "decoration/ambient_animations.h"
#include "decoration/crow_animation.h"
#include "decoration/tap_animations.h"
#include "decoration/vfx_controller.h"
#include "decoration/water_animations.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "core/ui/ui_base.h"

namespace glintfall::decor {

namespace {

// An empty holder anchored at `at` in the layer.
gf::GameObject& Spot(gf::GameObject& layer, const std::string& name, gf::Vec2 at, gf::Vec2 size) {
    gf::GameObject& spot = gf::TheWorld().CreateObject(name, &layer);
    // The anchor carries the place and the offset stays zero, so the spot keeps its share of a
    // layer that changes size: {0.5, 0.25} of 720x1280 is x 360, y 320.
    ui::Place(spot, {0, 0}, size, at);
    return spot;
}

// Keeps the picture's proportions inside `size`. It ignores taps unless `clickable` is set, so
// that plain scenery does not block what lies beneath it.
gf::Image& Picture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                   gf::Vec2 size, bool clickable = false) {
    gf::Image& image = ui::AddImage(parent, name, picture, position, size);
    image.preserveAspect = true;
    image.raycastTarget = clickable;
    return image;
}

vFXController& Particles(gf::GameObject& parent, const std::string& name, gf::Vec2 position,
                         const std::string& picture, int count, float radius, gf::Color tint, float size = 26.0f,
                         float duration = 0.8f) {
    gf::GameObject& object = gf::TheWorld().CreateObject(name, &parent);
    ui::Place(object, position, {10, 10});
    UiParticles& particles = object.AddComponent<UiParticles>();
    particles.picture = picture;
    particles.count = count;
    particles.radius = radius;
    particles.size = size;
    particles.duration = duration;
    particles.tint = tint;
    // UiParticles goes on first, so that vFXController::Awake, which searches its own object when
    // the field is empty, finds it even before the next line runs.
    vFXController& vfx = object.AddComponent<vFXController>();
    vfx.particles = &particles;
    return vfx;
}

// A marker the animations read positions from.
gf::GameObject& Marker(gf::GameObject& parent, const std::string& name, gf::Vec2 position) {
    gf::GameObject& marker = gf::TheWorld().CreateObject(name, &parent);
    ui::Place(marker, position, {4, 4});
    return marker;
}

}  // namespace

// The markers are siblings of the bird, not its children, so its movement does not carry away the
// positions it moves between.
gf::GameObject& AddCrow(gf::GameObject& layer, gf::Vec2 at, bool perch) {
    gf::GameObject& spot = Spot(layer, "Crow", at, {240, 260});
    // The branch it sits on, unless the scene gives it a roof or the like.
    if (perch) Picture(spot, "Perch", "Decor/Perch", {0, -40}, {220, 70});
    gf::GameObject& drop = Marker(spot, "DropPosition", {30, -150});
    gf::GameObject& jump = Marker(spot, "JumpPosition", {0, 60});
    // The same {0, 10} as the bird's own start, so change the two together. The jump mark lies 50
    // units above it and the drop mark 160 below.
    gf::GameObject& rest = Marker(spot, "DefaultPosition", {0, 10});
    gf::Image& bird = Picture(spot, "Bird", "Decor/Crow", {0, 10}, {120, 120}, true);
    // The line that adds the click listener dereferences the result of GetComponent, so the button
    // has to exist by then.
    bird.gameObject().AddComponent<gf::Button>();
    gf::Image& coin = Picture(spot, "CrowCoin", "UI/Coin", {0, 10}, {56, 56});
    vFXController& hit = Particles(spot, "HitParticles", {0, 10}, "Particles/Smoke", 8, 80, gf::Color::Hex(0x3b3030));
    vFXController& gold = Particles(spot, "CoinParticles", {0, 0}, "Particles/Star", 10, 90, gf::Color::Hex(0xffd27a));
    crowAnimation& crow = bird.gameObject().AddComponent<crowAnimation>();
    crow.dropPositionGO = &drop;
    crow.jumpPositionGO = &jump;
    crow.defaultPositionGO = &rest;
    crow.coin = &coin.gameObject();
    crow.hitParticles = hit.particles;
    crow.coinParticles = gold.particles;
    // The burst where the coin is collected follows the coin.
    gold.gameObject().SetParent(&coin.gameObject(), false);
    // The lambda holds a plain reference to the component, so it must not be called once the crow
    // is destroyed.
    bird.gameObject().GetComponent<gf::Button>()->onClick.AddListener(&crow, [&crow] { crow.OnClick(); });
    coin.gameObject().SetActive(false);
    return spot;
}

gf::GameObject& AddWaterFlower(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "WaterFlower", at, {120, 120});
    gf::Image& flower = Picture(spot, "Flower", "Decor/WaterFlower", {0, 0}, {96, 96});
    vFXController& sparkle = Particles(spot, "Sparkle", {0, 10}, "Particles/Spark", 5, 60, gf::Color::Hex(0xfff3dc));
    waterFlowersAnimation& animation = spot.AddComponent<waterFlowersAnimation>();
    animation.image = &flower;
    animation.particles = &sparkle;
    return spot;
}

gf::GameObject& AddWaterLily(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "WaterLily", at, {150, 130});
    gf::Image& pad = Picture(spot, "Pad", "Decor/LilyPad", {0, -16}, {140, 80});
    gf::Image& bloom = Picture(spot, "Bloom", "Decor/LilyBloom", {0, 10}, {84, 84});
    vFXController& sparkle = Particles(spot, "Sparkle", {0, 20}, "Particles/Glow", 6, 70, gf::Color::Hex(0xf6b6d8));
    waterLilyAnimation& animation = spot.AddComponent<waterLilyAnimation>();
    animation.image = &pad;
    animation.secondImage = &bloom;
    animation.particles = &sparkle;
    return spot;
}

gf::GameObject& AddSwampBubble(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "SwampBubble", at, {100, 100});
    gf::Image& bubble = Picture(spot, "Bubble", "Decor/Bubble", {0, 0}, {80, 80});
    vFXController& pop = Particles(spot, "Pop", {0, 0}, "Particles/Glow", 6, 50, gf::Color::Hex(0x9fd27a), 18, 0.5f);
    swampBubleAnimation& animation = spot.AddComponent<swampBubleAnimation>();
    animation.image = &bubble;
    animation.particles = &pop;
    return spot;
}

gf::GameObject& AddEyes(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "Eyes", at, {120, 70});
    gf::Image& eyes = Picture(spot, "Glow", "Decor/Eyes1", {0, 0}, {110, 60});
    eyesAnimation& animation = spot.AddComponent<eyesAnimation>();
    animation.image = &eyes;
    animation.eyesSprites = {"Decor/Eyes1", "Decor/Eyes2", "Decor/Eyes3"};
    return spot;
}

gf::GameObject& AddCandle(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "Candle", at, {60, 140});
    // On an iron bracket fixed to the post behind it: the dish of the candle rests on its top bar.
    Picture(spot, "Sconce", "Decor/Sconce", {0, -88}, {40, 40});
    Picture(spot, "Wax", "Decor/Candle", {0, -30}, {50, 90});
    // The wax, 90 tall and centred at -30, ends at 15. The flame, 44 tall and centred at 34,
    // starts at 12, so their boxes overlap by 3 units.
    gf::Image& flame = Picture(spot, "Flame", "Decor/CandleFlame", {0, 34}, {30, 44});
    flame.gameObject().AddComponent<candlelightsAnimation>();
    return spot;
}

gf::GameObject& AddVoodooDoll(gf::GameObject& layer, gf::Vec2 at) {
    // `at` is where its string is tied; the doll hangs below and swings about that point.
    gf::GameObject& spot = Spot(layer, "VoodooDoll", at, {20, 20});
    gf::Image& doll = Picture(spot, "Doll", "Decor/VoodooDoll", {0, 0}, {90, 116});
    // With the pivot at the top middle, offset {0, 0} puts the picture's top edge at `at`, and a
    // rotation turns about that point instead of the doll's centre.
    doll.gameObject().GetComponent<gf::RectTransform>()->pivot = {0.5f, 1.0f};
    // Down to the head, which starts 9 units under the picture's top edge.
    gf::Image& string = ui::AddImage(doll.gameObject(), "String", "Decor/Rope", {0, 9}, {12, 36}, {0.5f, 1.0f});
    // The string is the doll's child and swings with it. Centred 9 above the top edge and 36 tall,
    // it runs from 27 above to 9 below, stretched to fill that.
    string.preserveAspect = false;
    string.raycastTarget = false;
    doll.gameObject().AddComponent<voodoothingAnimation>();
    return spot;
}

gf::GameObject& AddLens(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "LensFrame", at, {200, 60});
    // The lens moves within x 80..120 and y 15..34 of the frame's bottom-left corner: the frame's
    // origin is put there, the frame itself stays centred on `at`.
    gf::RectTransform& frame = *spot.GetComponent<gf::RectTransform>();
    frame.pivot = {0.0f, 0.0f};
    // Minus half of the 200x60 size, which makes up for the pivot's move to the corner; a new
    // frame size needs new numbers here.
    frame.anchoredPosition = {-100.0f, -30.0f};
    gf::GameObject& lens = gf::TheWorld().CreateObject("Lens", &spot);
    ui::Place(lens, {100, 25}, {70, 70}, {0, 0});
    gf::Image& glass = lens.AddComponent<gf::Image>();
    glass.SetSprite("Decor/Lens");
    glass.preserveAspect = true;
    glass.raycastTarget = false;
    lens.AddComponent<LensAnimation>();
    return spot;
}

gf::GameObject& AddTypingText(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "TypingText", at, {640, 60});
    UIlocalizedText& label = ui::AddLabel(spot, "Text", "DecorTypingK", {0, 0}, {640, 60},
                                          ui::TextStyle{28, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    label.gameObject().AddComponent<DotsTextAnimation>();
    return spot;
}

namespace {
// T needs a `mainParticleSystem` that takes a vFXController, as BaseOnClikAnimations has. It goes
// on the body because that is the picture that takes taps.
template <class T>
gf::GameObject& TapBurst(gf::GameObject& layer, const char* name, gf::Vec2 at, const char* picture,
                         const char* particle, gf::Color tint, gf::Vec2 size) {
    gf::GameObject& spot = Spot(layer, name, at, size);
    gf::Image& body = Picture(spot, "Body", picture, {0, 0}, size, true);
    // The effect sits a fifth of the height above the middle: 30 units up for the 150 tall
    // lightning rod, 18 for the 90 tall stone and skull.
    vFXController& vfx = Particles(spot, "Effect", {0, size.y * 0.2f}, particle, 9, 110, tint, 30, 0.6f);
    vfx.gameObject().SetActive(false);
    T& animation = body.gameObject().AddComponent<T>();
    animation.mainParticleSystem = &vfx;
    return spot;
}
}  // namespace

gf::GameObject& AddSparkles(gf::GameObject& layer, gf::Vec2 at) {
    return TapBurst<BaseOnClikAnimations>(layer, "MagicStone", at, "Decor/MagicStone", "Particles/Star",
                                          gf::Color::Hex(0x9fe6ff), {90, 90});
}

gf::GameObject& AddLightningRod(gf::GameObject& layer, gf::Vec2 at) {
    return TapBurst<LightningClick>(layer, "LightningRod", at, "Decor/LightningRod", "Particles/Spark",
                                    gf::Color::Hex(0xfff0a0), {70, 150});
}

gf::GameObject& AddDarkAura(gf::GameObject& layer, gf::Vec2 at) {
    return TapBurst<DarkMagicAura>(layer, "CursedSkull", at, "Decor/CursedSkull", "Particles/Smoke",
                                   gf::Color::Hex(0x9d4fe2), {90, 90});
}

gf::GameObject& AddCutRope(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "HangingSack", at, {110, 220});
    Picture(spot, "Rope", "Decor/Rope", {0, 60}, {20, 100});
    gf::Image& sack = Picture(spot, "Sack", "Decor/Sack", {0, -40}, {100, 110}, true);
    gf::Animator& animator = sack.gameObject().AddComponent<gf::Animator>();
    animator.AddState("Idle", {});
    // Cut: the sack drops and fades; the rope stays.
    animator.AddState(
        "tap",
        [](gf::GameObject& object) -> gf::TweenHandle {
            gf::Image* image = object.GetComponent<gf::Image>();
            gf::Sequence fall = gf::Sequence::Create(&object);
            // The target counts from where the sack is when this function runs: a local y of -40
            // falls to -200.
            fall.Append(gf::DoLocalMoveY(object.transform(), object.transform().LocalPosition().y - 160.0f, 0.5f)
                            .SetEase(gf::Ease::InQuad));
            // Join runs the fade beside the fall, so both end after 0.5 seconds; Append would
            // start it only after the fall.
            if (image) fall.Join(gf::DoFade(*image, 0.0f, 0.5f));
            return fall;
        },
        false, true);
    animator.SetDefaultState("Idle");
    sack.gameObject().AddComponent<CutObjectsAnimation>();
    return spot;
}

gf::GameObject& AddBoat(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "BoatLane", at, {400, 110});
    // A child of the lane, not of the boat, so it stays put while the boat sails. At 130 the 140
    // wide boat reaches 130 + 70 = 200, the edge of the 400 wide lane.
    gf::GameObject& mooring = Marker(spot, "Mooring", {130, 0});
    gf::Image& boat = Picture(spot, "Boat", "Decor/Boat", {-130, 0}, {140, 90}, true);
    BoatAnimation& animation = boat.gameObject().AddComponent<BoatAnimation>();
    animation.position = &mooring;
    return spot;
}

gf::GameObject& AddEmbers(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "Embers", at, {40, 40});
    // StartParticle waits for the duration before the next burst, so the last argument also sets
    // the rhythm: 4 sparks about every 1.4 seconds of game time.
    vFXController& vfx = Particles(spot, "Effect", {0, 0}, "Particles/Spark", 4, 70, gf::Color::Hex(0xff7a1a), 20, 1.4f);
    // A slow glow over the forge fire.
    vfx.StartParticle(true);
    return spot;
}

// Tries the scroll view's content, then the object called Canvas, then another canvas. With none
// of them it returns null, so callers must check before dressing the layer.
gf::GameObject* AddLayer() {
    gf::World& world = gf::TheWorld();
    gf::GameObject* parent = nullptr;
    int index = 0;
    if (gf::ScrollRect* scroll = world.FindObjectOfType<gf::ScrollRect>()) {
        if (gf::RectTransform* content = scroll->content()) parent = &content->gameObject();
    }
    if (!parent) parent = world.Find("Canvas");
    if (!parent) {
        gf::Canvas* canvas = world.FindObjectOfType<gf::Canvas>();
        parent = canvas ? &canvas->gameObject() : nullptr;
    }
    if (!parent) return nullptr;
    // Over the background pictures ("Background", the map's "Grounds"), under everything else.
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const std::string& name = parent->Child(i).Name();
        // The last match wins: children Background, Grounds and Road give 2, and no match leaves
        // 0, behind everything. Both words are needed because the search is case-sensitive and
        // Background has a small g.
        if (name.find("Background") != std::string::npos || name.find("Ground") != std::string::npos)
            index = static_cast<int>(i) + 1;
    }
    gf::GameObject& layer = world.CreateObject(kLayerName, parent);
    ui::Stretch(layer);
    layer.SetSiblingIndex(index);
    return &layer;
}

namespace {
// A spot on the 720x1280 reference screen (x right, y down), as fractions of a layer that size.
gf::Vec2 Screen(float x, float y) { return {x / 720.0f, 1.0f - y / 1280.0f}; }

gf::GameObject& AddPond(gf::GameObject& layer, gf::Vec2 at) {
    gf::GameObject& spot = Spot(layer, "Pond", at, {280, 136});
    Picture(spot, "Water", "Decor/Pond", {0, 0}, {280, 136}).preserveAspect = false;
    return spot;
}
}  // namespace

gf::GameObject& DressMap(gf::GameObject& layer) {
    // The map is a tall scroll: the scenery keeps to its first screen, where the climb starts and a
    // new player looks, on the river, a pond, the house and free grass between the buttons.
    gf::GameObject& screen = gf::TheWorld().CreateObject("FirstScreen", &layer);
    gf::RectTransform& rect = gf::EnsureRectTransform(screen);
    // Anchored along the layer's bottom edge: as wide as the layer, but a fixed 1280 high. A
    // piece's y therefore does not depend on how tall the map is, while its x follows the width.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, 1280.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    struct Piece {
        // Only builders with just these two parameters fit. AddCrow has a third, and a function
        // pointer does not carry its default argument, so the crow is added separately below.
        gf::GameObject& (*add)(gf::GameObject&, gf::Vec2);
        float x, y;  // on the first screen
        float scale;
    };
    // The pond comes first so that the boat and plants are drawn over it. The boat's lane is 400 *
    // 0.55 = 220 wide around x 285, from 175 to 395, inside the pond's 140 to 420.
    const Piece pieces[] = {
        {AddPond, 280, 1050, 1.0f},          {AddWaterLily, 210, 1016, 0.42f},   {AddWaterFlower, 350, 1020, 0.42f},
        {AddBoat, 285, 1058, 0.55f},         {AddWaterFlower, 109, 990, 0.45f},  {AddSwampBubble, 95, 936, 0.5f},
        {AddSwampBubble, 62, 868, 0.45f},    {AddEyes, 40, 772, 0.5f},           {AddSparkles, 585, 1042, 0.8f},
    };
    for (const Piece& piece : pieces) {
        // For the pond, Screen(280, 1050) gives about {0.389, 0.180}, and 0.180 of 1280 is 230
        // units up from the bottom.
        gf::GameObject& object = piece.add(screen, Screen(piece.x, piece.y));
        object.transform().SetLocalScale({piece.scale, piece.scale});
    }
    // On the ridge of the house by the road, no branch needed.
    AddCrow(screen, Screen(641, 574), false).transform().SetLocalScale({0.75f, 0.75f});
    return screen;
}

// The forge is full of machines and people: the scenery takes the wall and floor between them.
void DressForge(gf::GameObject& layer) {
    // There is no 1280 high holder here, so heights follow the layer: y 192 becomes 0.85, which is
    // 1088 units up on a 1280 high layer and 1360 on a 1600 high one.
    AddEyes(layer, Screen(150, 192));
    // On brackets on the two posts, above the outer machines.
    AddCandle(layer, Screen(40, 430));
    AddCandle(layer, Screen(678, 430));
    AddCutRope(layer, Screen(70, 262));
    // Tied under the beam, right of the hammers.
    AddVoodooDoll(layer, Screen(622, 200));
    // On the floor between the journeyman and the market.
    AddLens(layer, Screen(362, 955));
    AddDarkAura(layer, Screen(575, 1160));
    AddLightningRod(layer, Screen(690, 1120));
    AddEmbers(layer, Screen(360, 640));
    // Screen y grows downwards, so 716 puts the text 76 units below the embers on a layer 1280
    // high.
    AddTypingText(layer, Screen(360, 716));
}

}  // namespace glintfall::decor
