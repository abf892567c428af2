/*
 * Builds the board screen's interface in code: the top bar, the booster bar, the settings button,
 * the booster overlay, and templates for a goal and a floating score. Positions and sizes come
 * from one table, `kLayout`. Each builder creates child objects, adds their components and stores
 * pointers to them in a view component, which the rest of the game then works with. Objects that
 * are shown only in some situations are created here too and start inactive.
 */
#include "game/ui/board_ui_templates.h"

#include <string>

#include "core/animated_button.h"
#include "core/auto_kill_pooled.h"
#include "core/ui/popup_kit.h"
#include "core/ui/ui_particles.h"
#include "core/ui_factory.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/booster_overlay.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"
#include "game/ui/moves_time_counter_animation.h"
#include "game/ui/progress_bar.h"
#include "game/ui/score_text.h"
#include "core/ui/ui_base.h"

namespace glintfall::board_ui {

namespace {

constexpr gf::Color kBrass = gf::Color::Hex(0xffd27a);
constexpr gf::Color kCream = gf::Color::Hex(0xfff3dc);
constexpr gf::Color kInk = gf::Color::Hex(0x3b2014);

// A rectangle at `position` from an anchor point of the parent, with its pivot on the same point.
gf::RectTransform& Pin(gf::GameObject& object, gf::Vec2 anchor, gf::Vec2 position, gf::Vec2 size) {
    // Since the pivot equals the anchor, the offset runs from edge to edge: anchor {1, 0.5} with x
    // = -26 puts the right side 26 units inside the parent's right edge. An anchor of 0.5 measures
    // from middle to middle.
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

gf::Text& Label(gf::GameObject& parent, const std::string& name, const std::string& text, gf::Vec2 position,
                gf::Vec2 size, int fontSize, gf::Color color, bool bold = true) {
    return ui::AddText(parent, name, text, position, size,
                       ui::TextStyle{fontSize, color, gf::TextAnchor::MiddleCenter, bold});
}

gf::Text& LocalizedLabel(gf::GameObject& parent, const std::string& name, const std::string& key, gf::Vec2 position,
                         gf::Vec2 size, int fontSize, gf::Color color) {
    // `AddLabel` returns the localizing component, while callers need the `Text` to adjust it or
    // keep a pointer; both sit on the same object.
    UIlocalizedText& label = ui::AddLabel(parent, name, key, position, size,
                                          ui::TextStyle{fontSize, color, gf::TextAnchor::MiddleCenter, true});
    return *label.gameObject().GetComponent<gf::Text>();
}

// The board screen's bars, in canvas units; the heights of the two bars are kTopBarHeight and kBottomBarHeight.
constexpr struct {
    // One goal on the top bar; a popup's copy is `popupGoalScale` times as large.
    float popupGoalScale = 1.7f;
    // A popup's copy measures 78 × 1.7 = 132.6 by 96 × 1.7 = 163.2.
    gf::Vec2 goal{78, 96};
    kit::Box goalPicture{{0, 16}, {62, 62}};
    kit::Box goalAmount{{0, -32}, {76, 34}};
    int goalAmountFont = 28;
    // The tick and the cross share a centre at the lower right of the goal, over the end of the
    // amount.
    kit::Box goalTick{{18, -26}, {42, 42}};
    kit::Box goalCross{{18, -26}, {40, 40}};
    int goalBurst = 12;
    float goalBurstRadius = 70;
    // The floating score of a move.
    gf::Vec2 scoreText{240, 64};
    int scoreTextFont = 46;
    // The top bar: three boxes between the corner rivets, above the brass trim.
    int titleFont = 26;
    gf::Vec2 limitAt{26, 8};  // from the left edge
    gf::Vec2 limitSize{150, 150};
    kit::Box limitTitle{{0, 50}, {146, 36}};
    kit::Box limitWarning{{0, -16}, {150, 104}};
    gf::Color limitWarningColour = gf::Color::Hex(0xff3b2a);
    // The count is drawn at twice its size and scaled by half, so it stays sharp while it pulses.
    kit::Box limitValue{{0, -16}, {300, 170}};
    // At the scale below, the font shows at 104 × 0.5 = 52 and the text box at 150 by 85, which
    // fits inside the 150 by 104 warning box. Change the font, the box and the scale together.
    int limitValueFont = 104;
    float limitValueScale = 0.5f;
    gf::Vec2 scoreAt{-39, 8};  // from the middle
    gf::Vec2 scoreSize{270, 150};
    kit::Box scoreTitle{{0, 50}, {200, 36}};
    kit::Box scoreValue{{0, 10}, {260, 48}};
    int scoreValueFont = 40;
    // The score box is 150 high, so it reaches from -75 to 75; the bar spans -58 to -18 and stays
    // inside.
    kit::Box progress{{0, -38}, {250, 40}};
    gf::Vec2 progressStar{42, 42};
    float progressStarSpacing = 46;
    gf::Vec2 goalsAt{-26, 8};  // from the right edge
    gf::Vec2 goalsSize{228, 150};
    kit::Box goalsHeadline{{0, 50}, {220, 36}};
    int goalsHeadlineFont = 24;
    gf::Vec2 scoreGoalSize{220, 150};
    kit::Box scoreGoalAmount{{0, -10}, {210, 64}};
    int scoreGoalAmountFont = 44;
    kit::Box goalsGroup{{0, -14}, {228, 100}};
    float goalsSpacing = 4;
    // The booster bar: four round buttons.
    float boosterLeftX = -140, boosterStep = 120, boosterY = 4;
    // With a step of 120, buttons 112 wide leave gaps of 8.
    gf::Vec2 boosterButton{112, 112};
    gf::Color boosterColour = gf::Color::Hex(0x8a5a3a);
    gf::Vec2 boosterIcon{86, 86};
    // The badge reaches 38 + 23 = 61 from the button's middle, so it juts 5 units past the
    // button's edge at 56.
    kit::Box boosterBadge{{38, 38}, {46, 46}};  // the stock, or a plus when there is none
    gf::Color boosterBadgeColour = gf::Color::Hex(0x4fa85a);
    kit::Box boosterAmount{{0, 1}, {44, 40}};
    int boosterAmountFont = 26;
    kit::Box settingsButton{{60, 64}, {84, 84}};  // from the bottom-left corner
    gf::Color overlayShade{0.08f, 0.05f, 0.04f, 0.82f};
    gf::Vec2 overlayHintAt{0, 44};  // from the bottom middle
    gf::Vec2 overlayHint{640, 90};
    int overlayHintFont = 34;
} kLayout;

// Gives an object a resting state and a bounce. Code that starts the bounce has to use the state
// name "GoalAchieved", and the empty default state keeps the object still until then.
void AddBounce(gf::GameObject& object) {
    auto& animator = object.AddComponent<gf::Animator>();
    animator.AddState("Idle", {});
    animator.AddState("GoalAchieved", gf::AnimClips::Bounce(1.35f, 0.45f));
    animator.SetDefaultState("Idle");
}

}  // namespace

gf::Prefab GoalElementTemplate(bool large) {
    // `large` is captured by value because the prefab keeps the function and may run it after this
    // call has returned.
    return gf::Prefab{"Goal", [large](gf::GameObject& root) {
                          const auto& L = kLayout;
                          // Every offset and size below is multiplied by this, so both versions
                          // keep the same proportions. The cast of the font size drops the
                          // fraction: 28 × 1.7 = 47.6 becomes 47.
                          const float s = large ? L.popupGoalScale : 1.0f;
                          gf::EnsureRectTransform(root).sizeDelta = L.goal * s;
                          auto& element = root.AddComponent<GoalUiElement>();
                          element.image = &ui::AddImage(root, "Image", "Game/Block1", L.goalPicture.at * s,
                                                        L.goalPicture.size * s);
                          // Pictures that are only for show do not take pointer input, here and in
                          // the other builders.
                          element.image->raycastTarget = false;
                          AddBounce(element.image->gameObject());
                          // Cream on the dark top bar, ink on a popup's parchment.
                          element.amountText = &Label(root, "Amount", "0", L.goalAmount.at * s, L.goalAmount.size * s,
                                                      static_cast<int>(static_cast<float>(L.goalAmountFont) * s),
                                                      large ? kInk : kCream);
                          // Picture, amount and tick each get an animator of their own, so each
                          // can bounce by itself.
                          AddBounce(element.amountText->gameObject());
                          gf::Image& tick =
                              ui::AddImage(root, "Tick", "UI/Tick", L.goalTick.at * s, L.goalTick.size * s);
                          tick.raycastTarget = false;
                          AddBounce(tick.gameObject());
                          element.tickImage = &tick.gameObject();
                          gf::Image& cross =
                              ui::AddImage(root, "Cross", "UI/Cross", L.goalCross.at * s, L.goalCross.size * s);
                          cross.raycastTarget = false;
                          // Of the two marks only the cross is switched off here; the tick stays
                          // active until the element's user decides.
                          cross.gameObject().SetActive(false);
                          element.crossImage = &cross.gameObject();
                          // A burst of stars when the goal is done.
                          UiParticles& burst = kit::AddParticles(root, "Burst", L.goalPicture.at * s, "Particles/Star",
                                                                 L.goalBurst, L.goalBurstRadius * s);
                          // The burst is sized with the goal: radius 70 on the bar, 119 in a
                          // popup, with 12 stars in both.
                          burst.tint = kBrass;
                          element.starParticles = &burst.gameObject();
                      }};
}

gf::Prefab ScoreTextTemplate() {
    return gf::Prefab{"ScoreText", [](gf::GameObject& root) {
                          gf::EnsureRectTransform(root).sizeDelta = kLayout.scoreText;
                          auto& text = root.AddComponent<gf::Text>();
                          text.font = ui::kBoldFont;
                          text.fontSize = kLayout.scoreTextFont;
                          text.color = kBrass;
                          text.alignment = gf::TextAnchor::MiddleCenter;
                          text.raycastTarget = false;
                          // A long score stays on one line and runs past the box rather than
                          // breaking.
                          text.wrapping = false;
                          root.AddComponent<ScoreText>();
                          // The text is pooled, and this time limits how long it stays; a longer
                          // animation in `ScoreText` needs a longer time here as well.
                          root.AddComponent<AutoKillPooled>().time = 1.05f;
                      }};
}

namespace {

// Left: the moves or seconds left, with the box that glows when few are left.
void BuildLimitBox(gf::GameObject& bar, GameUi& gameUi) {
    const auto& L = kLayout;
    gf::GameObject& limit = bar.CreateChild("Limit");
    Pin(limit, {0.0f, 0.5f}, L.limitAt, L.limitSize);
    gameUi.limitTitleText =
        &LocalizedLabel(limit, "Title", "MovesK", L.limitTitle.at, L.limitTitle.size, L.titleFont, kBrass);
    // Created before the count, so the glow lies beneath it in the order of the children.
    gf::Image& warning = ui::AddImage(limit, "Warning", "UI/PanelDark", L.limitWarning.at, L.limitWarning.size);
    warning.color = L.limitWarningColour;
    // The panel has to fill the whole box, whatever the proportions of its picture.
    warning.preserveAspect = false;
    warning.raycastTarget = false;
    // The group allows the glow to be faded as a whole without touching its colour.
    warning.gameObject().AddComponent<gf::CanvasGroup>();
    warning.gameObject().SetActive(false);
    gameUi.limitWarning = &warning.gameObject();
    // This is the box as seen on screen, not the text's own rectangle, which is twice as large
    // before scaling.
    gameUi.limitBox = L.limitWarning.size;
    gf::Text& limitText =
        Label(limit, "Value", "", L.limitValue.at, L.limitValue.size, L.limitValueFont, kCream);
    limitText.bestFit = false;
    limitText.wrapping = false;
    // The resting scale is therefore 0.5 and not 1, and the counter animation added next sits on
    // this same object.
    limitText.gameObject().transform().SetLocalScale(L.limitValueScale);
    limitText.gameObject().AddComponent<MovesTimeCounterAnimation>();
    gameUi.limitText = &limitText;
    // Comes last because the text and the box must be set before the text is fitted. Moves match
    // the title's first key, "MovesK".
    gameUi.FitLimitText(LimitType::Moves);
}

// Middle: the score and its bar with three stars.
void BuildScoreBox(gf::GameObject& bar, GameUi& gameUi) {
    const auto& L = kLayout;
    gf::GameObject& score = bar.CreateChild("Score");
    Pin(score, {0.5f, 0.5f}, L.scoreAt, L.scoreSize);
    LocalizedLabel(score, "Title", "ScoreK", L.scoreTitle.at, L.scoreTitle.size, L.titleFont, kBrass);
    gameUi.scoreText = &Label(score, "Value", "0", L.scoreValue.at, L.scoreValue.size, L.scoreValueFont, kCream);
    gf::GameObject& progress = score.CreateChild("ProgressBar");
    ui::Place(progress, L.progress.at, L.progress.size);
    auto& back = progress.AddComponent<gf::Image>();
    back.SetSprite("Game/ScoreBar");
    back.raycastTarget = false;
    // The bar component sits on the background object; the fill and the stars are its children.
    auto& progressBar = progress.AddComponent<ProgressBar>();
    gf::Image& fill = ui::AddImage(progress, "Fill", "Game/ScoreBarFill", {0, 0}, L.progress.size);
    // The fill must cover the full bar, or a given fraction would not match the same fraction of
    // the bar's length.
    fill.preserveAspect = false;
    fill.type = gf::Image::Type::Filled;
    fill.fillMethod = gf::Image::FillMethod::Horizontal;
    // Starts empty; at 0.5 the fill would cover 125 of the 250 units, and the picture is cut off
    // rather than squeezed.
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    // From here the fill follows the size of its parent, replacing the fixed size given above.
    ui::Stretch(fill.gameObject());
    progressBar.progressBarImage = &fill;
    ProgressStar* stars[3] = {};
    for (int k = 0; k < 3; ++k) {
        gf::GameObject& starObject = progress.CreateChild("Star" + std::to_string(k + 1));
        Pin(starObject, {0.0f, 0.5f}, {0, 0}, L.progressStar);
        // `Pin` has put the pivot on the left edge; moving it to the middle makes a star's x the
        // position of its centre. All three start at x = 0, on the bar's left end.
        gf::EnsureRectTransform(starObject).pivot = {0.5f, 0.5f};
        auto& image = starObject.AddComponent<gf::Image>();
        image.raycastTarget = false;
        image.preserveAspect = true;
        auto& star = starObject.AddComponent<ProgressStar>();
        star.image = &image;
        star.onSprite = gf::Sprite("Game/StarOn");
        star.offSprite = gf::Sprite("Game/StarOff");
        // Stars begin unlit; both sprites are stored on the star so that it can be switched later.
        image.SetSprite(star.offSprite);
        AddBounce(starObject);
        stars[k] = &star;
    }
    // The stars are kept in order from the first to the third, which is also the order of their
    // object names.
    progressBar.star1Image = stars[0];
    progressBar.star2Image = stars[1];
    progressBar.star3Image = stars[2];
    // Stars 42 wide with centres 46 apart have 4 units between them.
    progressBar.starSpacing = L.progressStarSpacing;
    gameUi.progressBar = &progressBar;
}

// Right: the goals, or the score to reach.
void BuildGoalsBox(gf::GameObject& bar, GameUi& gameUi) {
    const auto& L = kLayout;
    gf::GameObject& goals = bar.CreateChild("Goals");
    Pin(goals, {1.0f, 0.5f}, L.goalsAt, L.goalsSize);
    gf::GameObject& headline = goals.CreateChild("GoalHeadline");
    // The headline object itself is moved up to y = 50 and its text sits at its middle, while
    // `ScoreGoalHeadline` fills the box and moves its text up by 50. Both titles therefore land in
    // the same place.
    ui::Place(headline, L.goalsHeadline.at, L.goalsHeadline.size);
    LocalizedLabel(headline, "Text", "GoalsK", {0, 0}, L.goalsHeadline.size, L.goalsHeadlineFont, kBrass);
    gameUi.goalHeadline = &headline;
    gf::GameObject& scoreHeadline = goals.CreateChild("ScoreGoalHeadline");
    ui::Place(scoreHeadline, {0, 0}, L.scoreGoalSize);
    gf::Text& scoreTitle = LocalizedLabel(scoreHeadline, "Text", "ScoreGoalK", L.goalsHeadline.at,
                                          L.goalsHeadline.size, L.goalsHeadlineFont, kBrass);
    scoreTitle.wrapping = false;
    gameUi.scoreGoalAmountText = &Label(scoreHeadline, "Amount", "0", L.scoreGoalAmount.at, L.scoreGoalAmount.size,
                                        L.scoreGoalAmountFont, kCream);
    // The goals view is the one shown at first; the score to reach shares its box and waits
    // hidden.
    scoreHeadline.SetActive(false);
    gameUi.scoreGoalHeadline = &scoreHeadline;
    gf::GameObject& group = goals.CreateChild("Group");
    ui::Place(group, L.goalsGroup.at, L.goalsGroup.size);
    // Two goals need 2 × 78 + 4 = 160 units and fit into the 228; three need 3 × 78 + 2 × 4 = 242
    // and do not, so whoever fills the group has to know this width.
    gameUi.goalsWidth = L.goalsGroup.size.x;
    auto& layout = group.AddComponent<gf::HorizontalLayoutGroup>();
    layout.spacing = L.goalsSpacing;
    layout.childAlignment = gf::TextAnchor::MiddleCenter;
    // Without forced expansion the goals are not spread over the spare width and stand together in
    // the middle.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto& goalUi = goals.AddComponent<GoalUi>();
    // `RecordPlayer` looks for goal elements among the children of this group, so goals must be
    // added under it to be found.
    goalUi.group = &group;
    gameUi.goalUi = &goalUi;
}

}  // namespace

// Creates the panel and its `GameUi`, then lets the three box builders fill in the pointers. The
// component is added first because each builder writes into it, and the returned reference is to
// the component on the new bar.
GameUi& BuildTopBar(gf::GameObject& canvas) {
    gf::GameObject& bar = canvas.CreateChild("TopBar");
    ui::PinToEdge(bar, ui::Edge::Top, kTopBarHeight);
    auto& panel = bar.AddComponent<gf::Image>();
    panel.SetSprite("Game/TopBar");
    auto& gameUi = bar.AddComponent<GameUi>();

    // Three boxes between the corner rivets, above the brass trim: left the moves or seconds left,
    // in the middle the score, right the goals.
    BuildLimitBox(bar, gameUi);
    BuildScoreBox(bar, gameUi);
    BuildGoalsBox(bar, gameUi);
    return gameUi;
}

std::array<BoosterButtonView*, 4> BuildBoosterBar(gf::GameObject& canvas) {
    const auto& L = kLayout;
    gf::GameObject& bar = canvas.CreateChild("BoosterBar");
    ui::PinToEdge(bar, ui::Edge::Bottom, kBottomBarHeight);
    // The position in this list is cast to `BoosterType` below, so the order must match the values
    // of that enum. The names also form the object names and the sprite paths: entry 2 gives
    // "BoosterDynamite" and "Game/Dynamite".
    static constexpr const char* kNames[] = {"HorizontalBomb", "VerticalBomb", "Dynamite", "ColorBomb"};
    std::array<BoosterButtonView*, 4> buttons{};
    for (int n = 0; n < 4; ++n) {
        // The centres come out at -140, -20, 100 and 220, a row shifted 40 units to the right of
        // the middle, away from the settings button in the left corner.
        const float x = L.boosterLeftX + L.boosterStep * static_cast<float>(n);
        AnimatedButton& click = ui::AddButton(bar, std::string("Booster") + kNames[n], "UI/ButtonRound",
                                              {x, L.boosterY}, L.boosterButton);
        gf::GameObject& object = click.gameObject();
        object.GetComponent<gf::Image>()->color = L.boosterColour;
        gf::Image& icon = ui::AddImage(object, "Icon", std::string("Game/") + kNames[n], {0, 0}, L.boosterIcon);
        icon.raycastTarget = false;
        auto& view = object.AddComponent<BoosterButtonView>();
        view.boosterType = static_cast<BoosterType>(n);
        // The stock badge and the plus take the same spot. The badge shows at first and the plus
        // is switched off, so exactly one of them is visible after building.
        gf::Image& badge =
            ui::AddImage(object, "Amount", "UI/ButtonRound", L.boosterBadge.at, L.boosterBadge.size);
        badge.color = L.boosterBadgeColour;
        badge.raycastTarget = false;
        // The text is a child of the badge and disappears with it when the badge is switched off.
        view.amountText = &Label(badge.gameObject(), "Text", "0", L.boosterAmount.at, L.boosterAmount.size,
                                 L.boosterAmountFont, kCream);
        view.amountGroup = &badge.gameObject();
        gf::Image& more = ui::AddImage(object, "More", "UI/Plus", L.boosterBadge.at, L.boosterBadge.size);
        more.raycastTarget = false;
        view.moreGroup = &more.gameObject();
        more.gameObject().SetActive(false);
        AnimatedButton* button = &click;
        // Passes a press reported by the view on to the button's own click. The pointer is copied
        // into the function, and the button sits on the same object as the view.
        view.onPressed = [button] { button->Click(); };
        // The index equals the booster's type value, so callers can look a button up by type.
        buttons[static_cast<std::size_t>(n)] = &view;
    }
    return buttons;
}

// Adds the button under the canvas and then ties it to the bottom-left corner.
gf::GameObject& BuildSettingsButton(gf::GameObject& canvas) {
    AnimatedButton& button = ui::AddButton(canvas, "SettingsButton", "UI/Settings", kLayout.settingsButton.at,
                                           kLayout.settingsButton.size);
    gf::GameObject& object = button.gameObject();
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    // Only the anchors change, so the position {60, 64} now counts from the corner. At 84 units
    // wide and a centred pivot the button covers x from 18 to 102.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 0.0f};
    return object;
}

gf::GameObject& BuildBoosterOverlay(gf::GameObject& canvas) {
    gf::GameObject& overlay = canvas.CreateChild("BoosterOverlay");
    // The overlay spans the canvas but has no image of its own, so the middle stays uncovered.
    ui::Stretch(overlay);
    // This group holds both bands and the hint, so fading it fades everything in the overlay.
    auto& panelGroup = overlay.AddComponent<gf::CanvasGroup>();
    // Dark bands over the top bar and the booster bar; the board between them stays to be tapped.
    gf::GameObject& top = overlay.CreateChild("Top");
    // The bands use the same height constants as the bars beneath them and so cover them exactly.
    ui::PinToEdge(top, ui::Edge::Top, kTopBarHeight);
    top.AddComponent<gf::Image>().color = kLayout.overlayShade;
    gf::GameObject& bottom = overlay.CreateChild("Bottom");
    ui::PinToEdge(bottom, ui::Edge::Bottom, kBottomBarHeight);
    bottom.AddComponent<gf::Image>().color = kLayout.overlayShade;
    gf::GameObject& hint = overlay.CreateChild("Hint");
    // The hint hangs from the bottom middle by its lower edge and covers 44 to 134 units above the
    // canvas's lower edge. It is created after the bottom band, so it lies on top of it.
    Pin(hint, {0.5f, 0.0f}, kLayout.overlayHintAt, kLayout.overlayHint);
    // A group of its own lets the hint's text fade separately from the bands.
    auto& textGroup = hint.AddComponent<gf::CanvasGroup>();
    LocalizedLabel(hint, "Text", "PlaceBoosterK", {0, 0}, kLayout.overlayHint, kLayout.overlayHintFont, kBrass);
    auto& fade = overlay.AddComponent<BoosterOverlay>();
    // The component needs both groups, so it is wired up once the whole overlay exists.
    fade.panelGroup = &panelGroup;
    fade.textGroup = &textGroup;
    return overlay;
}

}  // namespace glintfall::board_ui
