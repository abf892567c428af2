/*
 * Builds the roulette scene: the canvas with its top bar, wheel, prize display, spin buttons and
 * table of chances, and the manager that runs them. Each helper adds its widgets to the canvas,
 * stores references in the manager where it needs them, and connects button clicks to its methods.
 * The wheel comes before the chances because each chance panel reads its prize from a sector's
 * item. The manager's object stays inactive until all references are set.
 */
#include "roulette/roulette_scene.h"

#include <string>

#include "core/animated_button.h"
#include "core/shared_objects.h"
#include "core/sound_manager.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "roulette/coin_fountain.h"
#include "roulette/roulete_chance.h"
#include "roulette/roulette_item.h"
#include "roulette/roulette_manager.h"
#include "roulette/rules/roulette_draw.h"
#include "roulette/rules/wheel_sectors.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

// The wheel, pointer, prize display, coins and reward hand are all placed from this point, so
// changing it moves them together.
constexpr Vec2 kWheelCentre{0, 230};
// This is also the size of each sector's rectangle, but the offsets of the picture and amount
// inside a sector are fixed numbers that have to be adjusted with it.
constexpr float kWheelSize = 540.0f;
const ui::TextStyle kButtonStyle{40, ui::kCream, gf::TextAnchor::MiddleCenter, true};
const ui::TextStyle kAmountStyle{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};
const ui::TextStyle kSmallInk{28, ui::kCream, gf::TextAnchor::MiddleCenter, true};

gf::Text& Label(gf::GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                const ui::TextStyle& style) {
    gf::Text& label = ui::AddText(parent, name, text, position, size, style);
    // Text takes no taps, so a label on a button does not block the button.
    label.raycastTarget = false;
    return label;
}

// Long translations shrink to one line instead of wrapping out of their box.
void FitOneLine(gf::Text& text, int largest) {
    text.wrapping = false;
    text.bestFit = true;
    text.maxSize = largest;
    // Half the largest size is the floor: a 46 point title may shrink to 23 and no further.
    text.minSize = largest / 2;
}

// A kit button with a glyph on its left and the caption beside it.
AnimatedButton& Button(gf::GameObject& parent, const std::string& name, const std::string& picture, Vec2 position,
                       Vec2 size, const std::string& key, const std::string& glyph) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, position, size, key, kButtonStyle);
    gf::GameObject& object = button.gameObject();
    // The caption is taken as child 0 before the glyph is added, so on a button without a caption
    // the glyph is not mistaken for one.
    if (object.ChildCount() > 0) {
        gf::RectTransform& caption = gf::EnsureRectTransform(object.Child(0));
        caption.anchoredPosition = {32, 4};
        // On a button 300 wide the caption is 190 wide and centred at 32, from -63 to 127. The
        // glyph is centred at -150 + 52 = -98 and ends at -66, which leaves 3 units between them.
        caption.sizeDelta = {size.x - 110, size.y - 20};
        if (gf::Text* text = object.Child(0).GetComponent<gf::Text>()) FitOneLine(*text, kButtonStyle.fontSize);
    }
    ui::AddPicture(object, "Glyph", glyph, {-size.x * 0.5f + 52, 6}, {64, 64});
    ui::AddClickSound(button);
    return button;
}

// A hand that points with its fingertip (the picture's top-left) at `target` and bobs towards it.
gf::GameObject& PointingHand(gf::GameObject& parent, const std::string& name, Vec2 target) {
    const Vec2 size{110, 110};
    // The offset puts the target slightly inside the picture's top-left corner. For the target
    // (-120, -140) the centre is (-87, -173) and the corner (-142, -118), so the fingertip lies 22
    // units in from both edges.
    gf::Image& hand = ui::AddPicture(parent, name, "UI/Hand", {target.x + size.x * 0.3f, target.y - size.y * 0.3f}, size);
    gf::GameObject& object = hand.gameObject();
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    // The hand moves 14 units up and left in 0.45 s and back again without end. The link ties the
    // tween to the object, so it does not go on after the hand is destroyed.
    gf::DoAnchorPos(rect, rect.anchoredPosition + Vec2{-14, 14}, 0.45f)
        .SetEase(gf::Ease::InOutSine)
        .SetLoops(-1, gf::LoopType::Yoyo)
        .SetLink(&object);
    // The hand starts hidden; showing it is left to whoever holds the reference.
    object.SetActive(false);
    return object;
}

