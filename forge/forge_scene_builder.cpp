// The forge scene's layout: a workshop on the 720x1280 canvas with the house seen through the big
// window, the three machines, the journeyman, the trader, the box and the water of the quench
// channel. Objects are named so scripts and tests can reach them ("Canvas/Machines/MetalMachine/Booster").

#include <cmath>
#include <string>

#include "core/animated_button.h"
#include "core/scene_transition.h"
#include "core/set_fps.h"
#include "core/shared_objects.h"
#include "core/sound_manager.h"
#include "core/ui_factory.h"
#include "economy/economy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_mask.h"
#include "forge/box.h"
#include "forge/decoration_rate.h"
#include "forge/external_timer.h"
#include "forge/forge_scene_objects.h"
#include "forge/forge_sparks.h"
#include "forge/idle_zone_scene.h"
#include "forge/idle_zone_timer.h"
#include "forge/idle_zone_timer_view.h"
#include "forge/journeyman.h"
#include "forge/journeyman_data_controller.h"
#include "forge/machine.h"
#include "core/ui/popup_kit.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr ui::TextStyle kTimerStyle{30, ui::kCream, gf::TextAnchor::MiddleCenter, true};
constexpr ui::TextStyle kSignStyle{26, ui::kCream, gf::TextAnchor::MiddleCenter, true};

// Maps the configured material to a picture. 1 is wood and 2 is jewelry; 0 and unknown values fall
// through to the metal machine, so a picture path comes back whatever the number.
const char* MachinePicture(int material) {
    switch (material) {
        case 1: return "Forge/MachineWood";
        case 2: return "Forge/MachineJewelry";
        default: return "Forge/MachineMetal";
    }
}

// The same scheme for the reward: 1, 2 and 3 have their own pictures, and other values, 0
// included, show the horizontal bomb.
const char* BoosterPicture(int boosterType) {
    switch (boosterType) {
        case 1: return "Game/VerticalBomb";
        case 2: return "Game/Dynamite";
        case 3: return "Game/ColorBomb";
        default: return "Game/HorizontalBomb";
    }
}

// Adds a picture that ignores taps. Several of these lie across buttons, such as the journeyman's
// ReadySign over his Figure, and would otherwise take the tap meant for the button. The image is
// returned so that callers can still adjust its colour, fill or components.
gf::Image& Decor(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                 gf::Vec2 size) {
    gf::Image& image = ui::AddImage(parent, name, picture, position, size);
    image.raycastTarget = false;
    return image;
}

// A soft pulse for the "something is waiting" glows.
class GlowPulse : public gf::Component {
public:
    // Seconds for one full swell and shrink. It is a divisor in Update, so it must not be zero.
    float period = 1.6f;
    std::string TypeName() const override { return "GlowPulse"; }

protected:
    void Update() override {
        // Short frames are saved up until a decoration step is due. With 20 ms frames the first
        // gives 0.02, below 1/30, and is skipped; the second brings 0.04 and passes.
        if (!m_step.Tick(gf::Time().DeltaTime())) return;
        // Take returns the whole time gathered, not a fixed step, so the pulse keeps its pace at
        // any frame rate.
        m_t += m_step.Take();
        // A sine running from -1 to 1 once per period. With 1.6 s, m_t = 0.4 gives 1 (scale 1.06,
        // alpha 1.0) and m_t = 1.2 gives -1 (scale 0.94, alpha 0.5).
        const float phase = std::sin(m_t * 6.2831853f / period);
        transform().SetLocalScale(1.0f + 0.06f * phase);
        // Writes alpha alone, so the picture's tint survives, but an alpha set elsewhere is
        // overwritten at the next step. On an object without an image, the scale still pulses.
        if (gf::Image* image = gameObject().GetComponent<gf::Image>()) image->color.a = 0.75f + 0.25f * phase;
    }

private:
    float m_t = 0.0f;
    DecorationClock m_step;
};

