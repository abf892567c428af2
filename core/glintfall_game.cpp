#include "core/glintfall_game.h"

#include <memory>
#include <string>

#include "core/base_scene.h"
#include "core/prefs.h"
#include "core/transition.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/number_text.h"

namespace glintfall {

namespace {

BaseScene* ActiveSceneController() {
    gf::Scene& scene = gf::TheWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (BaseScene* found = scene.Root(i).GetComponentInChildren<BaseScene>()) return found;
    return nullptr;
}

using Result = gf::Autopilot::Result;

// Where the player is: the scene and its popups.
void RegisterSceneCommands(gf::Autopilot& autopilot) {
    // expect-scene NAME: the active scene is NAME.
    autopilot.Register("expect-scene", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-scene needs a scene name");
        const std::string& active = gf::TheWorld().ActiveScene().Name();
        return active == c.args[0] ? Result::Next() : Result::Fail("the scene is " + active);
    });
    // wait-scene NAME [SECONDS]: waits until NAME is active and no scene change is under way.
    autopilot.Register("wait-scene", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("wait-scene needs a scene name");
        double limit = 10.0;
        if (c.args.size() > 1 && !gf::ParseDouble(c.args[1], limit)) return Result::Fail("not a number of seconds");
        gf::FrameTime& time = gf::Time();
        if (!c.begun) {
            c.begun = true;
            c.startTicks = time.GameTicks();
        }
        if (gf::TheWorld().ActiveScene().Name() == c.args[0] && !Transition::InProgress()) return Result::Next();
        if (time.GameTicks() - c.startTicks > gf::SecondsToTicks(limit))
            return Result::Fail("the scene is still " + gf::TheWorld().ActiveScene().Name());
        return Result::Wait();
    });
    // expect-popup NAME|none: the top popup of the scene came from "Popups/NAME" (or from the path NAME).
    autopilot.Register("expect-popup", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-popup needs a popup name or none");
        BaseScene* scene = ActiveSceneController();
        const std::string top = scene ? scene->TopPopupName() : std::string();
        const std::string path = scene && scene->OpenPopupCount() ? scene->CurrentPopups().back().templatePath : "";
        const std::string& wanted = c.args[0];
        if (wanted == "none") return top.empty() ? Result::Next() : Result::Fail("the top popup is " + top);
        if (wanted == top || wanted == path) return Result::Next();
        return Result::Fail(top.empty() ? std::string("no popup is open") : "the top popup is " + top);
    });
    // dismiss-popup NAME: closes the top popup when it came from "Popups/NAME", as a player puts away
    // a greeting that may or may not be there (the calendar, whose check runs beside the frames).
    autopilot.Register("dismiss-popup", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("dismiss-popup needs a popup name");
        BaseScene* scene = ActiveSceneController();
        if (scene && scene->TopPopupName() == c.args[0]) scene->CloseCurrentPopup();
        return Result::Next();
    });
    // expect-popups N: the scene controller has N popups open.
    autopilot.Register("expect-popups", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-popups needs a count");
        BaseScene* scene = ActiveSceneController();
        const size_t open = scene ? scene->OpenPopupCount() : 0;
        return std::to_string(open) == c.args[0] ? Result::Next()
                                                 : Result::Fail(std::to_string(open) + " popups are open");
    });
}

// What is saved: preference keys and save files, to set a scene up and to check it.
void RegisterStoreCommands(gf::Autopilot& autopilot) {
    // set-pref KEY VALUE: stores a whole number (or else a text) under KEY, to set a scene up.
    autopilot.Register("set-pref", [](gf::Autopilot::Command& c) {
        if (c.args.size() < 2) return Result::Fail("set-pref needs a key and a value");
        double number = 0;
        if (gf::ParseDouble(c.rest, number) && number == static_cast<int>(number))
            Prefs().SetInt(c.args[0], static_cast<int>(number));
        else
            Prefs().SetString(c.args[0], c.rest);
        return Result::Next();
    });
    // expect-no-pref KEY: nothing is saved under KEY.
    autopilot.Register("expect-no-pref", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-no-pref needs a key");
        return Prefs().HasKey(c.args[0]) ? Result::Fail("the key holds " + Prefs().GetString(c.args[0]))
                                         : Result::Next();
    });
    // set-save NAME TEXT: writes a save file, to set a scene up (waits until it is on the disk).
    autopilot.Register("set-save", [pending = std::make_shared<std::shared_ptr<gf::SaveFileOperation>>()](
                                         gf::Autopilot::Command& c) {
        std::shared_ptr<gf::SaveFileOperation>& op = *pending;
        if (c.args.size() < 2) return Result::Fail("set-save needs a file name and a text");
        gf::SaveFileStore* saves = gf::Engine::Current().Service<gf::SaveFileStore>();
        if (!saves) return Result::Fail("there is no save file store");
        if (!op) op = saves->Save(c.args[0], c.rest);
        if (!op) return Result::Fail("the save could not start");
        if (!op->IsDone()) return Result::Wait();
        const bool failed = op->Failed();
        const std::string error = op->Error();
        op.reset();
        return failed ? Result::Fail(error) : Result::Next();
    });
    // expect-save NAME yes|no: whether the save file NAME exists (asked of the store, so it waits).
    autopilot.Register("expect-save", [pending = std::make_shared<std::shared_ptr<gf::SaveFileOperation>>()](
                                         gf::Autopilot::Command& c) {
        std::shared_ptr<gf::SaveFileOperation>& op = *pending;
        if (c.args.size() < 2) return Result::Fail("expect-save needs a file name and yes or no");
        gf::SaveFileStore* saves = gf::Engine::Current().Service<gf::SaveFileStore>();
        if (!saves) return Result::Fail("there is no save file store");
        if (!op) op = saves->Exists(c.args[0]);
        if (!op) return Result::Fail("the question could not start");
        if (!op->IsDone()) return Result::Wait();
        const bool exists = op->exists;
        op.reset();
        if (exists == (c.args[1] == "yes")) return Result::Next();
        return Result::Fail(exists ? "the file exists" : "there is no such file");
    });
}

}  // namespace

void InstallGlintfall(gf::Engine& engine) {
    if (gf::Autopilot* autopilot = engine.Service<gf::Autopilot>()) {
        RegisterSceneCommands(*autopilot);
        RegisterStoreCommands(*autopilot);
    }
}

}  // namespace glintfall
