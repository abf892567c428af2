#include "engine/app/application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/app/autopilot.h"
#include "engine/app/frame_stats.h"
#include "engine/app/tree_dump.h"
#include "engine/app/window_state.h"
#include "engine/audio/audio.h"
#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/backend_memory.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace gf {
namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A still picture for this many frames lets the loop wait on input, waking this often.
constexpr uint64_t kStillFramesBeforeIdle = 3;
constexpr int64_t kIdleWakeMicroseconds = 50'000;

double MsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

std::string DefaultDataDir(const Application::Config& config) {
    char* pref = SDL_GetPrefPath(config.organisation.c_str(), config.title.c_str());
    std::string dir = pref ? pref : "./data";
    SDL_free(pref);
    return dir;
}

}  // namespace

int Application::Run(int argc, char** argv, const Config& config) {
    const auto started = SteadyClock::now();
    LaunchOptions opts;
    std::string error;
    if (!LaunchOptions::Parse(argc, argv, config.extraOptions, opts, &error)) {
        std::cerr << error << "\n";
        return 2;
    }
    if (opts.help) {
        std::cout << LaunchOptions::Usage(argv[0], config.extraHelp);
        return 0;
    }
    if (opts.version) {
        std::cout << config.title << " " << config.version << "\n";
        return 0;
    }

    // Player data first: everything after this can log into it.
    const std::string dataDir = opts.dataDir.empty() ? DefaultDataDir(config) : opts.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    Log::OpenFile(dataDir);
    Log::RouteCoreLog();
    AssetLocator::SetRoot(opts.assetsDir.empty() ? AssetLocator::Discover(argv[0]) : fs::path(opts.assetsDir));
    Log::Info(config.title + " " + config.version + ", assets from " + AssetLocator::Root().string());

    auto preferences = std::make_unique<Preferences>();
    if (!preferences->Open(dataDir)) Log::Error("The preference store could not be opened in " + dataDir);
    if (opts.dumpPrefs) {
        std::cout << preferences->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }

    if (!config.appId.empty()) {
        // X11 class and Wayland app id, so the desktop shows the menu entry's name and icon; the
        // player's own setting wins.
        setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    if (opts.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // No audio device must not stop the game: the audio service falls back by itself.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("SDL could not start: ") + SDL_GetError());
            return 1;
        }
    }
    // Controllers are welcome but never required.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());

    int exitCode = 0;
    {
        Engine engine;
        engine.AddService(std::move(preferences), 900);
        auto& saves = engine.AddService(std::make_unique<SaveFileStore>(dataDir), 910);

        // Device clock: real, or starting at --clock; with a fixed step it follows game time.
        std::shared_ptr<ManualClock> manualClock;
        if (!opts.clock.empty()) {
            manualClock = ManualClock::FromText(opts.clock);
            if (!manualClock) {
                std::cerr << "--clock needs YYYY-MM-DDTHH:MM:SS\n";
                return 2;
            }
            Clock::Install(manualClock);
        }
        if (opts.seed) {
            Random::Default().Seed(*opts.seed);
            ParticleSystem::SeedAll(*opts.seed);  // effects draw from their own stream, apart from the game's
        }
        if (!opts.lang.empty()) SetSystemLanguageOverride(opts.lang);

        Renderer::Options ro;
        ro.headless = opts.headless;
        ro.logicalWidth = config.logicalWidth;
        ro.logicalHeight = config.logicalHeight;
        ro.title = config.title;
        ro.rasterCacheDir = (fs::path(dataDir) / "cache" / "rasters").string();
        if (!opts.headless) ro.backend = RememberedBackend(*engine.Service<Preferences>());
        if (!opts.headless) {
            auto& window = engine.AddService(std::make_unique<WindowStateKeeper>(dataDir), 510);
            if (const auto& last = window.Restored()) ApplyWindowGeometry(*last, ro);
        }
        auto& renderer = engine.AddService(std::make_unique<Renderer>(), 500);
        if (!renderer.Init(ro, &error)) {
            Log::Error("Cannot open the window: " + error);
            return 1;
        }
        if (!opts.headless) RememberBackend(*engine.Service<Preferences>(), renderer.ChosenBackend(), ro.backend);
        auto& input = engine.AddService(std::make_unique<Input>(), 0);
        engine.AddService(std::make_unique<TweenManager>(), 100);
        auto& audio = engine.AddService(std::make_unique<Audio>(), 200);
        audio.Init(opts.headless);
        engine.AddService(std::make_unique<Resources>(), 50);

        Autopilot* autopilot = nullptr;
        if (!opts.script.empty()) {
            autopilot = &engine.AddService(std::make_unique<Autopilot>(), -100);
            Autopilot::Hooks hooks;
            hooks.screenRect = [](GameObject& o) { return ScreenRectOf(o); };
            hooks.text = [](GameObject& o) { return TextOf(o); };
            hooks.tap = [&input](Vec2 p) {
                input.InjectPointerDown(p);
                input.InjectPointerUp(p);
            };
            hooks.key = [&input](const std::string& name) {
                if (name.empty()) return false;
                input.InjectKey(name);
                return true;
            };
            hooks.pref = [&engine](const std::string& key) -> std::optional<std::string> {
                auto* prefs = engine.Service<Preferences>();
                if (!prefs || !prefs->HasKey(key)) return std::nullopt;
                switch (*prefs->TypeOf(key)) {
                    case Preferences::Type::Int: return std::to_string(prefs->GetInt(key));
                    case Preferences::Type::Float: {
                        std::ostringstream s;
                        s << prefs->GetFloat(key);
                        return s.str();
                    }
                    case Preferences::Type::String: return prefs->GetString(key);
                }
                return std::nullopt;
            };
            hooks.advanceClock = [&manualClock](double seconds) {
                if (!manualClock) {
                    // Moving the clock needs a clock the game owns: start one at the real time.
                    SystemClock system;
                    const int64_t local = system.LocalNowTicks();
                    manualClock = std::make_shared<ManualClock>(local, (local - system.UtcNowTicks()) / 10'000'000);
                    Clock::Install(manualClock);
                }
                manualClock->Advance(seconds);
            };
            hooks.screenshot = [&renderer](const std::string& file) { return renderer.SaveScreenshot(file); };
            hooks.dumpTree = [](const std::string& file) { return WriteTreeDump(file); };
            hooks.focus = [&engine](bool gained) { engine.SetPaused(!gained); };
            autopilot->SetHooks(std::move(hooks));
        }

        std::string firstScene = opts.scene.empty() ? config.defaultScene : opts.scene;
        if (config.install && !config.install(engine, opts, firstScene, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        if (autopilot && !autopilot->LoadFile(opts.script, &error)) {
            std::cerr << "autopilot: " << error << "\n";
            return 2;
        }
        if (!opts.scene.empty() && !engine.world().HasScene(opts.scene)) {
            std::cerr << "unknown scene " << opts.scene << "\n";
            return 2;
        }
        if (!engine.world().LoadSceneNow(firstScene)) return 2;

        FrameStats stats;
        stats.StartClock();
        const int64_t fixedTicks = opts.fixedDtMs ? SecondsToTicks(*opts.fixedDtMs / 1000.0) : 0;
        auto last = SteadyClock::now();
        bool running = true;
        while (running && !engine.QuitRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (event.type) {
                    case SDL_QUIT: engine.RequestQuit(0); break;
                    case SDL_WINDOWEVENT:
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                            event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                            event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                            if (!opts.headless) engine.SetPaused(true);
                        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
                            engine.SetPaused(false);
                            renderer.RequestPresent();
                        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            renderer.OnWindowResized();
                        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
                            renderer.RequestPresent();
                        }
                        break;
                    case SDL_KEYDOWN:
                        if (event.key.keysym.sym == SDLK_F11 ||
                            (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
                            renderer.ToggleFullscreen();
                            continue;
                        }
                        input.HandleEvent(event);
                        break;
                    default: input.HandleEvent(event); break;
                }
            }
            if (engine.QuitRequested()) break;
            if (engine.Paused()) {
                // Nothing moves while the window is in the background; wake for its events. A script
                // keeps going, so it can move the clock and bring the window back.
                if (autopilot) {
                    autopilot->OnBeginFrame();
                    if (autopilot->Finished()) running = false;  // no frame would ever end the run
                    if (!(opts.headless && fixedTicks)) SDL_Delay(10);
                    last = SteadyClock::now();
                    continue;
                }
                SDL_WaitEventTimeout(nullptr, 100);
                last = SteadyClock::now();
                continue;
            }

            const auto now = SteadyClock::now();
            int64_t dt = fixedTicks ? fixedTicks
                                    : std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
            last = now;
            // A clock the game was given moves with the frames (game steps when they are fixed).
            if (manualClock) manualClock->Advance(TicksToSeconds(dt));

            const auto frameStart = SteadyClock::now();
            const double cpuBefore = FrameStats::ProcessCpuMs();
            const uint64_t rastersBefore = renderer.stats().rasterisations;
            engine.Frame(dt);
            stats.AddFrame({MsSince(frameStart), FrameStats::ProcessCpuMs() - cpuBefore,
                            renderer.stats().rasterisations - rastersBefore});
            stats.SetFirstFrameMs(MsSince(started));

            const auto& time = engine.time();
            if (opts.frames && static_cast<long>(time.FrameCount()) >= *opts.frames) running = false;
            if (opts.seconds && time.Time() >= *opts.seconds) running = false;

            // Cap the frame rate by sleeping, not spinning; fixed-step headless runs go flat out. While
            // the picture stays still the loop waits for input instead, waking a few times a second
            // for timers: nothing on screen needs it sooner.
            if (!(opts.headless && fixedTicks)) {
                const int fps = std::max(1, time.TargetFrameRate());
                const auto spent = SteadyClock::now() - frameStart;
                const bool still = renderer.UnchangedFrames() >= kStillFramesBeforeIdle;
                const auto budget = std::chrono::microseconds(still ? kIdleWakeMicroseconds : 1'000'000 / fps);
                if (spent < budget) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count();
                    if (still) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
                    else std::this_thread::sleep_for(budget - spent);
                }
            }
        }

        if (!opts.screenshot.empty() && !renderer.SaveScreenshot(opts.screenshot)) {
            Log::Error("Could not save the screenshot " + opts.screenshot);
            if (exitCode == 0) exitCode = 1;
        }
        stats.SetRendererTotals(renderer.stats().skippedFrames, renderer.stats().rastersFromDisk);
        if (!opts.stats.empty() && !stats.WriteJson(opts.stats, &error)) Log::Error(error);
        exitCode = std::max(exitCode, engine.ExitCode());
        if (autopilot && autopilot->Failed()) {
            std::cerr << autopilot->FailureMessage() << "\n";
            exitCode = 1;
        } else if (autopilot && !autopilot->Finished() && !engine.QuitRequested()) {
            std::cerr << "autopilot: the run ended before the script did\n";
            exitCode = 1;
        }
        engine.Shutdown();
        saves.Flush();
        if (auto* prefs = engine.Service<Preferences>()) prefs->Save();
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace gf