// Builds one machine from its configuration: the parts come first, then the Machine component that
// ties them together, then the event wiring. `list` is the MachinesController's own vector, filled
// in place.
void BuildMachine(gf::GameObject& parent, const MachineConfig& config, gf::Vec2 position, std::vector<gf::WeakRef<Machine>>& list,
                  StartMachineTutorial& tutorial) {
    gf::GameObject& object = parent.CreateChild(config.name);
    ui::Place(object, position, {230, 230});
    Decor(object, "Body", MachinePicture(config.material), {0, 0}, {230, 230});

    gf::GameObject& sparksObject = object.CreateChild("Sparks");
    ui::Place(sparksObject, {0, 40}, {10, 10});
    ForgeSparks& sparks = sparksObject.AddComponent<ForgeSparks>();
    // Material 1 gets smoke rising at 70 units per second, the others sparks at 110. These fields
    // are set after AddComponent, replacing the ForgeSparks defaults.
    sparks.picture = config.material == 1 ? "Particles/Smoke" : "Particles/Spark";
    sparks.direction = config.material == 1 ? gf::Vec2{0, 70} : gf::Vec2{0, 110};
    // Sparks off the hot metal, sawdust off the lathe, a cold glint off the gems.
    sparks.tint = config.material == 2   ? gf::Color::Hex(0x9fe7ff)
                  : config.material == 1 ? gf::Color::Hex(0xe8c89a)
                                         : gf::Color::Hex(0xffd27a);
    // The machine reaches its sparks through this component, which holds a list, so further
    // streams can be added to a machine by appending them here.
    MachineParticle& particles = object.AddComponent<MachineParticle>();
    particles.particleSystems.emplace_back(sparks);

    gf::Image& glow = Decor(object, "ReadyGlow", "Forge/ReadyGlow", {0, 120}, {170, 170});
    glow.gameObject().AddComponent<GlowPulse>();
    AnimatedButton& booster = ui::AddButton(object, "Booster", BoosterPicture(config.rewardBoosterType), {0, 120}, {110, 110});

    gf::Image& timerPill = kit::AddPanel(object, "TimerPill", {0, -128}, {206, 54}, true);
    timerPill.raycastTarget = false;
    // Starts blank; the view added next is handed this text as the place to show the time.
    gf::Text& timerText = ui::AddText(timerPill.gameObject(), "Time", "", {0, 0}, {196, 48}, kTimerStyle);
    IdleZoneTimerView& view = timerPill.gameObject().AddComponent<IdleZoneTimerView>();
    view.timerText = &timerText;

    gf::GameObject& timerObject = object.CreateChild("Timer");
    IdleZoneTimer& timer = timerObject.AddComponent<IdleZoneTimer>();
    // AddBox gives the same id to the box's timer check, which is how the box can tell that this
    // machine is ready. Both must keep reading it from the configuration.
    timer.timerId = config.timerId;

    // These fields are filled after AddComponent has already woken the component, so code in Awake
    // cannot count on them.
    Machine& machine = object.AddComponent<Machine>();
    machine.rewardBoosterType = config.rewardBoosterType;
    machine.timeWallTimeInMs = config.timeWallTimeInMs;
    machine.rewardBooster = &booster.gameObject();
    machine.machineTimer = &timer;
    machine.machineTimerView = &view;
    machine.machineParticles = &particles;
    // Collecting the booster starts the machine again: the moment its one-time word explains it.
    booster.onClick.AddListener(&machine, [&machine, &tutorial] {
        // Collecting comes before the tutorial call, so whoever listens to the tutorial event
        // finds the tap already handled by the machine.
        machine.GetBoosterButtonClickHandler();
        tutorial.StartScenario();
    });
    // The glow shows with the booster: it is the booster object's sibling, so it follows the state.
    timer.timerStartEvent.AddListener(&glow, [&glow] { glow.gameObject().SetActive(false); });
    timer.timerReadyEvent.AddListener(&glow, [&glow] { glow.gameObject().SetActive(true); });
    list.emplace_back(machine);
}

// The house through the window, one look per story stage.
void AddHouse(gf::GameObject& canvas) {
    gf::GameObject& house = canvas.CreateChild("House");
    ui::Place(house, {0, 392}, {300, 270});
    Decor(house, "Sky", "Forge/WindowSky", {0, 0}, {280, 250});
    gf::GameObject& stages = house.CreateChild("Stages");
    ui::Place(stages, {0, -12}, {240, 240});
    // The order matters: it becomes the order of stageObjects, the list of looks from which
    // ReskinComponent shows one per story stage. A new stage needs its picture at the matching
    // place.
    const char* pictures[] = {"Story/FamilyHome", "Story/Village", "Story/Town", "Story/Capital"};
    std::vector<gf::WeakRef<gf::GameObject>> objects;
    for (const char* picture : pictures) {
        std::string name = picture;
        // Names the object after the part behind the slash: in "Story/Town" the slash is at 5, so
        // substr(6) gives "Town". Without a slash, npos + 1 wraps to 0 and the full string is
        // kept.
        name = name.substr(name.find('/') + 1);
        objects.emplace_back(Decor(stages, name, picture, {0, 0}, {210, 210}).gameObject());
    }
    Decor(house, "Frame", "Forge/WindowFrame", {0, 0}, {300, 270});
    ReskinComponent* reskin = &stages.AddComponent<ReskinComponent>();
    reskin->stageObjects = std::move(objects);
    reskin->Reskin();  // the list came after the component woke
    house.AddComponent<IronhavenHouse>().reskinComponent = reskin;
}

