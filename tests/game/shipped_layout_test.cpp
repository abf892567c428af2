// Every shipped level, in every language the game ships: no text and no goal picture of the top bar,
// the goals popup or the end popups leaves its box. Laid out by the real engine with the real assets
// and fonts, and compared as drawn rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/glintfall_manager.h"
#include "core/animated_button.h"
#include "core/story_dialog.h"
#include "core/ui/button_label.h"
#include "core/ui_factory.h"
#include "daily_reward/daily_reward_module.h"
#include "home/settings_popup.h"
#include "home/shell_popups.h"
#include "map/map_module.h"
#include "tutorial/skip_tutorial_button.h"
#include "tutorial/tutorial_module.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "core/module.h"
#include "economy/economy_module.h"
#include "forge/forge_module.h"
#include "forge/market_popup.h"
#include "game/game_module.h"
#include "services/services_module.h"
#include "game/scenes/board_scene.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui_element.h"
#include "game/ui/moves_time_counter_animation.h"
#include "core/localization_manager.h"
#include "support/ui_env.h"

namespace glintfall::testing {
namespace {

namespace fs = std::filesystem;

// Used by both Inside and Overlap, so raising it loosens every containment check and every overlap
// check at once.
constexpr float kSlack = 2.0f;  // pixels of glyph overhang and rounding

// Each edge may stick out by kSlack: with an outer box from x = 100 to 150, an inner one from 98
// to 152 still passes and one that starts at 97 does not.
bool Inside(const gf::Rect& inner, const gf::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The width and height of the shared area, negative when the two lie apart. Both must exceed
// kSlack, so rectangles that share a strip 50 wide and 1.5 high do not count as overlapping.
bool Overlap(const gf::Rect& a, const gf::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string Describe(const gf::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return out.str();
}

// Puts each parent's name in front while walking up, so the result reads from the root down, as in
// "Canvas/Popup/Label".
std::string PathOf(const gf::GameObject& object) {
    std::string path = object.Name();
    for (const gf::GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// The checks compare this with screen rectangles, so it has to match the screen size the scene is
// laid out at.
const gf::Rect kScreen{0, 0, 720, 1280};

// The walk starts at the object itself, so an object counts as lying under itself. Objects are
// compared by address, not by name.
bool IsUnder(const gf::GameObject& object, const gf::GameObject& ancestor) {
    for (const gf::GameObject* p = &object; p != nullptr; p = p->Parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

// One running game in one language, shared by all the levels a test opens. Open loads a level, the
// caller moves time on through env, and Check measures what is then on screen. Faults are
// collected in failures instead of being asserted on the spot, so a single run lists them all.
class ShippedLayout {
public:
    // The order matters: services, popups and modules are in place before the manager is
    // instantiated, and the manager exists before any scene is loaded.
    explicit ShippedLayout(const std::string& lang, std::vector<Module> extraModules = {}) {
        gf::AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
        gf::Log::SetStderrLevel(gf::LogLevel::Error);
        gf::Renderer::Options options;
        options.headless = true;
        std::string error;
        env.engine().AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer).Init(options, &error);
        env.engine().AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
        RegisterShellPopups(env.prefabs());
        std::vector<Module> modules{ServicesModule(), EconomyModule(), GameModule()};
        // Extra modules go after the three common ones. The vector was taken by value, so its
        // entries can be moved out.
        for (Module& extra : extraModules) modules.push_back(std::move(extra));
        InstallModules(env.engine(), modules);
        // The language is stored before the manager comes to life, and is set again directly once
        // a frame has run, so the first scene already opens in it.
        env.prefs().SetString(LocalizationManager::kLanguageKey, lang);
        env.prefs().SetInt("tutorialBlockBlockskeyxx", 1);
        gf::Instantiate(GlintfallManager::Template());
        env.Frame();
        LocalizationManager::Instance().ChangeLanguage(lang);
    }
    // The log level is static and outlives this object, so it is put back for tests that run later
    // in the same process.
    ~ShippedLayout() { gf::Log::SetStderrLevel(gf::LogLevel::Info); }

    GameScene& Open(int level) {
        // Seeding with the level number gives a level the same random choices on each run,
        // whatever levels were opened before it.
        gf::Random::Default().Seed(static_cast<uint32_t>(level));
        // The level to open is passed through the manager, not as an argument, so it must be set
        // before the scene loads.
        GlintfallManager::instance->lastSelectedLevel = level;
        env.world().LoadSceneNow("GameScene");
        env.Frame();
        return *env.world().FindObjectOfType<GameScene>();
    }

    // Every drawn text under `root` stays in its own rectangle and in `box`; every goal picture
    // stays in `box` and clear of the drawn texts that are not its own.
    void Check(const std::string& where, gf::GameObject& root, const gf::Rect& box) {
        // The texts are handled first because the goal pictures further down are compared with the
        // list of drawn ones.
        std::vector<gf::Text*> texts;
        root.GetComponentsInChildren(texts);
        std::vector<std::pair<gf::Text*, gf::Rect>> drawn;
        for (gf::Text* text : texts) {
            // Texts that are inactive, empty or fully transparent show nothing and cannot look
            // wrong, so they are left out of both passes.
            if (!text->gameObject().ActiveInHierarchy() || text->text().empty() || text->color.a <= 0.0f) continue;
            const gf::Rect bounds = text->DrawnScreenBounds();
            if (bounds.w <= 0 || bounds.h <= 0) continue;
            drawn.emplace_back(text, bounds);
            // The two tests catch different faults: a text can fit its own rectangle while that
            // rectangle itself sticks out of the box.
            const gf::Rect own = text->rectTransform().ScreenRect();
            if (!Inside(bounds, own)) {
                Fail(where, "\"" + text->text() + "\" " + Describe(bounds) + " leaves its rectangle " + Describe(own) +
                                " at " + PathOf(text->gameObject()));
            }
            if (!Inside(bounds, box)) {
                Fail(where, "\"" + text->text() + "\" " + Describe(bounds) + " leaves its box " + Describe(box) +
                                " at " + PathOf(text->gameObject()));
            }
        }
        std::vector<GoalUiElement*> goals;
        root.GetComponentsInChildren(goals);
        for (GoalUiElement* goal : goals) {
            if (goal->image == nullptr || !goal->image->gameObject().ActiveInHierarchy()) continue;
            const gf::Rect icon = goal->image->rectTransform().ScreenRect();
            if (!Inside(icon, box)) {
                Fail(where, "a goal picture " + Describe(icon) + " leaves its box " + Describe(box));
            }
            for (const auto& [text, bounds] : drawn) {
                // A goal's own texts may lie over its picture; only texts from elsewhere must keep
                // clear of it.
                if (IsUnder(text->gameObject(), goal->gameObject())) continue;
                if (Overlap(icon, bounds)) {
                    Fail(where, "a goal picture " + Describe(icon) + " covers \"" + text->text() + "\" " +
                                    Describe(bounds));
                }
            }
        }
    }

    void Fail(const std::string& where, const std::string& what) { failures.push_back(where + ": " + what); }

    UiEnv env;
    std::vector<std::string> failures;
};

// The level numbers come from the file names, so "12.json" gives 12. A .json file whose name does
// not start with a number makes stoi throw.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(GLINTFALL_SOURCE_ASSETS) / "Levels")) {
        if (entry.path().extension() == ".json") levels.push_back(std::stoi(entry.path().stem().string()));
    }
    // Directory order is unspecified. Sorting the numbers keeps the report in a stable order, with
    // 9 before 10.
    std::sort(levels.begin(), levels.end());
    return levels;
}

gf::GameObject* Child(gf::GameObject& root, const std::string& path) { return root.FindChild(path); }

// Layout faults of every shipped level in one language; empty when there are none.
std::vector<std::string> LayoutFaults(const std::string& lang) {
    constexpr double kStep = 1.0 / 15.0;  // tweens run on time, so coarse frames reach the same layout
    const std::vector<int> levels = ShippedLevels();
    ShippedLayout layout(lang);
    // An empty list would skip the loop and look like a pass, so it is recorded as a fault.
    if (levels.empty()) layout.Fail(lang, "no shipped levels");
    for (const int id : levels) {
        const std::string name = "level " + std::to_string(id) + " (" + lang + ")";
        GameScene& board = layout.Open(id);
        if (!board.HasLevel()) {
            layout.Fail(name, "the board did not load");
            // The later steps need a loaded board, so this level is given up and the next one is
            // still checked.
            continue;
        }
        // Lets the goals popup finish opening before it is measured: 0.8 at a step of 1/15 is
        // twelve frames.
        layout.env.Run(0.8, kStep);
        if (gf::GameObject* goals = board.TopPopup()) {
            layout.Check(name + ", goals popup", *goals, gf::EnsureRectTransform(*goals).ScreenRect());
        } else {
            layout.Fail(name, "no goals popup");
        }
        // Closing the goals popup starts play at once.
        board.CloseCurrentPopup();
        layout.env.Run(0.7, kStep);
        // Looked up anew for every level, because Open loads the scene again.
        gf::GameObject* bar = layout.env.world().FindAny("TopBar");
        if (bar == nullptr) {
            layout.Fail(name, "no top bar");
            continue;
        }
        // Each part of the bar is its own box; the bar itself is the screen's top band.
        for (const char* part : {"Limit", "Score", "Goals"}) {
            if (gf::GameObject* box = Child(*bar, part)) {
                layout.Check(name + ", top bar " + part, *box, gf::EnsureRectTransform(*box).ScreenRect());
            }
        }
        // This pass sees all parts together, so a goal picture that covers the score or the limit
        // is found here. The passes above look only inside one part at a time.
        layout.Check(name + ", top bar", *bar, kScreen);
        // The low-limit pulse at its largest, with the widest count it can show.
        if (board.gameUi() != nullptr && board.gameUi()->limitText != nullptr) {
            gf::Text& limit = *board.gameUi()->limitText;
            // Time levels show a clock and moves levels a bare number, and each kind has its own
            // largest scale, so both the text and the scale depend on it.
            const bool time = board.level().limitType == LimitType::Time;
            limit.SetText(time ? "00:05" : "5");
            limit.gameObject().transform().SetLocalScale(time ? MovesTimeCounterAnimation::kLargestTimeScale
                                                               : MovesTimeCounterAnimation::kLargestMovesScale);
            // One frame runs so that the new text and scale are laid out before they are measured.
            layout.env.Frame();
            if (gf::GameObject* box = Child(*bar, "Limit")) {
                layout.Check(name + ", low limit pulse", *box, gf::EnsureRectTransform(*box).ScreenRect());
            }
        }

        board.OpenWinPopup();
        layout.env.Run(2.4, kStep);
        if (gf::GameObject* win = board.TopPopup()) {
            layout.Check(name + ", win popup", *win, gf::EnsureRectTransform(*win).ScreenRect());
        } else {
            layout.Fail(name, "no win popup");
        }
        // The win popup is closed first; otherwise TopPopup could return it when the lose popup
        // fails to open, and the wrong popup would be checked.
        board.CloseCurrentPopup();
        board.OpenLosePopup();
        layout.env.Run(1.2, kStep);
        if (gf::GameObject* lose = board.TopPopup()) {
            layout.Check(name + ", lose popup", *lose, gf::EnsureRectTransform(*lose).ScreenRect());
        } else {
            layout.Fail(name, "no lose popup");
        }
    }
    return layout.failures;
}

// Two faults give "2 layout faults:" followed by one indented line for each.
std::string Listed(const std::vector<std::string>& failures) {
    std::string all = std::to_string(failures.size()) + " layout faults:";
    for (const std::string& failure : failures) all += "\n  " + failure;
    return all;
}

// The market over the board, in one language: every text stays in its box, and each booster's name
// stays inside its button and clear of its picture.
std::vector<std::string> MarketFaults(const std::string& lang) {
    ShippedLayout layout(lang, {ForgeModule()});
    GameScene& board = layout.Open(1);
    // The goals popup is closed first, so that the market is opened over the bare board.
    board.CloseCurrentPopup();
    layout.env.Run(0.5, 1.0 / 15.0);
    board.OpenPopup(MarketPopup::kPath);
    layout.env.Run(1.2, 1.0 / 15.0);
    gf::GameObject* market = board.TopPopup();
    // Checking the component as well as the pointer keeps some other popup on top from being
    // measured as the market.
    if (market == nullptr || market->GetComponent<MarketPopup>() == nullptr) {
        layout.Fail(lang, "no market popup");
        return layout.failures;
    }
    const std::string where = "market (" + lang + ")";
    layout.Check(where, *market, gf::EnsureRectTransform(*market).ScreenRect());
    int items = 0;
    for (size_t i = 0; i < market->ChildCount(); ++i) {
        gf::GameObject& button = market->Child(i);
        gf::GameObject* icon = button.FindChild("Icon");
        gf::GameObject* name = button.FindChild("Name");
        // Children without a picture and a name text are not items on sale. They are passed over
        // here and not counted.
        if (icon == nullptr || name == nullptr || name->GetComponent<gf::Text>() == nullptr) continue;
        ++items;
        const gf::Text& text = *name->GetComponent<gf::Text>();
        const gf::Rect drawn = text.DrawnScreenBounds();
        if (!Inside(drawn, gf::EnsureRectTransform(button).ScreenRect())) {
            layout.Fail(where, "\"" + text.text() + "\" " + Describe(drawn) + " leaves its button at " + PathOf(button));
        }
        if (Overlap(drawn, gf::EnsureRectTransform(*icon).ScreenRect())) {
            layout.Fail(where, "\"" + text.text() + "\" " + Describe(drawn) + " covers its picture at " + PathOf(button));
        }
        // A name that touches its card's edge reads as cut off: keep a margin.
        gf::Rect card = gf::EnsureRectTransform(button).ScreenRect();
        // The margin is 6 in the button's own units, turned into screen pixels by the ratio of
        // drawn width to own width. A button 200 units wide drawn 100 pixels wide gets a margin of
        // 3.
        const float margin = 6.0f * card.w / gf::EnsureRectTransform(button).Size().x;
        card = {card.x + margin, card.y + margin, card.w - 2 * margin, card.h - 2 * margin};
        // Inside still grants its slack of 2, so a margin of 6 pixels really keeps the name at
        // least 4 pixels from the edge.
        if (!Inside(drawn, card)) {
            layout.Fail(where, "\"" + text.text() + "\" " + Describe(drawn) + " touches the edge of " + PathOf(button));
        }
        // Each step passes a null on, so a missing price, a missing amount and an amount without
        // text all end in the one failure below, as does a price of "0".
        gf::GameObject* price = button.FindChild("Price");
        const gf::GameObject* amount = price ? price->FindChild("Amount") : nullptr;
        const gf::Text* coins = amount ? amount->GetComponent<gf::Text>() : nullptr;
        if (!coins || coins->text().empty() || coins->text() == "0") {
            layout.Fail(where, "no price on " + PathOf(button));
        }
    }
    // Guards the loop above: if the children were renamed, every button would be skipped and no
    // fault found, but the count would then be 0.
    if (items != 7) layout.Fail(where, std::to_string(items) + " boosters on sale, not 7");
    return layout.failures;
}

TEST(ShippedLayout, MarketNamesStayInTheirButtonsClearOfTheirPictures) {
    for (const char* lang : {"en", "ru"}) {
        const auto failures = MarketFaults(lang);
        EXPECT_TRUE(failures.empty()) << Listed(failures);
    }
}

// Every button of every popup template, in one language: its label on one line, inside its box and
// at no less than kButtonLabelLeast percent of its size (a squeezed label reads as a fault).
std::vector<std::string> ButtonLabelFaults(const std::string& lang) {
    ShippedLayout layout(lang, {ForgeModule(), MapModule(), DailyRewardModule(), TutorialModule()});
    // The settings popup is registered by hand, before the paths are listed, so that the loop
    // below visits it too.
    layout.env.prefabs().Register(SettingsPopup::kPath, SettingsPopup::Template());
    GameScene& board = layout.Open(1);
    board.CloseCurrentPopup();
    layout.env.Run(0.5, 1.0 / 15.0);
    // The popups are placed under the board's own canvas, so their labels are measured at the
    // scale that canvas gives them.
    gf::GameObject& canvas = board.canvas->gameObject();
    for (const std::string& path : layout.env.prefabs().Paths()) {
        if (path.rfind("Popups/", 0) != 0) continue;
        gf::GameObject& popup = gf::Instantiate(*layout.env.prefabs().Find(path), &canvas);
        // The guide's dialogs carry the skip button the tutorials add to them.
        if (path == IStoryDialog::kPath)
            if (Popup* dialog = popup.GetComponent<Popup>()) SkipTutorialButton::AddTo(*dialog);
        // Opening animations change scale and position, so time is run on before anything is
        // measured.
        layout.env.Run(1.2, 1.0 / 15.0);
        std::vector<AnimatedButton*> buttons;
        popup.GetComponentsInChildren(buttons);
        for (AnimatedButton* button : buttons) {
            gf::GameObject* label = button->gameObject().FindChild("Label");
            gf::Text* text = label ? label->GetComponent<gf::Text>() : nullptr;
            // Buttons without a visible label, such as those with only a picture, have no text to
            // judge.
            if (!text || !label->ActiveInHierarchy() || text->text().empty()) continue;
            const std::string where = path + " (" + lang + ") \"" + text->text() + "\"";
            const gf::Rect drawn = text->DrawnScreenBounds();
            if (drawn.w <= 0) continue;
            // Multiplying both sides avoids a division. If the least were 80 percent, a label with
            // a maximum of 40 would pass at 32 (3200 against 3200) and fail at 31 (3100).
            if (text->UsedFontSize() * 100 < text->maxSize * ui::kButtonLabelLeast) {
                layout.Fail(where, "drawn at " + std::to_string(text->UsedFontSize()) + " of " +
                                       std::to_string(text->maxSize));
            }
            if (!Inside(drawn, text->rectTransform().ScreenRect())) {
                layout.Fail(where, Describe(drawn) + " leaves its box at " + PathOf(*label));
            }
        }
        // Each popup is removed, and a frame run, before the next is made, so they do not pile up
        // on the canvas.
        gf::Destroy(popup);
        layout.env.Frame();
    }
    return layout.failures;
}

TEST(ShippedLayout, ButtonLabelsKeepTheirSizeInBothLanguages) {
    // Each language gets a new ShippedLayout, so no state is carried over, and a failed
    // expectation in one still lets the other run.
    for (const char* lang : {"en", "ru"}) {
        const auto failures = ButtonLabelFaults(lang);
        EXPECT_TRUE(failures.empty()) << Listed(failures);
    }
}

// One language per test, so the two run side by side.
TEST(ShippedLayout, EnglishTextsAndGoalPicturesStayInTheirBoxes) {
    const auto failures = LayoutFaults("en");
    EXPECT_TRUE(failures.empty()) << Listed(failures);
}

TEST(ShippedLayout, RussianTextsAndGoalPicturesStayInTheirBoxes) {
    const auto failures = LayoutFaults("ru");
    EXPECT_TRUE(failures.empty()) << Listed(failures);
}

}  // namespace
}  // namespace glintfall::testing
