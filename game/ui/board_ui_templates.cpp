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
#include "services/ui_base.h"

namespace glintfall::board_ui {

namespace {

constexpr gf::Color kBrass = gf::Color::Hex(0xffd27a);
constexpr gf::Color kCream = gf::Color::Hex(0xfff3dc);
constexpr gf::Color kInk = gf::Color::Hex(0x3b2014);

// A rectangle at `position` from an anchor point of the parent, with its pivot on the same point.
gf::RectTransform& Pin(gf::GameObject& object, gf::Vec2 anchor, gf::Vec2 position, gf::Vec2 size) {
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
    UIlocalizedText& label = ui::AddLabel(parent, name, key, position, size,
                                          ui::TextStyle{fontSize, color, gf::TextAnchor::MiddleCenter, true});
    return *label.gameObject().GetComponent<gf::Text>();
}

void AddBounce(gf::GameObject& object) {
    auto& animator = object.AddComponent<gf::Animator>();
    animator.AddState("Idle", {});
    animator.AddState("GoalAchieved", gf::AnimClips::Bounce(1.35f, 0.45f));
    animator.SetDefaultState("Idle");
}

}  // namespace

gf::Prefab GoalElementTemplate(bool large) {
    return gf::Prefab{"Goal", [large](gf::GameObject& root) {
                          const float s = large ? 1.7f : 1.0f;
                          gf::EnsureRectTransform(root).sizeDelta = {78.0f * s, 96.0f * s};
                          auto& element = root.AddComponent<GoalUiElement>();
                          element.image = &ui::AddImage(root, "Image", "Game/Block1", {0, 16.0f * s},
                                                        {62.0f * s, 62.0f * s});
                          element.image->raycastTarget = false;
                          AddBounce(element.image->gameObject());
                          // Cream on the dark top bar, ink on a popup's parchment.
                          element.amountText = &Label(root, "Amount", "0", {0, -32.0f * s}, {76.0f * s, 34.0f * s},
                                                      static_cast<int>(28 * s), large ? kInk : kCream);
                          AddBounce(element.amountText->gameObject());
                          gf::Image& tick = ui::AddImage(root, "Tick", "UI/Tick", {18.0f * s, -26.0f * s},
                                                         {42.0f * s, 42.0f * s});
                          tick.raycastTarget = false;
                          AddBounce(tick.gameObject());
                          element.tickImage = &tick.gameObject();
                          gf::Image& cross = ui::AddImage(root, "Cross", "UI/Cross", {18.0f * s, -26.0f * s},
                                                          {40.0f * s, 40.0f * s});
                          cross.raycastTarget = false;
                          cross.gameObject().SetActive(false);
                          element.crossImage = &cross.gameObject();
                          // A burst of stars when the goal is done.
                          UiParticles& burst = kit::AddParticles(root, "Burst", {0, 16.0f * s}, "Particles/Star",
                                                                 12, 70.0f * s);
                          burst.tint = kBrass;
                          element.starParticles = &burst.gameObject();
                      }};
}

gf::Prefab ScoreTextTemplate() {
    return gf::Prefab{"ScoreText", [](gf::GameObject& root) {
                          gf::EnsureRectTransform(root).sizeDelta = {240.0f, 64.0f};
                          auto& text = root.AddComponent<gf::Text>();
                          text.font = ui::kBoldFont;
                          text.fontSize = 46;
                          text.color = kBrass;
                          text.alignment = gf::TextAnchor::MiddleCenter;
                          text.raycastTarget = false;
                          text.wrapping = false;
                          root.AddComponent<ScoreText>();
                          root.AddComponent<AutoKillPooled>().time = 1.05f;
                      }};
}

GameUi& BuildTopBar(gf::GameObject& canvas) {
    gf::GameObject& bar = canvas.CreateChild("TopBar");
    gf::RectTransform& barRect = gf::EnsureRectTransform(bar);
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    barRect.anchoredPosition = {0.0f, 0.0f};
    barRect.sizeDelta = {0.0f, kTopBarHeight};
    auto& panel = bar.AddComponent<gf::Image>();
    panel.SetSprite("Game/TopBar");
    auto& gameUi = bar.AddComponent<GameUi>();

    // Three boxes between the corner rivets, above the brass trim: left the moves or seconds left,
    // in the middle the score, right the goals.
    gf::GameObject& limit = bar.CreateChild("Limit");
    Pin(limit, {0.0f, 0.5f}, {26.0f, 8.0f}, {150.0f, 150.0f});
    gameUi.limitTitleText = &LocalizedLabel(limit, "Title", "MovesK", {0, 50}, {146, 36}, 26, kBrass);
    gf::Image& warning = ui::AddImage(limit, "Warning", "UI/PanelDark", {0, -16}, {150, 104});
    warning.color = gf::Color::Hex(0xff3b2a);
    warning.preserveAspect = false;
    warning.raycastTarget = false;
    warning.gameObject().AddComponent<gf::CanvasGroup>();
    warning.gameObject().SetActive(false);
    gameUi.limitWarning = &warning.gameObject();
    gameUi.limitBox = {150.0f, 104.0f};
    gf::Text& limitText = Label(limit, "Value", "", {0, -16}, {300, 170}, 104, kCream);
    limitText.bestFit = false;
    limitText.wrapping = false;
    limitText.gameObject().transform().SetLocalScale(0.5f);
    limitText.gameObject().AddComponent<MovesTimeCounterAnimation>();
    gameUi.limitText = &limitText;
    gameUi.FitLimitText(LimitType::Moves);

    // Middle: the score and its bar with three stars.
    gf::GameObject& score = bar.CreateChild("Score");
    Pin(score, {0.5f, 0.5f}, {-39.0f, 8.0f}, {270.0f, 150.0f});
    LocalizedLabel(score, "Title", "ScoreK", {0, 50}, {200, 36}, 26, kBrass);
    gameUi.scoreText = &Label(score, "Value", "0", {0, 10}, {260, 48}, 40, kCream);
    gf::GameObject& progress = score.CreateChild("ProgressBar");
    ui::Place(progress, {0, -38}, {250, 40});
    auto& back = progress.AddComponent<gf::Image>();
    back.SetSprite("Game/ScoreBar");
    back.raycastTarget = false;
    auto& progressBar = progress.AddComponent<ProgressBar>();
    gf::Image& fill = ui::AddImage(progress, "Fill", "Game/ScoreBarFill", {0, 0}, {250, 40});
    fill.preserveAspect = false;
    fill.type = gf::Image::Type::Filled;
    fill.fillMethod = gf::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    ui::Stretch(fill.gameObject());
    progressBar.progressBarImage = &fill;
    ProgressStar* stars[3] = {};
    for (int k = 0; k < 3; ++k) {
        gf::GameObject& starObject = progress.CreateChild("Star" + std::to_string(k + 1));
        Pin(starObject, {0.0f, 0.5f}, {0, 0}, {42, 42});
        gf::EnsureRectTransform(starObject).pivot = {0.5f, 0.5f};
        auto& image = starObject.AddComponent<gf::Image>();
        image.raycastTarget = false;
        image.preserveAspect = true;
        auto& star = starObject.AddComponent<ProgressStar>();
        star.image = &image;
        star.onSprite = gf::Sprite("Game/StarOn");
        star.offSprite = gf::Sprite("Game/StarOff");
        image.SetSprite(star.offSprite);
        AddBounce(starObject);
        stars[k] = &star;
    }
    progressBar.star1Image = stars[0];
    progressBar.star2Image = stars[1];
    progressBar.star3Image = stars[2];
    progressBar.starSpacing = 46.0f;
    gameUi.progressBar = &progressBar;

    // Right: the goals, or the score to reach.
    gf::GameObject& goals = bar.CreateChild("Goals");
    Pin(goals, {1.0f, 0.5f}, {-26.0f, 8.0f}, {228.0f, 150.0f});
    gf::GameObject& headline = goals.CreateChild("GoalHeadline");
    ui::Place(headline, {0, 50}, {220, 36});
    LocalizedLabel(headline, "Text", "GoalsK", {0, 0}, {220, 36}, 24, kBrass);
    gameUi.goalHeadline = &headline;
    gf::GameObject& scoreHeadline = goals.CreateChild("ScoreGoalHeadline");
    ui::Place(scoreHeadline, {0, 0}, {220, 150});
    gf::Text& scoreTitle = LocalizedLabel(scoreHeadline, "Text", "ScoreGoalK", {0, 50}, {220, 36}, 24, kBrass);
    scoreTitle.wrapping = false;
    gameUi.scoreGoalAmountText = &Label(scoreHeadline, "Amount", "0", {0, -10}, {210, 64}, 44, kCream);
    scoreHeadline.SetActive(false);
    gameUi.scoreGoalHeadline = &scoreHeadline;
    gf::GameObject& group = goals.CreateChild("Group");
    ui::Place(group, {0, -14}, {228, 100});
    gameUi.goalsWidth = 228.0f;
    auto& layout = group.AddComponent<gf::HorizontalLayoutGroup>();
    layout.spacing = 4.0f;
    layout.childAlignment = gf::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto& goalUi = goals.AddComponent<GoalUi>();
    goalUi.group = &group;
    gameUi.goalUi = &goalUi;
    return gameUi;
}

std::array<BoosterButtonView*, 4> BuildBoosterBar(gf::GameObject& canvas) {
    gf::GameObject& bar = canvas.CreateChild("BoosterBar");
    gf::RectTransform& barRect = gf::EnsureRectTransform(bar);
    barRect.anchorMin = {0.0f, 0.0f};
    barRect.anchorMax = {1.0f, 0.0f};
    barRect.pivot = {0.5f, 0.0f};
    barRect.anchoredPosition = {0.0f, 0.0f};
    barRect.sizeDelta = {0.0f, kBottomBarHeight};
    static constexpr const char* kNames[] = {"HorizontalBomb", "VerticalBomb", "Dynamite", "ColorBomb"};
    std::array<BoosterButtonView*, 4> buttons{};
    for (int n = 0; n < 4; ++n) {
        const float x = -180.0f + 120.0f * static_cast<float>(n) + 40.0f;
        AnimatedButton& click =
            ui::AddButton(bar, std::string("Booster") + kNames[n], "UI/ButtonRound", {x, 4.0f}, {112.0f, 112.0f});
        gf::GameObject& object = click.gameObject();
        object.GetComponent<gf::Image>()->color = gf::Color::Hex(0x8a5a3a);
        gf::Image& icon = ui::AddImage(object, "Icon", std::string("Game/") + kNames[n], {0, 0}, {86, 86});
        icon.raycastTarget = false;
        auto& view = object.AddComponent<BoosterButtonView>();
        view.boosterType = static_cast<BoosterType>(n);
        gf::Image& badge = ui::AddImage(object, "Amount", "UI/ButtonRound", {38, 38}, {46, 46});
        badge.color = gf::Color::Hex(0x4fa85a);
        badge.raycastTarget = false;
        view.amountText = &Label(badge.gameObject(), "Text", "0", {0, 1}, {44, 40}, 26, kCream);
        view.amountGroup = &badge.gameObject();
        gf::Image& more = ui::AddImage(object, "More", "UI/Plus", {38, 38}, {46, 46});
        more.raycastTarget = false;
        view.moreGroup = &more.gameObject();
        more.gameObject().SetActive(false);
        AnimatedButton* button = &click;
        view.onPressed = [button] { button->Click(); };
        buttons[static_cast<std::size_t>(n)] = &view;
    }
    return buttons;
}

gf::GameObject& BuildSettingsButton(gf::GameObject& canvas) {
    AnimatedButton& button = ui::AddButton(canvas, "SettingsButton", "UI/Settings", {60.0f, 64.0f}, {84.0f, 84.0f});
    gf::GameObject& object = button.gameObject();
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 0.0f};
    return object;
}