// One slice's contents: a rectangle as large as the wheel whose picture and amount sit near its top,
// so that turning the rectangle puts them into the slice.
RouletteItem& AddSector(gf::GameObject& wheel, int index, const WheelSector& sector) {
    gf::GameObject& object = wheel.CreateChild("Sector" + std::to_string(index + 1));
    ui::Place(object, {0, 0}, {kWheelSize, kWheelSize});
    RouletteItem& item = object.AddComponent<RouletteItem>();
    item.rouleteItemType = sector.type;
    item.m_Amount = sector.amount;
    item.chance = sector.threshold;
    // Only the angle is stored here; this function does not turn the rectangle.
    item.zPos = sector.zPos;
    // With a wheel radius of 270, the picture reaches from 122 to 214 above the centre and the
    // amount below it from 75 to 121, so the two do not overlap.
    item.itemImage = &ui::AddPicture(object, "Picture", std::string(sector.picture), {0, 168}, {92, 92});
    gf::Text& amount = Label(object, "Amount", "", {0, 98}, {130, 46}, kAmountStyle);
    amount.color = ui::kCream;
    item.itemAmounText = &amount;
    return item;
}

void AddChancePanel(gf::GameObject& parent, int index, RouletteItem& item, int share, Vec2 position) {
    gf::GameObject& cell = parent.CreateChild("Chance" + std::to_string(index + 1));
    // Filled in before it is switched on: the panel reads its item when enabled.
    cell.SetActive(false);
    ui::Place(cell, position, {160, 100});
    gf::Image& back = cell.AddComponent<gf::Image>();
    back.SetSprite("UI/ChanceCell");
    back.raycastTarget = false;
    RouleteChance& panel = cell.AddComponent<RouleteChance>();
    // The panel refers to the sector's own item rather than to a copy of the prize, so the item
    // has to exist first.
    panel.item = &item;
    panel.itemImage = &ui::AddPicture(cell, "Picture", "UI/CoinsLow", {-42, 0}, {66, 66});
    panel.amountText = &Label(cell, "Amount", "", {30, 18}, {92, 38}, kSmallInk);
    gf::Text& chance = Label(cell, "Chance", "", {30, -20}, {92, 36},
                             ui::TextStyle{28, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    panel.itemChance = &chance;
    // The share is a whole percentage, so 15 reads "15%".
    panel.chance = std::to_string(share) + "%";
    cell.SetActive(true);
}

// The title, the way out and the spins left.
void AddRouletteTopBar(gf::GameObject& canvas, RouletteManager& manager) {
    FitOneLine(*ui::AddLabel(canvas, "Title", "RouletteK", {0, 582}, {380, 80},
                             ui::TextStyle{46, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true})
                    .gameObject()
                    .GetComponent<gf::Text>(),
               46);
    AnimatedButton& exit = ui::AddButton(canvas, "ExitButton", "UI/ButtonRound", {-295, 580}, {100, 100});
    ui::AddPicture(exit.gameObject(), "Icon", "UI/Back", {0, 4}, {64, 64});
    ui::AddClickSound(exit);
    exit.onClick.AddListener(&manager, [&manager] { manager.OnExit(); });

    gf::Image& spinsPanel = ui::AddImage(canvas, "SpinsPanel", "UI/PanelDark", {268, 580}, {156, 84});
    spinsPanel.raycastTarget = false;
    ui::AddPicture(spinsPanel.gameObject(), "Icon", "UI/SpinToken", {-40, 0}, {62, 62});
    manager.spinsTextAmount = &Label(spinsPanel.gameObject(), "SpinsAmount", "0", {26, 0}, {84, 64},
                                     ui::TextStyle{44, ui::kCream, gf::TextAnchor::MiddleCenter, true});
}

// The wheel: its picture, its sectors and, on the wheel itself, the button that collects a prize.
// Returns the sectors' items in order.
std::vector<RouletteItem*> AddWheel(gf::GameObject& canvas, RouletteManager& manager) {
    gf::Image& wheelImage = ui::AddImage(canvas, "Roulette", "UI/Wheel", kWheelCentre, {kWheelSize, kWheelSize});
    gf::GameObject& wheel = wheelImage.gameObject();
    AnimatedButton& collect = wheel.AddComponent<AnimatedButton>();
    // The wheel itself is the collect button. It starts switched off, so a tap on it collects
    // nothing until the button is made interactable.
    collect.interactable = false;
    collect.onClick.AddListener(&manager, [&manager] { manager.OnGetSingleReward(); });
    manager.roulette = &wheel;
    std::vector<RouletteItem*> items;
    // The items keep the order of kWheelSectors; AddChances relies on that when it pairs item i
    // with sector i.
    for (int i = 0; i < kWheelSectorCount; ++i)
        items.push_back(&AddSector(wheel, i, kWheelSectors[static_cast<size_t>(i)]));
    // The pointer is a child of the canvas and not of the wheel, so it stays still while the wheel
    // turns. Its centre is at 230 + 270 + 8 = 508, just above the rim.
    ui::AddPicture(canvas, "Pointer", "UI/WheelPointer", {kWheelCentre.x, kWheelCentre.y + kWheelSize * 0.5f + 8},
            {66, 88});
    return items;
}

// The prize display over the wheel's hub; taps go through it to the wheel.
void AddPrizeDisplay(gf::GameObject& canvas, RouletteManager& manager) {
    gf::GameObject& display = canvas.CreateChild("RewardItem");
    ui::Place(display, kWheelCentre, {300, 300});
    ui::AddPicture(display, "Glow", "UI/PrizeGlow", {0, 0}, {300, 300});
    // The display uses the same component as a sector but sits outside the wheel, so a search for
    // sectors below the wheel does not find it.
    RouletteItem& prize = display.AddComponent<RouletteItem>();
    prize.itemImage = &ui::AddPicture(display, "Picture", "UI/CoinsLow", {0, 24}, {130, 130});
    prize.itemAmounText = &Label(display, "Amount", "", {0, -62}, {200, 60},
                                 ui::TextStyle{52, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    manager.rewardItem = &prize;
    // The fountain plays each time its object is shown, so it has an object of its own that can be
    // switched without touching the prize.
    gf::GameObject& coins = canvas.CreateChild("CoinParticles");
    ui::Place(coins, kWheelCentre, {10, 10});
    coins.AddComponent<CoinFountain>();
    manager.particle = &coins;
    manager.rewardspinHand = &PointingHand(canvas, "RewardHand", {kWheelCentre.x + 70, kWheelCentre.y - 60});
}

// Single spin, automatic spins, stop, and the hint shown when no spin is left.
void AddSpinButtons(gf::GameObject& canvas, RouletteManager& manager) {
    // The two spin buttons are 300 wide and centred at -165 and 165, which leaves a gap of 30
    // between them.
    AnimatedButton& single = Button(canvas, "SingleSpinButton", "UI/ButtonGreen", {-165, -120}, {300, 112}, "SpinK",
                                     "UI/IconSpin");
    single.onClick.AddListener(&manager, [&manager] { manager.OnSingleSpin(); });
    AnimatedButton& automatic = Button(canvas, "MultSpinButton", "UI/Button", {165, -120}, {300, 112},
                                        "AutoSpinK", "UI/IconAuto");
    automatic.onClick.AddListener(&manager, [&manager] { manager.OnSpin(); });
    AnimatedButton& stop = Button(canvas, "StopButton", "UI/ButtonRed", {0, -250}, {280, 104}, "StopK", "UI/IconStop");
    stop.onClick.AddListener(&manager, [&manager] { manager.OnStop(); });
    // Stop and the hint below share the same spot at (0, -250), and both start hidden.
    stop.gameObject().SetActive(false);
    manager.singleSpinButton = &single;
    manager.multSpinButton = &automatic;
    manager.stopButton = &stop.gameObject();
    // The target lies inside the single spin button, which covers -315 to -15 across and -176 to
    // -64 in height.
    manager.spinHand = &PointingHand(canvas, "SpinHand", {-120, -140});
    gf::GameObject& hint = ui::AddLabel(canvas, "NoSpinsHint", "NoSpinsK", {0, -250}, {600, 90},
                                        ui::TextStyle{30, ui::kCream, gf::TextAnchor::MiddleCenter, false})
                               .gameObject();
    hint.SetActive(false);
    manager.noSpinsHint = &hint;
}

// What the wheel can give and how likely each prize is, worked out from the same thresholds
// the draw uses, so the panels cannot disagree with the wheel.
void AddChances(gf::GameObject& canvas, const std::vector<RouletteItem*>& items) {
    RouletteChances chances;
    // Thresholds are cumulative: 30 following 20 stands for a share of 10. A share therefore
    // depends on the other sectors, and all thresholds are added before the first one is asked
    // for.
    for (const WheelSector& sector : kWheelSectors) chances.Add(sector.threshold, 0);
    gf::GameObject& board = canvas.CreateChild("Chances");
    ui::Place(board, {0, -470}, {700, 300});
    ui::AddLabel(board, "Caption", "ChanceK", {0, 118}, {400, 50},
                 ui::TextStyle{34, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    for (int i = 0; i < kWheelSectorCount; ++i) {
        // The panels fill two rows of four, 170 apart across and 110 apart in height. Index 5 is
        // in column 1 of the lower row, at (-85, -65). There is room for eight: index 8 would land
        // on index 4.
        const Vec2 at{-255.0f + 170.0f * static_cast<float>(i % 4), i < 4 ? 45.0f : -65.0f};
        const WheelSector& sector = kWheelSectors[static_cast<size_t>(i)];
        AddChancePanel(board, i, *items[static_cast<size_t>(i)], chances.ShareOf(sector.threshold), at);
    }
}

}  // namespace

void BuildRouletteScene() {
    CreateSharedSceneObjects();
    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    // The background is added first so that the rest lies in front of it. Its zero size does not
    // matter, because Stretch fits it to the canvas.
    gf::Image& background = ui::AddImage(canvas, "Background", "UI/RouletteBackground", {0, 0}, {0, 0});
    ui::Stretch(background.gameObject());
    background.preserveAspect = false;
    background.raycastTarget = false;

    // The controller wakes once everything it points at is in place.
    gf::GameObject& controller = gf::TheWorld().CreateObject(RouletteManager::kSceneName);
    // On an active object the manager could wake as soon as it is added, with its references still
    // empty.
    controller.SetActive(false);
    controller.AddComponent<SetBgSoundOnStart>().bgMusicName = "Home";
    RouletteManager& manager = controller.AddComponent<RouletteManager>();
    manager.canvas = canvas.GetComponent<gf::Canvas>();

    AddRouletteTopBar(canvas, manager);
    // The returned pointers refer to components owned by the wheel's sectors; the vector is needed
    // only to build the chances.
    const std::vector<RouletteItem*> items = AddWheel(canvas, manager);
    AddPrizeDisplay(canvas, manager);
    AddSpinButtons(canvas, manager);
    AddChances(canvas, items);

#if GLINTFALL_DEVELOPER_CONTROLS
    AnimatedButton& cheat = ui::AddButton(canvas, "ForLittleCheatersButton", "UI/ButtonRound", {-295, 470}, {84, 84});
    // The caption repeats the default argument of ForLittleCheaters, so the two have to change
    // together.
    Label(cheat.gameObject(), "Caption", "+250", {0, 2}, {80, 40}, kSmallInk);
    cheat.onClick.AddListener(&manager, [&manager] { manager.ForLittleCheaters(); });
#endif

    // This has to stay the last step, because the manager's start-up code may use whatever the
    // helpers have stored.
    controller.SetActive(true);
}

}  // namespace glintfall
