/*
 * Builds the home screen's objects and runs its controller, which turns clicks and keys into
 * popups, sound changes and scene changes. BuildHomeScene creates the canvas and buttons, connects
 * each click to the controller, and hands it weak references to the three buttons it needs later.
 * Start then matches the switch pictures to the saved settings and, unless startup failed, asks
 * for consent or starts advertising. Update maps Escape, Menu, Return and Space to the same
 * actions the buttons offer. Which ways lead out of the screen depends on the scenes registered
 * when it is built.
 */
#include "home/home_scene.h"

#include "core/glintfall_manager.h"
#include "core/level_to_play.h"
#include "core/prefs.h"
#include "core/quit_game_popup.h"
#include "core/scene_transition.h"
#include "core/set_fps.h"
#include "core/shared_objects.h"
#include "core/sound_manager.h"
#include "core/sprite_swapper.h"
#include "core/text_keys.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "home/settings_button.h"
#include "core/ui/popup_helpers.h"
#include "services/ads_manager.h"
#include "services/ga_manager.h"

namespace glintfall {

void HomeScene::Awake() {
    BaseScene::Awake();
    GAManager::Instance().Init();
}

void HomeScene::Start() {
    // Comes before the startup error check, so the switches show the saved state even when the
    // rest of Start is skipped.
    UpdateButtons();
    // A start stopped by broken shipped data shows only that; nothing else is asked.
    if (GlintfallManager::instance && !GlintfallManager::instance->StartupError().empty()) return;
    // Advertising waits for the player's consent on the first start; the popup's answer starts it.
    if (!Prefs().HasKey(kConsentAnsweredKey) && popups::TemplateExists(kConsentPopup))
        OpenPopup(kConsentPopup, true);
    else
        StartAdvertising();
}

void HomeScene::StartAdvertising() {
    // Once a run: coming back home must not throw away the placements already loaded (the consent
    // popup's answer may have started advertising already).
    AdsManager& ads = AdsManager::Instance();
    if (ads.Initialized()) return;
    ads.InitAds();
}

void HomeScene::Update() {
    gf::Input* input = gf::Input::Current();
    if (!input) return;
    // One key is handled per frame, Escape first. Menu, Return and Space are ignored while a popup
    // is open, so they cannot act on the screen beneath it.
    if (input->GetKeyDown("Escape")) {
        if (OpenPopupCount() > 0) {
            CloseCurrentPopup();
        } else {
            OpenPopup<QuitGamePopup>("Popups/QuitGamePopup");
        }
    } else if (input->GetKeyDown("Menu") && OpenPopupCount() == 0) {
        OnSettingsButtonPressed();
    } else if ((input->GetKeyDown("Return") || input->GetKeyDown("Space")) && OpenPopupCount() == 0) {
        // With a button in the focus frame, Enter is that button's.
        const gf::FocusNavigator* focus = gf::FocusNavigator::Current();
        if (focus && focus->Visible()) return;
        // Clicking the button, rather than calling OnPlayButtonPressed, runs its other click
        // listeners too, as a press would.
        if (AnimatedButton* play = playButton.Get()) play->Click();
    }
}

void HomeScene::OnSettingsButtonPressed() { OpenPopup("Popups/SettingsPopup", true); }

void HomeScene::OnSoundButtonPressed() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleSound();
}

void HomeScene::OnMusicButtonPressed() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
}

void HomeScene::OnPlayButtonPressed() {
    // The level must be recorded and offered before the transition below, because the next scene
    // is what makes use of them.
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->lastSelectedLevel = LevelToPlay();
    // Play means the next level: the map opens with its start popup (the Map button leaves it plain).
    OfferLevelOnArrival(LevelToPlay());
    AnimatedButton* play = playButton.Get();
    // The transition is looked up on the play button's own object. If the button or the component
    // is gone, the press changes no scene.
    if (SceneTransition* transition = play ? play->gameObject().GetComponent<SceneTransition>() : nullptr)
        transition->PerformTransition();
}

void HomeScene::UpdateButtons() {
    auto show = [](AnimatedButton* button, const char* key) {
        // The picture is the second child, so a button with fewer than two children has nothing to
        // update and is left alone.
        if (!button || button->gameObject().ChildCount() < 2) return;
        if (SpriteSwapper* swapper = button->gameObject().Child(1).GetComponent<SpriteSwapper>())
            swapper->SetEnabled(Prefs().GetInt(key, 0) == 1);
    };
    show(soundButton.Get(), SoundManager::kSoundKey);
    show(musicButton.Get(), SoundManager::kMusicKey);
}

