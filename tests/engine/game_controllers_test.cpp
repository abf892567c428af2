/*
 * Checks how controller events become presses and releases of named keys. Events are built by hand
 * or come from a virtual SDL controller, go through HandleEvent, and append key changes to a list
 * that the tests compare as text. Tick supplies the time and adds the repeats of held directions.
 * What is held is remembered between calls for each controller, so the order of events matters,
 * and the list is cleared wherever a test wants to see just the next changes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/game_controllers.h"

namespace gf {
namespace {

using Changes = std::vector<GameControllers::KeyChange>;

// Builds the event SDL would send for a button. The fields not set here stay zero, and which is
// the controller's instance id, by which presses of several controllers are kept apart.
SDL_Event Button(int which, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The value must fit SDL's signed 16-bit axis range, -32768 to 32767, or the cast changes it.
SDL_Event Axis(int which, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// Writes changes in order as + for a press and - for a release, each followed by a space, so the
// expected strings end in a space too.
std::string Describe(const Changes& changes) {
    std::string out;
    for (const auto& c : changes) out += (c.down ? "+" : "-") + c.key + " ";
    return out;
}

TEST(GameControllers, ButtonsStandForTheKeysTheGameAnswersTo) {
    struct Case {
        SDL_GameControllerButton button;
        const char* key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
        {SDL_CONTROLLER_BUTTON_A, "Return"},         {SDL_CONTROLLER_BUTTON_B, "Escape"},
        {SDL_CONTROLLER_BUTTON_X, "1"},              {SDL_CONTROLLER_BUTTON_Y, "2"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "3"},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "4"},
        {SDL_CONTROLLER_BUTTON_START, "Menu"},       {SDL_CONTROLLER_BUTTON_GUIDE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameControllers pads;
        Changes changes;
        EXPECT_TRUE(pads.HandleEvent(Button(3, c.button, true), changes));
        EXPECT_TRUE(pads.HandleEvent(Button(3, c.button, false), changes));
        // A button without a key is still the controllers' event, so HandleEvent returns true
        // while the list stays empty.
        EXPECT_EQ(Describe(changes), *c.key ? "+" + std::string(c.key) + " -" + c.key + " " : "");
    }
}

TEST(GameControllers, LeftStickPressesArrowsOnceAndLetsGoOnlyNearTheMiddle) {
    GameControllers pads;
    Changes changes;
    const int press = GameControllers::kStickPress, release = GameControllers::kStickRelease;
    // Wobbling between the thresholds neither repeats nor lets go.
    for (int value : {press - 1, press, press + 4000, release + 1, press, release - 1, -press, -32768, 0})
        pads.HandleEvent(Axis(0, SDL_CONTROLLER_AXIS_LEFTX, value), changes);
    // Right goes down at press and up at release - 1; the values between add nothing. Left goes
    // down at -press, is not repeated at -32768, the one value with no positive counterpart in 16
    // bits, and goes up at 0.
    EXPECT_EQ(Describe(changes), "+Right -Right +Left -Left ");
    // Straight across lets go of one arrow before pressing the other.
    changes.clear();
    // SDL's vertical axis grows downwards, so a positive value is Down.
    pads.HandleEvent(Axis(0, SDL_CONTROLLER_AXIS_LEFTY, press), changes);
    pads.HandleEvent(Axis(0, SDL_CONTROLLER_AXIS_LEFTY, -press), changes);
    pads.HandleEvent(Axis(0, SDL_CONTROLLER_AXIS_RIGHTX, press), changes);  // the right stick is not used
    EXPECT_EQ(Describe(changes), "+Down -Down +Up ");
}

TEST(GameControllers, AControllerThatGoesReleasesWhatItHeldAndOnlyThat) {
    GameControllers pads;
    Changes changes;
    pads.HandleEvent(Button(1, SDL_CONTROLLER_BUTTON_A, true), changes);
    pads.HandleEvent(Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -30000), changes);
    pads.HandleEvent(Button(2, SDL_CONTROLLER_BUTTON_B, true), changes);
    changes.clear();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same number that button and axis events
    // carry.
    removed.cdevice.which = 1;
    EXPECT_TRUE(pads.HandleEvent(removed, changes));
    // Escape is missing because controller 2 still holds it.
    EXPECT_EQ(Describe(changes), "-Return -Left ");
    // A release that arrives for a button pressed before we listened changes nothing.
    changes.clear();
    pads.HandleEvent(Button(1, SDL_CONTROLLER_BUTTON_A, false), changes);
    EXPECT_TRUE(changes.empty());
    // Other events are not the controllers'.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.HandleEvent(key, changes));
}

TEST(GameControllers, AHeldDirectionRepeatsAfterAMomentAndStopsWhenLetGo) {
    GameControllers pads;
    Changes changes;
    // Events are passed in without a time, so this first Tick sets the moment from which the delay
    // of the press below is counted.
    pads.Tick(10.0, changes);
    pads.HandleEvent(Button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), changes);
    pads.HandleEvent(Button(0, SDL_CONTROLLER_BUTTON_A, true), changes);  // buttons never repeat
    EXPECT_EQ(Describe(changes), "+Right +Return ");
    changes.clear();
    struct Step {
        double at;
        const char* expected;
    };
    const double delay = GameControllers::kRepeatDelay, interval = GameControllers::kRepeatInterval;
    // A repeat is a release followed by a press, so that whoever reads the keys sees a new press.
    // Each Tick gives one at most, and the next is counted from that Tick: after the late one at
    // 12.0, half an interval is too soon.
    const Step steps[] = {
        {10.0 + delay - 0.01, ""},
        {10.0 + delay, "-Right +Right "},
        {10.0 + delay + interval - 0.01, ""},
        {10.0 + delay + interval, "-Right +Right "},
        // A long frame gives one repeat, not a burst.
        {12.0, "-Right +Right "},
        {12.0 + interval * 0.5, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        pads.Tick(s.at, changes);
        EXPECT_EQ(Describe(changes), s.expected);
        changes.clear();
    }
    pads.HandleEvent(Button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), changes);
    // The time is far beyond delay and interval, so a direction still counted as held would repeat
    // here.
    pads.Tick(20.0, changes);
    EXPECT_EQ(Describe(changes), "-Right ");
    // Released behind its back (the window lost focus): nothing repeats and the late release is ignored.
    changes.clear();
    pads.HandleEvent(Button(0, SDL_CONTROLLER_BUTTON_DPAD_UP, true), changes);
    // ForgetHeld reports no releases itself, which is why the text below ends with the press of
    // Up.
    pads.ForgetHeld();
    pads.Tick(30.0, changes);
    pads.HandleEvent(Button(0, SDL_CONTROLLER_BUTTON_DPAD_UP, false), changes);
    EXPECT_EQ(Describe(changes), "+Up ");
}

// A virtual controller stands in for a real one: SDL reports it, and its presses, as it would a
// controller plugged into the machine.
TEST(GameControllers, AControllerPluggedInWhileRunningIsOpenedAndUnpluggingReleasesItsButtons) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    GameControllers pads;
    Changes changes;
    // Hands over whatever SDL has queued, including the events of controllers coming and going,
    // which is how pads learns of them.
    auto pump = [&] {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) pads.HandleEvent(e, changes);
    };
    pump();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The device index can shift as controllers come and go, while the instance id stays with this
    // one.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    pump();
    EXPECT_EQ(pads.ConnectedCount(), 1u);
    // SDL finds a joystick by instance id only once it is open, and pads opens it on the added
    // event, so the pump above has to come first.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    // Values set on a virtual controller take effect at the next update, which then queues the
    // events for the pump.
    SDL_JoystickUpdate();
    pump();
    EXPECT_EQ(Describe(changes), "+Down +Return ");  // SDL reports axes before buttons
    changes.clear();
    // Both controls are still held at this point, so their releases below can come only from the
    // unplugging.
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(pads.ConnectedCount(), 0u);
    EXPECT_EQ(Describe(changes), "-Down -Return ");
    // SDL counts the starts of a subsystem, so this pairs with the start at the top of the test.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace gf
