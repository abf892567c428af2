/*
 * Builds the object trees of the level popups in code, one builder per popup, plus the small goal
 * element they show. Each builder sets up the frame, adds the popup's component to the root, then
 * creates the widgets and stores references to those the component changes later. The button
 * handlers capture that component by reference, so it has to be added before the buttons. The
 * template functions pair a builder with a name, and the registration at the end files each popup
 * under its class's kPath. Numbers such as "0" or "+5" are start values, and texts created empty
 * wait for their content.
 */
#include "game/popups/level_popup_templates.h"

#include "game/ui/uniform_text_size.h"

#include "core/animated_button.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "core/scene_transition.h"
#include "core/sprite_swapper.h"
#include "engine/resources/prefab_registry.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/popups/ads_warning_popup.h"
#include "game/popups/booster_award_popup.h"
#include "game/popups/buy_boosters_popup.h"
#include "game/popups/in_game_settings_popup.h"
#include "game/popups/lose_popup.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/popup_kit.h"
#include "game/popups/start_game_popup.h"
#include "core/ui/ui_particles.h"
#include "game/popups/win_popup.h"
#include "game/ui/goal_ui_element.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

// The coin picture is drawn in greys so a burst can take any metal; coins are gold.
constexpr gf::Color kCoinGold = gf::Color::Hex(0xffc23a);

// A row that lays goal elements out side by side around its centre.
gf::GameObject& AddGoalRow(gf::GameObject& parent, Vec2 position, Vec2 size) {
    // The row is an empty box of fixed size; the layout group places whatever is added to it
    // later, so goal elements need no positions of their own.
    gf::GameObject& row = parent.CreateChild("Goals");
    ui::Place(row, position, size);
    gf::HorizontalLayoutGroup& layout = row.AddComponent<gf::HorizontalLayoutGroup>();
    layout.childAlignment = gf::TextAnchor::MiddleCenter;
    // Without forced expansion the elements stay together in the middle instead of spreading over
    // the row: three elements 120 wide need 3 * 120 + 2 * 16 = 392 units and fit a row of 500.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.spacing = 16.0f;
    return row;
}

// "Level" on the title band followed by the number.
gf::Text& AddLevelTitle(gf::GameObject& root, gf::Text& title, Vec2 frameSize) {
    // Relies on the root's origin being the centre of the frame: half the height is the top edge,
    // and 60 below it runs the title line. A frame 620 high gives 310 - 60 = 250.
    const float y = frameSize.y * 0.5f - 60.0f;
    // The frame's own title is moved left and right-aligned so that the left-aligned number can
    // follow it. The title box ends at -60 + 120 = 60 and the number box starts at 150 - 80 = 70;
    // if one box changes, the other has to follow.
    ui::Place(title.gameObject(), {-60, y}, {240, 80});
    title.alignment = gf::TextAnchor::MiddleRight;
    return ui::AddText(root, "LevelNumber", "  1", {150, y}, {160, 80},
                       {44, ui::kCream, gf::TextAnchor::MiddleLeft, true});
}