namespace {

// A round switch: caption below it (first child), on/off picture (second child).
AnimatedButton& AddSwitch(gf::GameObject& canvas, const std::string& name, gf::Vec2 position, const char* captionKey,
                          const char* onPicture, const char* offPicture) {
    // The order of the two additions below matters: UpdateButtons finds the picture as Child(1),
    // so the caption must stay first and no child may be put between them.
    AnimatedButton& button = ui::AddButton(canvas, name, "UI/ButtonRound", position, {150, 150});
    ui::AddLabel(button.gameObject(), "Caption", captionKey, {0, -105}, {220, 48},
                 ui::TextStyle{30, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    gf::Image& icon = ui::AddImage(button.gameObject(), "Icon", onPicture, {0, 4}, {96, 96});
    // Presses on the picture have to reach the round button behind it.
    icon.raycastTarget = false;
    ui::AddClickSound(button);
    SpriteSwapper& swapper = icon.gameObject().AddComponent<SpriteSwapper>();
    swapper.enabledSprite = gf::Sprite(onPicture);
    swapper.disabledSprite = gf::Sprite(offPicture);
    // The swap flips whatever picture is showing and does not read the setting. UpdateButtons
    // gives it the right starting state, and each click then flips the picture and toggles the
    // sound or music through separate listeners.
    button.onClick.AddListener(&swapper, [&swapper] { swapper.SwapSprite(); });
    return button;
}

}  // namespace

void BuildHomeScene() {
    CreateSharedSceneObjects();

    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    gf::Image& background = ui::AddImage(canvas, "Background", "UI/HomeBackground", {0, 0}, {0, 0});
    ui::Stretch(background.gameObject());
    // With its aspect kept, the picture could leave bars on a screen of another shape instead of
    // filling the canvas.
    background.preserveAspect = false;
    background.raycastTarget = false;

    gf::Image& emblem = ui::AddImage(canvas, "TitleEmblem", "UI/Title", {0, 330}, {540, 422});
    emblem.raycastTarget = false;
    // The name over the emblem, with a soot shadow so it reads on the bright glow.
    ui::AddText(canvas, "TitleShadow", "Glintfall", {5, 157}, {680, 140},
                ui::TextStyle{112, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    // Added after its shadow so it is drawn over it. The shadow sits 5 to the right and 7 below:
    // (5, 157) against (0, 164).
    ui::AddText(canvas, "Title", "Glintfall", {0, 164}, {680, 140},
                ui::TextStyle{112, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});

    gf::GameObject& controller = gf::TheWorld().CreateObject(HomeScene::kSceneName);
    controller.AddComponent<SetFps>();
    controller.AddComponent<SetBgSoundOnStart>().bgMusicName = "Home";
    HomeScene& home = controller.AddComponent<HomeScene>();
    home.canvas = canvas.GetComponent<gf::Canvas>();

    AnimatedButton& play = ui::AddButton(canvas, "PlayButton", "UI/ButtonGreen", {0, -170}, {440, 165}, keys::kPlay,
                                         ui::TextStyle{64, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    ui::AddClickSound(play);
    // Has to be on the play button's object, since OnPlayButtonPressed searches there for it.
    SceneTransition& toBoard = play.gameObject().AddComponent<SceneTransition>();
    // The map when it is part of the build, else straight to the board.
    toBoard.scene = gf::TheWorld().HasScene(HomeScene::kMapScene) ? HomeScene::kMapScene : HomeScene::kBoardScene;
    play.onClick.AddListener(&home, [&home] { home.OnPlayButtonPressed(); });

    AnimatedButton& sound = AddSwitch(canvas, "SoundButton", {-120, -430}, keys::kSound, "UI/SoundOn", "UI/SoundOff");
    sound.onClick.AddListener(&home, [&home] { home.OnSoundButtonPressed(); });
    AnimatedButton& music = AddSwitch(canvas, "MusicButton", {120, -430}, keys::kMusic, "UI/MusicOn", "UI/MusicOff");
    music.onClick.AddListener(&home, [&home] { home.OnMusicButtonPressed(); });
    // The map and the forge, when this build has them.
    const bool hasMap = gf::TheWorld().HasScene(HomeScene::kMapScene);
    const bool hasForge = gf::TheWorld().HasScene(HomeScene::kForgeScene);
    // With both scenes present the buttons are 250 wide at x = -135 and 135, so they span -260 to
    // -10 and 10 to 260 with a gap of 20. A single one is 320 wide and centred.
    auto addWay = [&](const char* name, const char* scene, const char* key, float x) {
        AnimatedButton& way = ui::AddButton(canvas, name, "UI/Button", {x, -318}, {hasMap && hasForge ? 250.0f : 320.0f, 88},
                                            key, ui::TextStyle{38, ui::kCream, gf::TextAnchor::MiddleCenter, true});
        ui::AddClickSound(way);
        SceneTransition& transition = way.gameObject().AddComponent<SceneTransition>();
        transition.scene = scene;
        // Unlike play, these ways go straight to the transition, so no level is selected or
        // offered on arrival.
        way.onClick.AddListener(&transition, [&transition] { transition.PerformTransition(); });
    };
    if (hasMap) addWay("MapButton", HomeScene::kMapScene, "MapK", hasForge ? -135.0f : 0.0f);
    if (hasForge) addWay("ForgeButton", HomeScene::kForgeScene, "ForgeK", hasMap ? 135.0f : 0.0f);
    AddSettingsButton(canvas);

    // These must be set before Start runs: UpdateButtons passes over an empty reference, and the
    // Return key would find no play button.
    home.playButton = &play;
    home.soundButton = &sound;
    home.musicButton = &music;
}

}  // namespace glintfall