// Water of the quench channel along the floor.
void AddWater(gf::GameObject& canvas, const ForgeConfiguration& config) {
    gf::GameObject& water = canvas.CreateChild("Water");
    ui::Place(water, {0, -600}, {720, 90});
    // Clips the wave layers, which are 1440 wide inside a channel of 720; without the mask they
    // would stick out at the sides as they scroll.
    water.AddComponent<gf::RectMask>();
    Decor(water, "Bed", "Forge/WaterBed", {0, 0}, {720, 90});
    // The material is the meeting point of the two components below: the controller writes
    // "_FakeTime" into it in Update, and the renderer reads it in LateUpdate, after the time has
    // moved on.
    WaterMaterial& material = water.AddComponent<WaterMaterial>();
    WaterShaderController& shader = water.AddComponent<WaterShaderController>();
    shader.image = &material;
    shader.speed = config.waterSpeed;
    WaterRenderer& renderer = water.AddComponent<WaterRenderer>();
    renderer.material = &material;
    for (int i = 0; i < 2; ++i) {
        // The layer is a holder that the renderer moves as one piece. The two sit at heights -10
        // and 6, so their waves do not coincide.
        gf::Image& layer = Decor(water, "Waves" + std::to_string(i), "", {0, -10.0f + 16.0f * i}, {1440, 60});
        // Alpha 0 keeps the holder itself from being seen; the visible waves are its two children.
        layer.color = gf::Color{1, 1, 1, 0};
        // Strips of 720 centred at -360 and 360 cover -720 to 0 and 0 to 720, meeting without a
        // gap, so one follows the other as the layer scrolls. Their width has to match
        // WaterRenderer's stripWidth, which stays at its default of 720. The second layer is
        // fainter, at 0.6.
        Decor(layer.gameObject(), "A", "Forge/Water", {-360, 0}, {720, 60}).color.a = i == 0 ? 1.0f : 0.6f;
        Decor(layer.gameObject(), "B", "Forge/Water", {360, 0}, {720, 60}).color.a = i == 0 ? 1.0f : 0.6f;
        renderer.layers.emplace_back(layer);
    }
}

void AddMachines(gf::GameObject& canvas, gf::GameObject& controller, const ForgeConfiguration& config) {
    // Made before the machines because each booster's click handler keeps a reference to it. It
    // sits on the controller and is shared by the machines.
    StartMachineTutorial& machineTutorial = controller.AddComponent<StartMachineTutorial>();
    gf::GameObject& machinesObject = canvas.CreateChild("Machines");
    ui::Stretch(machinesObject);
    MachinesController& machines = machinesObject.AddComponent<MachinesController>();
    const gf::Vec2 positions[] = {{-232, 40}, {0, 70}, {232, 40}};
    // The index wraps to stay inside the array: machines 0, 1 and 2 stand left, centre and right,
    // and an index of 3 would come back to the left place. A fourth machine therefore needs a
    // fourth position.
    for (size_t i = 0; i < config.machines.size(); ++i)
        BuildMachine(machinesObject, config.machines[i], positions[i % 3], machines.machines, machineTutorial);
}

