// Prints every registered popup and object template and every scene, instantiated headless, as an
// indented tree of objects with their transforms, components, texts and sprites.
//   glintfall-template-dump [OUTFILE]
// The assets come from the source tree; the clock is fixed, so two runs of one tree print the same.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/modules.h"
#include "core/module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/input/input.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace fs = std::filesystem;

namespace {

// Writes one object's line, then its components, then recurses into its children, so a subtree
// prints depth first. The caller picks the starting depth: 0 for a template's root, 1 for the
// roots under a scene heading.
void DumpObject(std::ostream& out, const gf::GameObject& object, int depth) {
    // Two spaces a level: at depth 2 the name starts after 4 spaces and its components after 6,
    // level with the names of its children.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const gf::Transform& t = object.transform();
    out << indent << object.Name() << (object.Tag().empty() ? "" : " #" + object.Tag())
        << (object.ActiveSelf() ? "" : " (inactive)") << " at " << t.LocalPosition().x << "," << t.LocalPosition().y
        << " scale " << t.LocalScale().x << "," << t.LocalScale().y << " rot " << t.LocalRotation() << "\n";
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        gf::Component& component = object.ComponentAt(i);
        // typeid on a reference gives the component's real class, not gf::Component. The spelling
        // of name() is up to the compiler, so dumps from different toolchains may not compare
        // equal.
        out << indent << "  + " << typeid(component).name();
        // The first cast that succeeds decides the details, and derived classes match too: a
        // BlackoutImage takes the Image branch. Other components print their type alone.
        if (auto* rect = dynamic_cast<gf::RectTransform*>(&component)) {
            const gf::Rect r = rect->LocalRect();
            out << " rect " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        } else if (auto* text = dynamic_cast<gf::Text*>(&component)) {
            out << " \"" << text->text() << "\"";
        } else if (auto* image = dynamic_cast<gf::Image*>(&component)) {
            out << (image->HasSprite() ? " sprite" : " no sprite");
        }
        out << "\n";
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) DumpObject(out, object.Child(i), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::ofstream file;
    if (argc > 1) file.open(argv[1]);
    std::ostream& out = argc > 1 ? static_cast<std::ostream&>(file) : std::cout;
    // The process id keeps runs that overlap from sharing one preferences directory.
    const fs::path data = fs::temp_directory_path() / ("glintfall-dump-" + std::to_string(::getpid()));
    fs::create_directories(data);
    gf::AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
    gf::Clock::Install(gf::ManualClock::FromText("2024-05-01T10:00:00"));
    gf::SetSystemLanguageOverride("en");
    // A fixed seed, like the fixed language above, keeps the output from varying between runs.
    gf::Random::Default().Seed(1);
    gf::SortingLayers::Set(glintfall::SortingLayerNames());
    {
        // The engine sits in its own block so that it is destroyed, with the preferences it owns,
        // before the data directory is deleted below.
        gf::Engine engine;
        auto prefs = std::make_unique<gf::Preferences>();
        prefs->Open(data.string());
        // Ownership moves to the engine here, so `prefs` is null from now on; it has to be opened
        // first.
        engine.AddService(std::move(prefs));
        engine.AddService(std::make_unique<gf::Input>(), gf::FrameOrder::Input);
        gf::Resources::Current();
        std::string error;
        if (!glintfall::InstallModules(engine, glintfall::GameModules(), data, &error)) {
            // Goes to stderr, so the message never mixes with a dump on stdout.
            std::fprintf(stderr, "install: %s\n", error.c_str());
            return 1;
        }
        engine.Frame(0.0);
        gf::PrefabRegistry& prefabs = gf::Resources::Current()->Prefabs();
        for (const std::string& path : prefabs.Paths()) {
            const std::shared_ptr<const gf::Prefab> prefab = prefabs.Find(path);
            out << "== template " << path << " (" << prefab->name << (prefab->startActive ? "" : ", inactive") << ")\n";
            gf::GameObject& root = gf::Instantiate(*prefab);
            DumpObject(out, root, 0);
            gf::Destroy(root);
            // A frame of zero length gives the engine a turn between this template and the next
            // without advancing time.
            engine.Frame(0.0);
        }
        // Each scene as its loader leaves it, a second after the change.
        for (const std::string& name : engine.world().SceneNames()) {
            out << "== scene " << name << "\n";
            // A scene that fails to load is noted and passed over; the exit code stays 0.
            if (!engine.world().LoadSceneNow(name)) {
                out << "  (does not build)\n";
                continue;
            }
            for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0 / 60.0);
            // Read only after the frames have run, because a scene may have loaded another by
            // then; the dump shows whichever is active.
            const gf::Scene& scene = engine.world().ActiveScene();
            if (scene.Name() != name) out << "  (went on to " << scene.Name() << ")\n";
            for (size_t i = 0; i < scene.RootCount(); ++i) DumpObject(out, scene.Root(i), 1);
        }
    }
    fs::remove_all(data);
    return 0;
}
