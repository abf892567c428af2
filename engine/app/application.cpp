#include "engine/app/application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/app/autopilot.h"
#include "engine/app/main_loop.h"
#include "engine/app/frame_stats.h"
#include "engine/app/idle_wait.h"
#include "engine/app/tree_dump.h"
#include "engine/app/window_state.h"
#include "engine/audio/audio.h"
#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/backend_memory.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/storage/cache_folder.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_store.h"
#include "engine/storage/store_folder.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/timer_clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/heap.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace gf {
namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A still picture for this many frames lets the loop wait for input or the next change.
constexpr uint64_t kStillFramesBeforeIdle = 3;
constexpr uint64_t kSmallChangeFrames = 10;
constexpr int kAmbientFrameRate = 30;
constexpr auto kAmbientAfterInput = std::chrono::seconds(3);
// What a frame may spend drawing a new scene under a scene change's cover: a 60 Hz frame's worth,
// less the rest of the frame.
constexpr int64_t kCoverDrawBudgetMicros = 8'000;
// Draws that drift by less than this (logical pixels, more than the window's on a usual screen)
// wait for the next frame.
constexpr float kNudgePixels = 0.5f;

bool IsPlayerInput(uint32_t type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: return true;
        default: return false;
    }
}
// In the background nothing of ours needs the loop: the window's own events wake it.
constexpr int kBackgroundWakeMs = 1000;

double MsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1;     // the run failed (no window, a failed script, a missing screenshot)
constexpr int kRefused = 2;    // the command line or the game's install refused to start

}  // namespace

// One run of the application, step by step. Each step returns an exit code to stop with, or nothing
// to go on; Shutdown runs whatever happened.
class Application::Session {
public:
    Session(int argc, char** argv, const Config& config) : m_argc(argc), m_argv(argv), m_config(config) {}

    int Run() {
        std::optional<int> stop = ReadCommandLine();
        if (!stop) stop = OpenDataFolder();
        if (!stop) stop = OpenPreferences();
        if (!stop) stop = StartSdl();
        if (!stop) stop = InstallServices();
        if (!stop) InstallAutopilot();
        if (!stop) stop = InstallGame();
        if (stop) {
            Shutdown();
            return *stop;
        }
        Mark("first scene built");
        ConnectToPage();
        StartFrames();
        return RunMainLoop([this] { return LoopStep(); }, [this] {
            const int exitCode = Finish(kOk);
            Shutdown();
            return exitCode;
        });
    }

private:
    std::optional<int> ReadCommandLine() {
        std::string error;
        Mark("main");
        if (!LaunchOptions::Parse(m_argc, m_argv, m_config.extraOptions, m_opts, &error)) {
            std::cerr << error << "\n";
            return kRefused;
        }
        if (m_opts.help) {
            std::cout << LaunchOptions::Usage(m_argv[0], m_config.extraHelp);
            return kOk;
        }
        if (m_opts.version) {
            std::cout << m_config.title << " " << m_config.version << "\n";
            return kOk;
        }
        return std::nullopt;
    }

    // Player data first: everything after this can log into it.
    std::optional<int> OpenDataFolder() {
        // A file-size limit then fails a write (EFBIG) as a full disk does, instead of killing the game.
        std::signal(SIGXFSZ, SIG_IGN);
        m_dataDir = m_opts.dataDir.empty() ? DefaultDataDir() : m_opts.dataDir;
        std::error_code ec;
        fs::create_directories(m_dataDir, ec);
        // Before anything is written there, the log included: a second game must change nothing.
        if (std::optional<int> stop = LockDataFolder()) return stop;
        Log::OpenFile(m_dataDir, m_config.logFileName);
        Log::RouteCoreLog();
        // Earlier versions cached pictures beside the progress; they now live in the cache folder.
        fs::remove_all(fs::path(m_dataDir) / "cache" / "rasters", ec);
        const AssetLocator::Search search{m_config.assetMarker};
        AssetLocator::SetRoot(m_opts.assetsDir.empty() ? AssetLocator::Discover(m_argv[0], search)
                                                       : fs::path(m_opts.assetsDir));
        Log::Info(m_config.title + " " + m_config.version + ", assets from " + AssetLocator::Root().string());
        if (!m_config.sortingLayers.empty()) SortingLayers::Set(m_config.sortingLayers);
        Mark("data folder and log");
        return std::nullopt;
    }