// The journeyman with his search ring.
void AddJourneyman(gf::GameObject& canvas, IdleZoneScene& scene, const std::shared_ptr<JourneymanDataController>& data,
                   const ForgeConfiguration& config) {
    gf::GameObject& journeymanObject = canvas.CreateChild("Journeyman");
    ui::Place(journeymanObject, {-190, -330}, {250, 250});
    Decor(journeymanObject, "RingBack", "Forge/TimerRingBack", {0, 0}, {250, 250});
    gf::Image& ring = Decor(journeymanObject, "Ring", "Forge/TimerRing", {0, 0}, {250, 250});
    // A radial fill lets the ring be drawn as a partial arc; the radial view below receives it as
    // its progress bar.
    ring.type = gf::Image::Type::Filled;
    ring.fillMethod = gf::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    AnimatedButton& figure = ui::AddButton(journeymanObject, "Figure", "UI/Journeyman", {0, 0}, {210, 210});
    gf::Image& sign = Decor(journeymanObject, "ReadySign", "Forge/Sign", {86, 92}, {70, 70});
    sign.gameObject().AddComponent<GlowPulse>();
    gf::GameObject& timerObject = journeymanObject.CreateChild("Timer");
    IdleZoneTimer& timer = timerObject.AddComponent<IdleZoneTimer>();
    // The box's own timer and its timer check get this id too, so the three speak of the same
    // saved search.
    timer.timerId = config.journeymanTimerId;
    RadialIdleZoneTimerView& radial = journeymanObject.AddComponent<RadialIdleZoneTimerView>();
    radial.circularProgressBar = &ring;
    Journeyman& journeyman = journeymanObject.AddComponent<Journeyman>();
    // The same data object also goes to the scene, the box and the timer check, so a change made
    // through one is seen by the others.
    journeyman.journeymanDataController = data;
    journeyman.radialRewardTimerView = &radial;
    journeyman.timerReward = &timer;
    // The scene learns of the journeyman here, so this must run after the scene component exists.
    scene.journeymen = &journeyman;
    figure.onClick.AddListener(&journeyman, [&journeyman] { journeyman.OpenIdlePopup(); });
    // The sign stays up while a found reward waits, also after the popup stopped the timer.
    timer.timerStartEvent.AddListener(&sign, [&sign] { sign.gameObject().SetActive(false); });
    timer.timerReadyEvent.AddListener(&sign, [&sign] { sign.gameObject().SetActive(true); });
    ui::AddLabel(journeymanObject, "Name", "JourneymanK", {0, -140}, {260, 40}, kSignStyle);
}

void AddTrader(gf::GameObject& canvas, IdleZoneScene& scene) {
    // The button's own object carries the MarketGuy, so the tap target and its behaviour live and
    // go together.
    AnimatedButton& trader = ui::AddButton(canvas, "MarketGuy", "Forge/Trader", {195, -330}, {250, 250});
    MarketGuy& guy = trader.gameObject().AddComponent<MarketGuy>();
    guy.baseScene = &scene;
    trader.onClick.AddListener(&guy, [&guy] { guy.OpenMarket(); });
    ui::AddLabel(trader.gameObject(), "Name", "MarketK", {0, -140}, {260, 40}, kSignStyle);
}

// The box, its search marker and its two "waiting" signs (machines or journeyman; free spins).
void AddBox(gf::GameObject& canvas, IdleZoneScene& scene, const std::shared_ptr<JourneymanDataController>& data,
            const ForgeConfiguration& config) {
    AnimatedButton& boxButton = ui::AddButton(canvas, "Box", "Forge/Box", {0, -500}, {150, 150});
    gf::GameObject& boxObject = boxButton.gameObject();
    IdleZoneTimer& boxTimer = boxObject.AddComponent<IdleZoneTimer>();
    // Follows the journeyman's search, not a timer of the box's own.
    boxTimer.timerId = config.journeymanTimerId;
    Box& box = boxObject.AddComponent<Box>();
    box.journeymanDataController = data;
    box.scene = &scene;
    boxButton.onClick.AddListener(&box, [&box] { box.OpenBoxPopup(); });
    gf::Image& searching = Decor(boxObject, "SearchMarker", "UI/Magnifier", {-62, 56}, {54, 54});
    // The box is given the magnifier's object rather than its image, so the marker can be switched
    // on and off as a whole.
    box.externalTimerObject = &searching.gameObject();

    gf::Image& waiting = Decor(boxObject, "WaitingSign", "Forge/Sign", {62, 56}, {60, 60});
    waiting.gameObject().AddComponent<GlowPulse>();
    // The check resumes one saved timer after another through the IdleZoneTimer beside it. A child
    // object gives it a timer of its own; sharing the box's would pull that one away from the
    // journeyman's id.
    gf::GameObject& checkObject = boxObject.CreateChild("TimerCheck");
    checkObject.AddComponent<IdleZoneTimer>();
    ExternalTimerCheck& check = checkObject.AddComponent<ExternalTimerCheck>();
    check.checkPeriodInSeconds = config.checkPeriodInSeconds;
    check.journeymanDataController = data;
    check.journeymanTimerId = config.journeymanTimerId;
    // Each machine is polled by id and duration, without touching its Machine component. The agent
    // stores milliseconds as an int, so a wall time has to stay within 2,147,483,647 ms, a little
    // under 25 days.
    for (const MachineConfig& m : config.machines)
        check.timerAgents.emplace_back(m.timerId, static_cast<int>(m.timeWallTimeInMs));
    EventIndicator& waitingIndicator = waiting.gameObject().AddComponent<EventIndicator>();
    waitingIndicator.indicator = &waiting.gameObject();
    // The check is passed twice in two roles: as the source of the ready signals, and as the
    // engine object that is held weakly, so that the indicator can notice when the source is gone.
    waitingIndicator.SetSource(check, check);

    gf::Image& spins = Decor(boxObject, "SpinsSign", "Forge/SpinSign", {0, 86}, {58, 58});
    RouletteCheck& roulette = spins.gameObject().AddComponent<RouletteCheck>();
    // Here the indicator sits on a holder beside the sign it switches, while the sign itself
    // carries the RouletteCheck that sends the signals.
    gf::GameObject& spinHolder = boxObject.CreateChild("SpinsIndicator");
    EventIndicator& spinIndicator = spinHolder.AddComponent<EventIndicator>();
    spinIndicator.indicator = &spins.gameObject();
    spinIndicator.SetSource(roulette, roulette);
}