gf::GameObject& BuildBoosterOverlay(gf::GameObject& canvas) {
    gf::GameObject& overlay = canvas.CreateChild("BoosterOverlay");
    ui::Stretch(overlay);
    auto& panelGroup = overlay.AddComponent<gf::CanvasGroup>();
    // Dark bands over the top bar and the booster bar; the board between them stays to be tapped.
    gf::GameObject& top = overlay.CreateChild("Top");
    gf::RectTransform& topRect = gf::EnsureRectTransform(top);
    topRect.anchorMin = {0.0f, 1.0f};
    topRect.anchorMax = {1.0f, 1.0f};
    topRect.pivot = {0.5f, 1.0f};
    topRect.sizeDelta = {0.0f, kTopBarHeight};
    top.AddComponent<gf::Image>().color = gf::Color(0.08f, 0.05f, 0.04f, 0.82f);
    gf::GameObject& bottom = overlay.CreateChild("Bottom");
    gf::RectTransform& bottomRect = gf::EnsureRectTransform(bottom);
    bottomRect.anchorMin = {0.0f, 0.0f};
    bottomRect.anchorMax = {1.0f, 0.0f};
    bottomRect.pivot = {0.5f, 0.0f};
    bottomRect.sizeDelta = {0.0f, kBottomBarHeight};
    bottom.AddComponent<gf::Image>().color = gf::Color(0.08f, 0.05f, 0.04f, 0.82f);
    gf::GameObject& hint = overlay.CreateChild("Hint");
    Pin(hint, {0.5f, 0.0f}, {0.0f, 44.0f}, {640.0f, 90.0f});
    auto& textGroup = hint.AddComponent<gf::CanvasGroup>();
    LocalizedLabel(hint, "Text", "PlaceBoosterK", {0, 0}, {640, 90}, 34, kBrass);
    auto& fade = overlay.AddComponent<BoosterOverlay>();
    fade.panelGroup = &panelGroup;
    fade.textGroup = &textGroup;
    return overlay;
}

}  // namespace glintfall::board_ui