    std::optional<int> LockDataFolder() {
        std::string error;
        switch (m_folderLock.Acquire(m_dataDir, &error)) {
            case FolderLock::Result::Held: return std::nullopt;
            case FolderLock::Result::Failed:
                // Nothing can be written there anyway (a read-only folder): the store says so itself.
                Log::Warning("The data folder is not locked: " + error);
                return std::nullopt;
            case FolderLock::Result::HeldElsewhere: break;
        }
        const std::string message = m_config.title + " is already running with the data folder " + m_dataDir +
                                    ". Switch to that window, or close it first.";
        std::cerr << message << "\n";
        if (!m_opts.headless && !m_opts.dumpPrefs)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, m_config.title.c_str(), message.c_str(), nullptr);
        return kRefused;
    }

    std::string DefaultDataDir() const {
        char* pref = SDL_GetPrefPath(m_config.organisation.c_str(), m_config.title.c_str());
        std::string dir = pref ? pref : "./data";
        SDL_free(pref);
        return dir;
    }

    std::optional<int> OpenPreferences() {
        m_preferences = std::make_unique<Preferences>();
        if (!m_preferences->Open(m_dataDir)) Log::Error("The preference store could not be opened in " + m_dataDir);
        Mark("preference store");
        if (m_opts.dumpPrefs) {
            std::cout << m_preferences->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                      << "\n";
            return kOk;
        }
        return std::nullopt;
    }

    std::optional<int> StartSdl() {
        if (!m_config.appId.empty()) {
            // X11 class and Wayland app id, so the desktop shows the menu entry's name and icon; the
            // player's own setting wins.
            setenv("SDL_VIDEO_X11_WMCLASS", m_config.appId.c_str(), 0);
            setenv("SDL_VIDEO_WAYLAND_WMCLASS", m_config.appId.c_str(), 0);
        }
        if (m_opts.headless) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        // Audio is started by the audio service, which picks its driver first: starting it here would
        // probe (and then shut down) a driver the service may not use, and that costs a tenth of a second.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("SDL could not start: ") + SDL_GetError());
            return kFailed;
        }
        m_sdlStarted = true;
        Mark("SDL_Init");
        return std::nullopt;
    }

    // Controllers are welcome but never required; nothing on the first frame needs them.
    void StartControllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        Mark("game controllers");
    }

    std::optional<int> InstallServices() {
        m_engine.emplace();
        Engine& engine = *m_engine;
        Preferences& prefs = engine.AddService(std::move(m_preferences), FrameOrder::Preferences);
        // Save files live in the preference store's database: one frame's writes commit together.
        m_saves = &engine.AddService(std::make_unique<SaveFileStore>(prefs), FrameOrder::SaveFiles);

        // Device clock: real, or starting at --clock; with a fixed step it follows game time.
        if (!m_opts.clock.empty()) {
            m_manualClock = ManualClock::FromText(m_opts.clock);
            if (!m_manualClock) {
                std::cerr << "--clock needs YYYY-MM-DDTHH:MM:SS\n";
                return kRefused;
            }
            Clock::Install(m_manualClock);
        }
        if (m_opts.seed) {
            Random::Default().Seed(*m_opts.seed);
            ParticleSystem::SeedAll(*m_opts.seed);  // effects draw from their own stream, apart from the game's
        }
        if (!m_opts.lang.empty()) SetSystemLanguageOverride(m_opts.lang);
        // Timers run with the time the game runs while the clock is behind what the game has seen;
        // with fixed steps that is game time, as the clock the game was given follows it.
        TimerClock::Monotonic running = TimerClock::SteadyTicks;
        if (m_opts.fixedDtMs) running = [this] { return m_runTicks; };
        engine.AddService(std::make_unique<TimerClockKeeper>(prefs, std::move(running)), FrameOrder::TimerClock);

        Renderer::Options ro;
        ro.headless = m_opts.headless;
        ro.logicalWidth = m_config.logicalWidth;
        ro.logicalHeight = m_config.logicalHeight;
        ro.title = m_config.title;
        // Not beside the progress: what can be made again must never take the room progress needs.
        if (const std::string cache = UserCacheFolder(m_config.title); !cache.empty())
            ro.rasterCacheDir = (fs::path(cache) / "rasters").string();
        // Fixed-step headless runs keep every frame whole, as scripts and tests expect.
        if (!(m_opts.headless && m_opts.fixedDtMs)) {
            ro.coverDrawBudgetMicros = kCoverDrawBudgetMicros;
            ro.nudgePixels = kNudgePixels;
        }
        if (!m_opts.headless) {
            ro.backend = RememberedBackend(*engine.Service<Preferences>());
            auto& window = engine.AddService(std::make_unique<WindowStateKeeper>(m_dataDir), FrameOrder::WindowState);
            if (const auto& last = window.Restored()) ApplyWindowGeometry(*last, ro);
        }
        m_renderer = &engine.AddService(std::make_unique<Renderer>(), FrameOrder::Renderer);
        std::string error;
        if (!m_renderer->Init(ro, &error)) {
            Log::Error("Cannot open the window: " + error);
            return kFailed;
        }
        if (!m_opts.headless) RememberBackend(*engine.Service<Preferences>(), m_renderer->ChosenBackend(), ro.backend);
        engine.Service<Preferences>()->SetOnDiskFull([renderer = m_renderer] {
            Log::Info("The disk is full: emptying the picture cache to save the progress");
            renderer->EmptyDiskCache();
        });
        Mark("window and renderer");
        m_input = &engine.AddService(std::make_unique<Input>(), FrameOrder::Input);
        engine.AddService(std::make_unique<TweenManager>(), FrameOrder::Tweens);
        engine.AddService(std::make_unique<Audio>(), FrameOrder::Audio).Init(m_opts.headless);
        Mark("audio");
        engine.AddService(std::make_unique<Resources>(), FrameOrder::Resources);
        return std::nullopt;
    }

    void InstallAutopilot() {
        if (m_opts.script.empty()) return;
        Engine& engine = *m_engine;
        m_autopilot = &engine.AddService(std::make_unique<Autopilot>(), FrameOrder::Autopilot);
        Input& input = *m_input;
        Renderer& renderer = *m_renderer;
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
        hooks.advanceClock = [this](double seconds) {
            if (!m_manualClock) {
                // Moving the clock needs a clock the game owns: start one at the real time.
                SystemClock system;
                const int64_t local = system.LocalNowTicks();
                m_manualClock = std::make_shared<ManualClock>(local, (local - system.UtcNowTicks()) / 10'000'000);
                Clock::Install(m_manualClock);
            }
            m_manualClock->Advance(seconds);
        };
        hooks.screenshot = [&renderer](const std::string& file) { return renderer.SaveScreenshot(file); };
        hooks.dumpTree = [](const std::string& file) { return WriteTreeDump(file); };
        hooks.focus = [&engine](bool gained) { engine.SetPaused(!gained); };
        m_autopilot->SetHooks(std::move(hooks));
    }

    std::optional<int> InstallGame() {
        Engine& engine = *m_engine;
        std::string error;
        std::string firstScene = m_opts.scene.empty() ? m_config.defaultScene : m_opts.scene;
        if (m_config.install && !m_config.install(engine, m_opts, firstScene, error)) {
            std::cerr << error << "\n";
            return kRefused;
        }
        Mark("game installed");
        if (m_autopilot && !m_autopilot->LoadFile(m_opts.script, &error)) {
            std::cerr << "autopilot: " << error << "\n";
            return kRefused;
        }
        if (!m_opts.scene.empty() && !engine.world().HasScene(m_opts.scene)) {
            std::cerr << "unknown scene " << m_opts.scene << "\n";
            return kRefused;
        }
        if (!engine.world().LoadSceneNow(firstScene)) return kRefused;
        return std::nullopt;
    }

    // The frame loop: events, one frame, pacing; until the game quits or a limit is reached.
    void StartFrames() {
        m_fixedTicks = m_opts.fixedDtMs ? SecondsToTicks(*m_opts.fixedDtMs / 1000.0) : 0;
        m_stats.StartClock();
        m_last = SteadyClock::now();
    }

    // One turn of the loop; false when the run ends.
    bool LoopStep() {
        Engine& engine = *m_engine;
        if (engine.QuitRequested()) return false;
        PumpEvents();
        if (engine.QuitRequested()) return false;
        if (engine.Paused()) return WaitInBackground(m_fixedTicks);
        if (HostPacesFrames() && !HostFrameDue()) return true;
        const auto frameStart = SteadyClock::now();
        StepFrame(m_fixedTicks);
        const auto& time = engine.time();
        if (m_opts.frames && static_cast<long>(time.FrameCount()) >= *m_opts.frames) return false;
        if (m_opts.seconds && time.Time() >= *m_opts.seconds) return false;
        if (!HostPacesFrames()) Pace(frameStart, m_fixedTicks);
        return !engine.QuitRequested();
    }

    // A browser tab says when it is hidden, as a window does when it loses the focus, and when it is
    // being closed: what is pending is saved then, since nothing may run afterwards.
    void ConnectToPage() {
        PageHooks hooks;
        hooks.visibility = [this](bool hidden) {
            if (m_opts.headless) return;
            m_engine->SetPaused(hidden);
            if (hidden) {
                if (m_saves) m_saves->Flush();
                PersistStoreFolder();
            } else {
                m_last = SteadyClock::now();
                m_renderer->RequestPresent();
            }
        };
        hooks.leaving = [this] {
            if (m_saves) m_saves->Flush();
            if (auto* prefs = m_engine->Service<Preferences>()) prefs->Save();
            PersistStoreFolder();
        };
        hooks.status = [this] {
            nlohmann::json status;
            status["scene"] = m_engine->world().ActiveScene().Name();
            status["paused"] = m_engine->Paused();
            status["frames"] = m_engine->time().FrameCount();
            status["presents"] = m_renderer->stats().presents;
            return status.dump();
        };
        hooks.tree = [] {
            const std::string file = (fs::temp_directory_path() / "glintfall-tree.json").string();
            if (!WriteTreeDump(file)) return std::string("{}");
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        ConnectPage(std::move(hooks));
    }

    void PumpEvents() {
        Engine& engine = *m_engine;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (IsPlayerInput(event.type)) m_lastInput = SteadyClock::now();
            switch (event.type) {
                case SDL_QUIT: engine.RequestQuit(0); break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        if (!m_opts.headless) engine.SetPaused(true);
                    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                               event.window.event == SDL_WINDOWEVENT_RESTORED) {
                        engine.SetPaused(false);
                        m_renderer->RequestPresent();
                    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        m_renderer->OnWindowResized();
                    } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               event.window.event == SDL_WINDOWEVENT_SHOWN) {
                        m_renderer->RequestPresent();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (event.key.keysym.sym == SDLK_F11 ||
                        (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
                        m_renderer->ToggleFullscreen();
                        continue;
                    }
                    m_input->HandleEvent(event);
                    break;
                default: m_input->HandleEvent(event); break;
            }
        }
    }

    // Nothing moves while the window is in the background; wake for its events. A script keeps going,
    // so it can move the clock and bring the window back. False when the run should end.
    bool WaitInBackground(int64_t fixedTicks) {
        m_renderer->ShowWindow();  // never left unmapped, where the player could not bring it back
        if (m_autopilot) {
            m_autopilot->OnBeginFrame();
            if (!(m_opts.headless && fixedTicks) && !HostPacesFrames()) SDL_Delay(10);
            m_last = SteadyClock::now();
            return !m_autopilot->Finished();  // no frame would ever end the run
        }
        if (!HostPacesFrames()) SDL_WaitEventTimeout(nullptr, kBackgroundWakeMs);
        m_last = SteadyClock::now();
        return true;
    }

    void StepFrame(int64_t fixedTicks) {
        const auto now = SteadyClock::now();
        const int64_t dt =
            fixedTicks ? fixedTicks : std::chrono::duration_cast<std::chrono::microseconds>(now - m_last).count();
        m_last = now;
        m_runTicks += static_cast<int64_t>(TicksToSeconds(dt) * 10'000'000.0);
        // Game time keeps up with a wait the loop chose; only stalls are cut short.
        if (m_waitedIdle) m_engine->time().AllowNextStep(dt);
        m_waitedIdle = false;
        // A clock the game was given moves with the frames (game steps when they are fixed).
        if (m_manualClock) m_manualClock->Advance(TicksToSeconds(dt));
        const auto frameStart = SteadyClock::now();
        const double cpuBefore = FrameStats::ProcessCpuMs();
        const uint64_t rastersBefore = m_renderer->stats().rasterisations;
        m_engine->Frame(dt);
        m_stats.AddFrame({MsSince(frameStart), FrameStats::ProcessCpuMs() - cpuBefore,
                          m_renderer->stats().rasterisations - rastersBefore});
        m_stats.SetFirstFrameMs(MsSince(m_started));
        if (!m_firstPresentMarked && m_renderer->stats().presents > 0) {
            m_firstPresentMarked = true;
            Mark("first frame presented");
            StartControllers();
        }
    }

    void Mark(const char* phase) { m_stats.MarkStartup(phase, MsSince(m_started)); }

    // Cap the frame rate by sleeping, not spinning; fixed-step headless runs go flat out. While the
    // picture stays still the loop waits for input instead, waking only when something on screen
    // will change by itself.
    void Pace(SteadyClock::time_point frameStart, int64_t fixedTicks) {
        if (m_opts.headless && fixedTicks) return;
        int fps = std::max(1, m_engine->time().TargetFrameRate());
        // Only small things moving, long after the player last did anything (a glow, embers,
        // water): half the rate looks the same and costs half.
        if (m_renderer->SmallChangeFrames() >= kSmallChangeFrames && SteadyClock::now() - m_lastInput > kAmbientAfterInput)
            fps = std::min(fps, kAmbientFrameRate);
        const int64_t spent =
            std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - frameStart).count();
        const bool still = m_renderer->UnchangedFrames() >= kStillFramesBeforeIdle;
        int64_t nextWake = m_engine->TicksUntilNextWake();
        // A run told to stop after so many frames or seconds gets there with nobody at the controls.
        if (m_opts.frames || m_opts.seconds) nextWake = std::min(nextWake, IdleWait::kPollMicros);
        const IdleWait::Decision wait = IdleWait::Next(still, 1'000'000 / fps, spent, nextWake);
        switch (wait.kind) {
            case IdleWait::Kind::None: break;
            case IdleWait::Kind::Sleep: std::this_thread::sleep_for(std::chrono::microseconds(wait.micros)); break;
            case IdleWait::Kind::UntilInput: {
                // Rounded up: waking a little early would only wait again.
                const int64_t ms = std::min<int64_t>((wait.micros + 999) / 1000, std::numeric_limits<int>::max());
                SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
                m_waitedIdle = true;
                break;
            }
            case IdleWait::Kind::OnlyForInput:
                SDL_WaitEvent(nullptr);
                m_waitedIdle = true;
                break;
        }
    }

    // A browser calls every animation frame: a frame is stepped when Pace would have woken the
    // desktop's loop for it, a little early rather than late (the browser's frames do not fall on
    // the rate). Fixed steps (scripts, benchmarks) take every frame.
    bool HostFrameDue() {
        if (m_fixedTicks || m_lastInput >= m_last) return true;
        constexpr int64_t kEarlyMicros = 4'000;
        int fps = std::max(1, m_engine->time().TargetFrameRate());
        if (m_renderer->SmallChangeFrames() >= kSmallChangeFrames && SteadyClock::now() - m_lastInput > kAmbientAfterInput)
            fps = std::min(fps, kAmbientFrameRate);
        const bool still = m_renderer->UnchangedFrames() >= kStillFramesBeforeIdle;
        int64_t nextWake = m_engine->TicksUntilNextWake();
        if (m_opts.frames || m_opts.seconds) nextWake = std::min(nextWake, IdleWait::kPollMicros);
        const int64_t since = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - m_last).count();
        return IdleWait::Next(still, 1'000'000 / fps, since + kEarlyMicros, nextWake).kind == IdleWait::Kind::None;
    }

    // What the run leaves behind: the last frame, the statistics and the exit code.
    int Finish(int exitCode) {
        Engine& engine = *m_engine;
        if (!m_opts.screenshot.empty() && !m_renderer->SaveScreenshot(m_opts.screenshot)) {
            Log::Error("Could not save the screenshot " + m_opts.screenshot);
            if (exitCode == kOk) exitCode = kFailed;
        }
        m_stats.SetRendererTotals(m_renderer->stats().skippedFrames, m_renderer->stats().rastersFromDisk);
        m_stats.SetRendererMemory(m_renderer->stats().pictureBytes, m_renderer->stats().exactCopyBytes,
                                  m_renderer->stats().textBytes);
        std::string error;
        if (!m_opts.stats.empty() && !m_stats.WriteJson(m_opts.stats, &error)) Log::Error(error);
        if (!m_opts.frameTimes.empty() && !m_stats.WriteFrameTimes(m_opts.frameTimes, &error)) Log::Error(error);
        exitCode = std::max(exitCode, engine.ExitCode());
        if (m_autopilot && m_autopilot->Failed()) {
            std::cerr << m_autopilot->FailureMessage() << "\n";
            exitCode = kFailed;
        } else if (m_autopilot && !m_autopilot->Finished() && !engine.QuitRequested()) {
            std::cerr << "autopilot: the run ended before the script did\n";
            exitCode = kFailed;
        }
        return exitCode;
    }

    // Runs on every way out: the game hears it is ending, the stores are written, SDL stops.
    void Shutdown() {
        if (m_engine) {
            m_engine->Shutdown();
            if (m_saves) m_saves->Flush();
            if (auto* prefs = m_engine->Service<Preferences>()) prefs->Save();
            m_engine.reset();
        } else if (m_preferences) {
            m_preferences.reset();
        }
        if (m_sdlStarted) SDL_Quit();
        Log::CloseFile();
        m_folderLock.Release();
    }

    int m_argc;
    char** m_argv;
    const Config m_config;  // a copy: in a browser the loop outlives the caller's
    const SteadyClock::time_point m_started = SteadyClock::now();
    LaunchOptions m_opts;
    std::string m_dataDir;
    FolderLock m_folderLock;  // held from the data folder's opening to the very end
    std::unique_ptr<Preferences> m_preferences;  // until the engine owns it
    std::optional<Engine> m_engine;
    SaveFileStore* m_saves = nullptr;
    Renderer* m_renderer = nullptr;
    SteadyClock::time_point m_lastInput = SteadyClock::now();
    Input* m_input = nullptr;
    Autopilot* m_autopilot = nullptr;
    std::shared_ptr<ManualClock> m_manualClock;
    int64_t m_runTicks = 0;  // date ticks of frames stepped
    FrameStats m_stats;
    SteadyClock::time_point m_last;
    int64_t m_fixedTicks = 0;
    bool m_sdlStarted = false;
    bool m_firstPresentMarked = false;
    bool m_waitedIdle = false;
};

int Application::Run(int argc, char** argv, const Config& config) {
    KeepHeapSmall();
    // On the heap: in a browser the loop goes on after this call's stack is gone, and this call
    // never returns there.
    auto session = std::make_unique<Session>(argc, argv, config);
    return session->Run();
}

}  // namespace gf