// A first-visit hint, dismissed by a tap.
void AddMachineHint(gf::GameObject& canvas) {
    // The root stays in place and carries the OneTimeDisplay; what is shown or hidden is the
    // bubble beneath it, so dismissing the hint does not switch off the component in charge.
    gf::GameObject& hintRoot = canvas.CreateChild("MachineHint");
    ui::Place(hintRoot, {0, -150}, {10, 10});
    AnimatedButton& hint = ui::AddButton(hintRoot, "Bubble", "UI/Panel", {0, 0}, {560, 84});
    ui::AddLabel(hint.gameObject(), "Text", "ForgeHintK", {0, 0}, {530, 76},
                 ui::TextStyle{26, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    OneTimeDisplay& display = hintRoot.AddComponent<OneTimeDisplay>();
    // Part of the saved key, "forgeMachinesisdisplay". Renaming it would bring the hint back for
    // players who have already dismissed it.
    display.name = "forgeMachines";
    display.displayObject = &hint.gameObject();
    hint.onClick.AddListener(&display, [&display] { display.Hide(); });
}

// Top bar: coins and the way back to the map, with the portal marker.
void AddForgeTopBar(gf::GameObject& canvas, gf::GameObject& controller, IdleZoneScene& scene) {
    BuildBuyCoinsBar(canvas, &scene, {-196, 590});
    AnimatedButton& back = ui::AddButton(canvas, "MapButton", "UI/ButtonRound", {282, 590}, {112, 112});
    Decor(back.gameObject(), "Icon", "UI/Back", {0, 2}, {70, 70});
    ui::AddClickSound(back);
    back.gameObject().AddComponent<SceneTransition>().scene = IdleZoneScene::MapSceneName();
    back.onClick.AddListener(&scene, [&scene] { scene.GoToMap(); });
    gf::Image& portal = Decor(back.gameObject(), "PortalIndicator", "Forge/Sign", {40, 40}, {44, 44});
    // Kept on the controller rather than on the marker, so hiding the marker leaves the Indicator
    // itself active.
    Indicator& indicator = controller.AddComponent<Indicator>();
    indicator.portalIndicator = &portal.gameObject();
    // The marker was assigned after the component woke, so the saved flag has to be applied once
    // more by hand.
    indicator.Refresh();
    ui::AddLabel(canvas, "Title", "ForgeK", {72, 590}, {270, 60},
                 ui::TextStyle{44, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
}

}  // namespace

// Builds the scene from the outside in: shared objects, configuration and data, then canvas and
// controller, then the parts. The scene component must exist before the journeyman, trader, box
// and top bar, which store it or write to it.
void BuildForgeScene() {
    CreateSharedSceneObjects();
    // Must not come back null, since it is dereferenced for the builders below. They read values
    // out of it while they run and keep no reference to it.
    std::shared_ptr<const ForgeConfiguration> config = JourneymanDataController::LoadConfiguration();
    auto data = std::make_shared<JourneymanDataController>(config);

    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    gf::GameObject& controller = gf::TheWorld().CreateObject(IdleZoneScene::kSceneName);
    controller.AddComponent<SetFps>();
    controller.AddComponent<SetBgSoundOnStart>().bgMusicName = "Forge";
    IdleZoneScene& scene = controller.AddComponent<IdleZoneScene>();
    scene.canvas = canvas.GetComponent<gf::Canvas>();
    scene.journeymanDataController = data;

    // The zero size is a placeholder; Stretch then fits the picture to the canvas.
    gf::Image& background = Decor(canvas, "Background", "Forge/Workshop", {0, 0}, {0, 0});
    ui::Stretch(background.gameObject());

    AddHouse(canvas);
    AddWater(canvas, *config);
    AddMachines(canvas, controller, *config);
    AddJourneyman(canvas, scene, data, *config);
    AddTrader(canvas, scene);
    AddBox(canvas, scene, data, *config);
    AddMachineHint(canvas);
    AddForgeTopBar(canvas, controller, scene);
}

}  // namespace glintfall