// "Level 12" under the title band of the end popups.
gf::Text& AddLevelLine(gf::GameObject& root, Vec2 position) {
    return ui::AddText(root, "LevelNumber", "", position, {400, 50},
                       {34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
}

// A speech bubble of the tutorial with its text.
gf::GameObject& AddBubble(gf::GameObject& parent, Vec2 position, Vec2 size, gf::Text*& text) {
    gf::Image& bubble = kit::AddPanel(parent, "Dialog", position, size);
    bubble.color = gf::Color::Hex(0xfffaf0);
    // The text box leaves a margin of 25 at the sides and 15 above and below, so a bubble of 536
    // by 124 holds a text of 486 by 94. A bubble has to be larger than 50 by 30, or the text box
    // has no area.
    text = &ui::AddText(bubble.gameObject(), "Text", "", {0, 0}, {size.x - 50, size.y - 30},
                        {28, ui::kSoot, gf::TextAnchor::MiddleCenter, false});
    gf::GameObject& bubbleObject = bubble.gameObject();
    // The localisation component sits on the same object as the text, so code that holds only the
    // text can still reach it.
    text->gameObject().AddComponent<UIlocalizedText>();
    return bubbleObject;
}

// The buttons of one row show their labels at one size.
void SameSizeLabels(gf::GameObject& root, std::initializer_list<AnimatedButton*> buttons) {
    // The component on the root gets the names of the buttons, not pointers to them. A button
    // renamed after this call would no longer match its entry.
    UniformTextSize& row = root.AddComponent<UniformTextSize>();
    for (AnimatedButton* button : buttons) row.rows.push_back(button->gameObject().Name());
}

// Attaches the component and sets its target, nothing more; the scene changes when
// PerformTransition is called on it, as the map button of the lose popup does.
SceneTransition& AddTransition(gf::GameObject& object, const std::string& scene) {
    SceneTransition& transition = object.AddComponent<SceneTransition>();
    transition.scene = scene;
    return transition;
}

// Lays out, from top to bottom, the title, the stars, the goals panel, the bubble and the play
// button. The panel holds widgets for a score goal and for a row of goal elements, and the popup
// gets references to both sets.
void BuildStartGamePopup(gf::GameObject& root) {
    const Vec2 size = kit::kFrameSize;
    gf::Text& title = kit::Frame(root, "LevelK", size);
    StartGamePopup& popup = root.AddComponent<StartGamePopup>();
    // No field of the popup keeps this transition, so it has to be looked up as a component of the
    // root.
    AddTransition(root, "GameScene");
    popup.levelText = &AddLevelTitle(root, title, size);
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    // The stars below are built with the empty picture, so the filled one is all the popup needs
    // in order to light them.
    popup.enabledStarSprite = gf::Sprite("UI/Star");
    // The middle star stands 24 higher and is 132 wide against 112, which gives an arc. The gaps
    // between the stars are 28 wide: the left star ends at -150 + 56 = -94 and the middle one
    // starts at -66.
    const float starX[] = {-150, 0, 150};
    const float starY[] = {232, 256, 232};
    // Pointers to the three separate fields let one loop fill them. Their order has to match the x
    // positions, so that star1Image is the leftmost star.
    gf::WeakRef<gf::Image>* stars[] = {&popup.star1Image, &popup.star2Image, &popup.star3Image};
    for (int i = 0; i < 3; ++i)
        *stars[i] = &ui::AddImage(root, "Star" + std::to_string(i + 1), "UI/StarEmpty", {starX[i], starY[i]},
                                  {i == 1 ? 132.0f : 112.0f, i == 1 ? 132.0f : 112.0f});

    gf::Image& goals = kit::AddPanel(root, "GoalsPanel", {0, 36}, {536, 268});
    gf::GameObject& panel = goals.gameObject();
    gf::Image& icon = ui::AddImage(panel, "GoalIcon", "UI/Magnifier", {-190, 90}, {64, 64});
    popup.goalImage = &icon;
    // This title and the score goal title after it take the same box, so only one of them can be
    // read at a time. The popup gets their objects rather than their text components, because
    // SetActive works on objects.
    popup.goalText = &ui::AddLabel(panel, "GoalsTitle", "GoalsK", {20, 90}, {340, 56}, kit::kInk).gameObject();
    popup.scoreGoalTitleText =
        &ui::AddLabel(panel, "ScoreGoalTitle", "ScoreGoalK", {20, 90}, {340, 56}, kit::kInk).gameObject();
    popup.scoreGoalAmountText = &ui::AddText(panel, "ScoreGoalAmount", "0", {0, -10}, {400, 90},
                                             {64, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    // The row stays empty here; the template handed over with it lets elements be made for the
    // goals of a given level.
    popup.goalGroup = &AddGoalRow(panel, {0, -24}, {500, 150});
    popup.goalTemplate = PopupGoalElementTemplate();

    // AddBubble writes through a reference to a raw pointer, so a local receives the text before
    // the popup's field does.
    gf::Text* bubbleText = nullptr;
    popup.dialog = &AddBubble(root, {0, -170}, {536, 124}, bubbleText);
    popup.dialogText = bubbleText;

    kit::AddActionButton(root, "PlayButton", "UI/ButtonGreen", {0, -304}, {320, 120}, "PlayK", &popup,
                         [&popup] { popup.OnPlayButtonPressed(); });
    gf::Image& hand = ui::AddImage(root, "Hand", "UI/Hand", {150, -350}, {110, 110});
    // The hand covers the lower right part of the play button: it reaches up to -350 + 55 = -295
    // while the button goes down to -304 - 60 = -364. As a raycast target it would catch presses
    // meant for the button.
    hand.raycastTarget = false;
    hand.transform().SetLocalRotation(20.0f);
    gf::Animator& bob = hand.gameObject().AddComponent<gf::Animator>();
    bob.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 0.9f), true);
    // The default state is found by name, so this string has to equal the one passed to AddState.
    bob.SetDefaultState("Pulse");
    popup.hand = &hand.gameObject();
}

// Stars, score and goals of an end popup; `stars` is false for the lose popup.
void BuildEndGameBody(gf::GameObject& root, EndGamePopup& popup, float scoreY, float goalsY) {
    // Both parts of the score hang on scoreY, with the title 44 above it and the number 12 below.
    // The win popup passes 60 and gets them at 104 and 48; the lose popup passes 50 and gets 94
    // and 38.
    ui::AddLabel(root, "ScoreTitle", "ScoreK", {0, scoreY + 44}, {300, 48}, kit::kInk);
    popup.scoreText = &ui::AddText(root, "Score", "0", {0, scoreY - 12}, {400, 70},
                                   {60, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    kit::AddPanel(root, "GoalsPanel", {0, goalsY}, {536, 172});
    // The row is a child of the root, not of the panel, so it repeats the panel's centre; moving
    // one without the other would pull the goals out of their panel.
    popup.goalGroup = &AddGoalRow(root, {0, goalsY}, {500, 150});
    popup.goalTemplate = PopupGoalElementTemplate();
}

// Shares its score and goals with the lose popup through BuildEndGameBody and adds the stars with
// their bursts, the coins row, the bubble and the buttons. The coins row, the bubble and the free
// spin button are all centred at y = -198, so they cover one another when shown together.
void BuildWinPopup(gf::GameObject& root) {
    const Vec2 size = kit::kFrameSize;
    kit::Frame(root, "LevelCompleteK", size);
    WinPopup& popup = root.AddComponent<WinPopup>();
    popup.levelText = &AddLevelLine(root, {0, 276});

    // The reverse of the start popup: the stars are built filled, and the popup holds the empty
    // picture for those that have to go dark.
    popup.disabledStarSprite = gf::Sprite("UI/StarEmpty");
    const float starX[] = {-150, 0, 150};
    const float starY[] = {178, 198, 178};
    gf::WeakRef<gf::Image>* stars[] = {&popup.star1, &popup.star2, &popup.star3};
    // The star, gold and white arrays are read with one index, so entry i of each has to belong to
    // the same star.
    gf::WeakRef<UiParticles>* gold[] = {&popup.star1Particles, &popup.star2Particles, &popup.star3Particles};
    gf::WeakRef<UiParticles>* white[] = {&popup.star1WhiteParticles, &popup.star2WhiteParticles,
                                         &popup.star3WhiteParticles};
    // The bursts of a star are created before its picture, which keeps them behind it; creating
    // the picture first would change that.
    for (int i = 0; i < 3; ++i) {
        const float side = i == 1 ? 148.0f : 124.0f;
        const std::string n = std::to_string(i + 1);
        // Behind each star its bursts: gold stars and white sparks.
        *gold[i] = &kit::AddParticles(root, "Star" + n + "Particles", {starX[i], starY[i]}, "Particles/Star", 9, 150);
        *white[i] = &kit::AddParticles(root, "Star" + n + "WhiteParticles", {starX[i], starY[i]}, "Particles/Spark",
                                       7, 110);
        *stars[i] = &ui::AddImage(root, "Star" + n, "UI/Star", {starX[i], starY[i]}, {side, side});
    }
    BuildEndGameBody(root, popup, 60, -80);

    gf::GameObject& coins = root.CreateChild("Coins");
    ui::Place(coins, {0, -198}, {520, 70});
    ui::AddImage(coins, "Coin", "UI/Coin", {-150, 0}, {64, 64});
    popup.coinsAmount = &ui::AddText(coins, "Amount", "0", {-50, 0}, {140, 60},
                                     {40, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    // The burst starts from the coin picture, at the same -150, 0 inside the coins row. It is a
    // child of that row, as the double button is, so hiding the row hides them too.
    popup.coinsParticles = &kit::AddParticles(coins, "CoinsParticles", {-150, 0}, "Particles/Coin", 10, 130);
    popup.coinsParticles->tint = kCoinGold;
    AnimatedButton& doubleButton = kit::AddActionButton(coins, "DoubleButton", "UI/Button", {130, 0}, {220, 82},
                                                        "DoubleK", &popup, [&popup] { popup.OpenWarn(); });
    popup.doubleButton = &doubleButton.gameObject();

    // The bubble's text again passes through a local, since AddBubble fills in a raw pointer.
    gf::Text* bubbleText = nullptr;
    popup.dialogue = &AddBubble(root, {0, -198}, {536, 116}, bubbleText);
    popup.dialogueText = bubbleText;

    // Two buttons 270 wide, centred at -150 and 150, leave 30 units between them: the left one
    // ends at -15 and the right one starts at 15.
    AnimatedButton& replay = kit::AddActionButton(root, "ReplayButton", "UI/Button", {-150, -310}, {270, 104},
                                                  "ReplayK", &popup, [&popup] { popup.OnReplayButtonPressed(); });
    AnimatedButton& next = kit::AddActionButton(root, "NextButton", "UI/ButtonGreen", {150, -310}, {270, 104},
                                                "ContinueK", &popup, [&popup] { popup.OnNextScene(); });
    SameSizeLabels(root, {&replay, &next});
    // The transition sits on the button's object, while the press goes to OnNextScene; the popup
    // keeps the reference so that its handler can start the scene change. The name of the map
    // scene is read when the builder runs, not at the press.
    popup.nextSceneTransition = &AddTransition(next.gameObject(), popups::MapSceneName());
    AnimatedButton& spin = kit::AddActionButton(root, "FreeSpinButton", "UI/ButtonGreen", {0, -198}, {300, 90},
                                                "FreeSpinK", &popup, [&popup] { popup.OnFreeSpin(); });
    // Unlike the transition of the next button, this one is not stored in the popup and has to be
    // found through the button's object.
    AddTransition(spin.gameObject(), "Roulette");
    popup.freeSpinButton = &spin.gameObject();
}

// The same body as the win popup, with a broken heart where that one has its stars. The score and
// the goals sit 10 and 30 lower.
void BuildLosePopup(gf::GameObject& root) {
    const Vec2 size = kit::kFrameSize;
    kit::Frame(root, "LevelFailedK", size);
    LosePopup& popup = root.AddComponent<LosePopup>();
    popup.levelText = &AddLevelLine(root, {0, 276});
    ui::AddImage(root, "BrokenHeart", "UI/HeartEmpty", {0, 178}, {140, 140});
    BuildEndGameBody(root, popup, 50, -110);
    AnimatedButton& replay = kit::AddActionButton(root, "ReplayButton", "UI/ButtonGreen", {-150, -300}, {270, 104},
                                                  "ReplayK", &popup, [&popup] { popup.OnReplayButtonPressed(); });
    // Created without a handler, because its handler needs the transition and the transition needs
    // the button's object to exist first. The listener is added below once both are there.
    AnimatedButton& map = kit::AddActionButton(root, "MapButton", "UI/Button", {150, -300}, {270, 104}, "MapK",
                                               &popup, {});
    SameSizeLabels(root, {&replay, &map});
    SceneTransition& toMap = AddTransition(map.gameObject(), popups::MapSceneName());
    // The transition is a component of its own and may be gone by the time of the click, so the
    // listener holds it weakly and skips the scene change if it is.
    gf::WeakRef<SceneTransition> mapRef(toMap);
    map.onClick.AddListener(&popup, [&popup, mapRef] {
        // The ad is asked for before the scene change begins, while the popup and its scene are
        // still there.
        popup.ShowLoseAds();
        if (SceneTransition* t = mapRef.Get()) t->PerformTransition();
    });
}

// Builds the offer for both kinds of limit, moves and time, in one tree. SetGameScene later hides
// the group that doesn't fit the level and changes the texts.
void BuildNoMovesOrTimePopup(gf::GameObject& root) {
    const Vec2 size = kit::kFrameSize;
    gf::Text& title = kit::Frame(root, "Outofmoves", size);
    NoMovesOrTimePopup& popup = root.AddComponent<NoMovesOrTimePopup>();
    // The frame's title is kept because its key depends on the limit: it starts as "Outofmoves"
    // and becomes "Outoftime" in a timed level.
    popup.title1Text = &title;
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnExitButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, {0, 270});

    gf::GameObject& moves = root.CreateChild("MovesGroup");
    ui::Place(moves, {0, 120}, {400, 180});
    gf::Image& badge = ui::AddImage(moves, "Badge", "UI/ButtonRound", {0, 0}, {176, 176});
    badge.raycastTarget = false;
    popup.numExtraMovesText = &ui::AddText(badge.gameObject(), "Extra", "+5", {0, 4}, {150, 100},
                                           {70, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.movesGroup = &moves;

    // Takes the same box as the moves group. Both are built visible, so the popup depends on
    // SetGameScene to hide one of them.
    gf::GameObject& time = root.CreateChild("TimeGroup");
    ui::Place(time, {0, 120}, {400, 180});
    ui::AddImage(time, "Hourglass", "UI/TimeBooster1", {-80, 0}, {150, 150});
    popup.title2Text = &ui::AddText(time, "Seconds", "15", {60, 14}, {150, 100},
                                    {76, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    ui::AddLabel(time, "SecondsLabel", "TimeK", {60, -52}, {160, 40}, kit::kBody);
    popup.timeGroup = &time;

    gf::Text& description = ui::AddText(root, "Description", "", {0, -18}, {520, 100}, kit::kBody);
    description.gameObject().AddComponent<UIlocalizedText>();
    popup.title3Text = &description;

    // The label is left empty because the coin picture and the cost take its place. The coin spans
    // -101 to -39 and the cost box -45 to 125, so a wider coin would run into the number.
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", {0, -136}, {360, 110}, {},
                                               &popup, [&popup] { popup.OnPlayButtonPressed(); });
    ui::AddImage(buy.gameObject(), "Coin", "UI/Coin", {-70, 4}, {62, 62});
    popup.costText = &ui::AddText(buy.gameObject(), "Cost", "0", {40, 4}, {170, 70}, kit::kButtonLabel);
    popup.buyButton = &buy;
    // The burst is centred on the buy button but belongs to the root, so disabling or hiding the
    // button doesn't take the coins with it.
    popup.coinParticles = &kit::AddParticles(root, "CoinParticles", {0, -136}, "Particles/Coin", 12, 170);
    popup.coinParticles->tint = kCoinGold;

    AnimatedButton& ad = kit::AddActionButton(root, "AdsButton", "UI/Button", {0, -242}, {360, 96}, "WatchAdK",
                                              &popup, [&popup] { popup.OpenWarn(); });
    ui::AddImage(ad.gameObject(), "Ads", "Shop/Ads", {-130, 4}, {66, 66});
    // The field is called doubleButton, but here it holds the ad button, which the popup's Start
    // shows or hides.
    popup.doubleButton = &ad.gameObject();

    // Uses the same handler as the close button in the corner, so both ways out give up the level.
    kit::AddActionButton(root, "ExitButton", "UI/ButtonRed", {0, -336}, {260, 84}, "GiveUpK", &popup,
                         [&popup] { popup.OnExitButtonPressed(); });
}

void BuildInGameSettingsPopup(gf::GameObject& root) {
    const Vec2 size{640, 620};
    kit::Frame(root, "PauseK", size);
    InGameSettingsPopup& popup = root.AddComponent<InGameSettingsPopup>();

    // Builds one switch: a panel, a button with the "on" picture, and a swapper that knows both
    // pictures. It captures by reference and is used only while the builder runs; the handler it
    // is given is moved into the button and must not refer to the builder's locals, apart from the
    // component behind popup.
    auto toggle = [&](const std::string& name, const std::string& on, const std::string& off, float x,
                      const std::string& labelKey, std::function<void()> action) {
        // Panels 170 wide at -190, 0 and 190 stand 20 apart, so a wider panel needs new x values
        // in the three calls below.
        gf::Image& back = kit::AddPanel(root, name + "Panel", {x, 70}, {170, 204});
        AnimatedButton& button = kit::AddActionButton(back.gameObject(), name, on, {0, 20}, {120, 120}, {}, &popup,
                                                      std::move(action));
        SpriteSwapper& swapper = button.gameObject().AddComponent<SpriteSwapper>();
        swapper.enabledSprite = gf::Sprite(on);
        swapper.disabledSprite = gf::Sprite(off);
        // One size for the three labels; a long one wraps onto a second line instead of shrinking.
        UIlocalizedText& label = ui::AddLabel(back.gameObject(), "Label", labelKey, {0, -68}, {160, 60}, kit::kBody);
        // Dereferenced without a check: this relies on AddLabel putting the gf::Text on the same
        // object as the localised text it returns.
        gf::Text& text = *label.gameObject().GetComponent<gf::Text>();
        text.bestFit = false;
        text.fontSize = 24;
        return &swapper;
    };
    // The returned swapper is the popup's handle on the switch, through which it can change the
    // picture between on and off.
    popup.soundButton = toggle("SoundButton", "UI/SoundOn", "UI/SoundOff", -190, "SoundK",
                               [&popup] { popup.OnSoundButtonPressed(); });
    popup.musicButton = toggle("MusicButton", "UI/MusicOn", "UI/MusicOff", 0, "MusicK",
                               [&popup] { popup.OnMusicButtonPressed(); });
    popup.motionButton = toggle("MotionButton", "UI/MotionOn", "UI/MotionOff", 190, "ReduceMotionK",
                                [&popup] { popup.OnMotionButtonPressed(); });
    kit::AddActionButton(root, "ContinueButton", "UI/ButtonGreen", {0, -96}, {330, 110}, "ContinueK", &popup,
                         [&popup] { popup.OnContinueGamePressed(); });
    kit::AddActionButton(root, "ExitButton", "UI/ButtonRed", {0, -206}, {300, 100}, "ExitK", &popup,
                         [&popup] { popup.OnExitButtonPressed(); });
}

void BuildBoosterAwardPopup(gf::GameObject& root) {
    const Vec2 size{640, 440};
    // A short word on the ribbon; the sentence, wrapped, under it.
    kit::Frame(root, "BoosterAwardTitleK", size);
    // The component gets no references, since the message and the pictures are the same each time
    // the popup is built.
    root.AddComponent<BoosterAwardPopup>();
    UIlocalizedText& message = ui::AddLabel(root, "Message", "BoosterAwardK", {0, 16}, {560, 100}, kit::kInk);
    // Best fit would shrink a long sentence to the box; with it off the text keeps its size. The
    // lookup relies on the text being on the label's object.
    message.gameObject().GetComponent<gf::Text>()->bestFit = false;
    // Four pictures 90 wide in steps of 120: the centres fall at -180, -60, 60 and 180, with gaps
    // of 30. A fifth would need a new start value to keep the row centred, and the loop's bound
    // has to match the list.
    const char* pictures[] = {"Game/HorizontalBomb", "Game/VerticalBomb", "Game/Dynamite", "Game/ColorBomb"};
    for (int i = 0; i < 4; ++i)
        ui::AddImage(root, "Booster" + std::to_string(i + 1), pictures[i], {-180.0f + 120.0f * i, -104}, {90, 90});
}

// The title and the text are both stored in the popup, so the same tree can carry a different
// warning for each use. The action button calls InitAction, which leaves the choice of what
// happens to the popup.
void BuildAdsWarningPopup(gf::GameObject& root) {
    const Vec2 size{640, 640};
    gf::Text& title = kit::Frame(root, "adsWarnTitle", size);
    AdsWarningPopup& popup = root.AddComponent<AdsWarningPopup>();
    popup.warnTitle = &title;
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddImage(root, "Ads", "Shop/Ads", {0, 140}, {150, 150});
    gf::Text& text = ui::AddText(root, "Text", "", {0, -30}, {520, 160}, kit::kBody);
    text.gameObject().AddComponent<UIlocalizedText>();
    popup.warnText = &text;
    kit::AddActionButton(root, "ActionButton", "UI/ButtonGreen", {0, -200}, {330, 110}, "WatchAdK", &popup,
                         [&popup] { popup.InitAction(); });
}

// One tree serves all the boosters: name, picture, amount, description and cost are stored as
// references, to be filled in for the booster on sale.
void BuildBuyBoostersPopup(gf::GameObject& root) {
    const Vec2 size{640, 780};
    kit::Frame(root, "BoostersK", size);
    BuyBoostersPopup& popup = root.AddComponent<BuyBoostersPopup>();
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, {0, 256});

    // The sprites for all seven boosters are set here, so the popup can pick one without knowing
    // the resource paths. A new booster needs a field and a line here.
    popup.horizontalBombSprite = gf::Sprite("Game/HorizontalBomb");
    popup.verticalBombSprite = gf::Sprite("Game/VerticalBomb");
    popup.dynamiteSprite = gf::Sprite("Game/Dynamite");
    popup.colorBombSprite = gf::Sprite("Game/ColorBomb");
    popup.timeBooster1Sprite = gf::Sprite("UI/TimeBooster1");
    popup.timeBooster5Sprite = gf::Sprite("UI/TimeBooster5");
    popup.timeBooster10Sprite = gf::Sprite("UI/TimeBooster10");

    gf::Text& name = ui::AddText(root, "Name", "", {0, 180}, {500, 56},
                                 {40, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    name.gameObject().AddComponent<UIlocalizedText>();
    popup.boosterNameText = &name;
    // The stage goes in before the booster picture, which shares its centre at 0, 50 and is 150
    // wide on a stage of 264.
    kit::AddPanel(root, "Stage", {0, 50}, {264, 188}, true);
    popup.boosterImage = &ui::AddImage(root, "Booster", "Game/HorizontalBomb", {0, 50}, {150, 150});
    // The badge hangs over the lower right corner of the stage: the stage ends at x = 132 and y =
    // -44, the badge at x = 150 and y = -52.
    gf::Image& badge = ui::AddImage(root, "AmountBadge", "UI/ButtonRound", {112, -14}, {76, 76});
    badge.raycastTarget = false;
    popup.boosterAmountText = &ui::AddText(badge.gameObject(), "Amount", "1", {0, 2}, {64, 56},
                                           {34, ui::kCream, gf::TextAnchor::MiddleCenter, true});

    gf::Text& description = ui::AddText(root, "Description", "", {0, -112}, {520, 110}, kit::kBody);
    description.gameObject().AddComponent<UIlocalizedText>();
    popup.boosterDescriptionText = &description;

    // Laid out like the buy button of the no-moves offer: no label, a coin on the left and the
    // cost beside it, with the coin burst centred on the button but owned by the root.
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", {0, -250}, {360, 110}, {},
                                               &popup, [&popup] { popup.OnBuyButtonPressed(); });
    ui::AddImage(buy.gameObject(), "Coin", "UI/Coin", {-70, 4}, {62, 62});
    popup.boosterCostText = &ui::AddText(buy.gameObject(), "Cost", "0", {40, 4}, {170, 70}, kit::kButtonLabel);
    popup.coinParticles = &kit::AddParticles(root, "CoinParticles", {0, -250}, "Particles/Coin", 12, 170);
    popup.coinParticles->tint = kCoinGold;
}

// Takes a plain function pointer, so a builder can carry no state of its own; all it has to work
// with is the root it is given.
gf::Prefab Make(const char* name, void (*build)(gf::GameObject&)) { return gf::Prefab{name, build}; }

}  // namespace

// The string names the prefab, while the path it is looked up by comes from kPath at registration,
// so the two are set in separate places.
gf::Prefab StartGamePopupTemplate() { return Make("StartGamePopup", BuildStartGamePopup); }
gf::Prefab WinPopupTemplate() { return Make("WinPopup", BuildWinPopup); }
gf::Prefab LosePopupTemplate() { return Make("LosePopup", BuildLosePopup); }
gf::Prefab NoMovesOrTimePopupTemplate() { return Make("NoMovesOrTimePopup", BuildNoMovesOrTimePopup); }
gf::Prefab InGameSettingsPopupTemplate() { return Make("InGameSettingsPopup", BuildInGameSettingsPopup); }
gf::Prefab BoosterAwardPopupTemplate() { return Make("BoosterAwardPopup", BuildBoosterAwardPopup); }
gf::Prefab AdsWarningPopupTemplate() { return Make("AdsWarningPOpup", BuildAdsWarningPopup); }
gf::Prefab BuyBoostersPopupTemplate() { return Make("BuyBoostersPopup", BuildBuyBoostersPopup); }

// Unlike the popups, this template is not registered under a path; the builders pass it straight
// to the popups' goalTemplate fields.
gf::Prefab PopupGoalElementTemplate() {
    return gf::Prefab{"Goal", [](gf::GameObject& root) {
                          ui::Place(root, {0, 0}, {120, 140});
                          GoalUiElement& goal = root.AddComponent<GoalUiElement>();
                          gf::Image& picture = ui::AddImage(root, "Image", "Game/Block1", {0, 18}, {92, 92});
                          kit::AddBounce(picture.gameObject());
                          goal.image = &picture;
                          goal.amountText = &ui::AddText(root, "Amount", "0", {0, -48}, {110, 40}, kit::kInk);
                          // The tick and the cross lie over the amount, 4 units above its centre.
                          // The cross starts hidden but the tick doesn't, so GoalUiElement has to
                          // set which of the three is seen.
                          gf::Image& tick = ui::AddImage(root, "Tick", "UI/Tick", {0, -44}, {54, 54});
                          kit::AddBounce(tick.gameObject());
                          goal.tickImage = &tick.gameObject();
                          gf::Image& cross = ui::AddImage(root, "Cross", "UI/Cross", {0, -44}, {50, 50});
                          cross.gameObject().SetActive(false);
                          goal.crossImage = &cross.gameObject();
                      }};
}

// A popup can be found by its path only after this has run. A new popup needs its template
// function and a line here.
void RegisterLevelPopupTemplates(gf::PrefabRegistry& registry) {
    registry.Register(StartGamePopup::kPath, StartGamePopupTemplate());
    registry.Register(WinPopup::kPath, WinPopupTemplate());
    registry.Register(LosePopup::kPath, LosePopupTemplate());
    registry.Register(NoMovesOrTimePopup::kPath, NoMovesOrTimePopupTemplate());
    registry.Register(InGameSettingsPopup::kPath, InGameSettingsPopupTemplate());
    registry.Register(BoosterAwardPopup::kPath, BoosterAwardPopupTemplate());
    registry.Register(AdsWarningPopup::kPath, AdsWarningPopupTemplate());
    registry.Register(BuyBoostersPopup::kPath, BuyBoostersPopupTemplate());
}

}  // namespace glintfall
