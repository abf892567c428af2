// Plays every shipped level headless and keeps what a new player sees first: the goals popup, the top
// bar once play has started, and the board after the first moves, in English and in Russian.
//   glintfall-board-shots OUTDIR [--frames FRAMESDIR] [--levels 1,5,13] [--scale N] [--separate] [--popups DIR]
// OUTDIR gets one strip per level and language ("level-07-ru.png"), the three moments side by side at
// 1/N size (3 by default); --separate keeps the three moments as files of their own. With --frames, FRAMESDIR gets short sequences of the board's feedback: a
// goal piece flying to its counter, a booster forming, a callout. With --popups, DIR gets the popups
// around a level at full size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/glintfall_manager.h"
#include "home/shell_popups.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "core/module.h"
#include "economy/economy_module.h"
#include "game/game_module.h"
#include "services/services_module.h"
#include "game/rules/bot_player.h"
#include "game/scenes/board_scene.h"
#include "game/scenes/game_scene.h"
#include "core/localization_manager.h"
#include "tools/levels/level_files.h"

namespace fs = std::filesystem;
using namespace glintfall;

namespace {

// Runs the game engine with a headless renderer, steps it in fixed frames of 1/60 second, reads
// the pixels back and stores them as palette PNGs. A Session owns one engine with its own
// preferences folder; the Shoot functions open a level in it, run it to a chosen moment, and hand
// the grabbed pictures through Strip or directly to SavePng. The asset root and the clock are
// process-wide, so main sets them before the first Session exists. The Shoot functions return
// failure counts, and their sum decides the exit status.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Pixels are 0xAARRGGBB, row after row from the top with no padding, so `argb` holds exactly width
// * height entries. Strip and SavePng index by that rule.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Box-filtered to 1/scale, which keeps text edges readable at small sizes.
Picture Shrink(const std::vector<uint32_t>& argb, int width, int height, int scale) {
    Picture out;
    // Integer division drops leftover pixels at the right and bottom: 720x1280 at scale 3 becomes
    // 240x426, and the last two rows are left out. The scale must be at least 1.
    out.width = width / scale;
    out.height = height / scale;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const uint32_t p = argb[static_cast<size_t>(y * scale + dy) * width + (x * scale + dx)];
                    sum[0] += (p >> 16) & 0xff;
                    sum[1] += (p >> 8) & 0xff;
                    sum[2] += p & 0xff;
                }
            }
            // Each channel is averaged over scale * scale source pixels, 9 at scale 3. Source
            // alpha is ignored and the result is always opaque.
            const unsigned n = static_cast<unsigned>(scale * scale);
            out.argb[static_cast<size_t>(y) * out.width + x] =
                0xff000000u | ((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n);
        }
    }
    return out;
}

// Pictures side by side with a thin dark gap.
Picture Strip(const std::vector<Picture>& pictures) {
    Picture out;
    const int gap = 4;
    for (const Picture& p : pictures) {
        out.width += p.width;
        out.height = std::max(out.height, p.height);
    }
    // Needs at least one picture, as the gap count is one less than the number of pictures. Three
    // pictures 240 wide give 720 + 2 * 4 = 728.
    out.width += gap * static_cast<int>(pictures.size() - 1);
    // The fill is what shows in the gaps, and below any picture shorter than the tallest.
    out.argb.assign(static_cast<size_t>(out.width) * out.height, 0xff120c08u);
    int left = 0;
    for (const Picture& p : pictures) {
        for (int y = 0; y < p.height; ++y) {
            // Copied a row at a time because the strip's rows are longer than the picture's.
            std::copy_n(p.argb.begin() + static_cast<long>(y) * p.width, p.width,
                        out.argb.begin() + static_cast<long>(y) * out.width + left);
        }
        left += p.width + gap;
    }
    return out;
}

// 15-bit colour bin of a pixel.
int Bin(uint32_t p) { return static_cast<int>(((p >> 19) & 31) << 10 | ((p >> 11) & 31) << 5 | ((p >> 3) & 31)); }

// Saved with a palette of the 256 most common colours (of 15-bit bins), each pixel taking the
// nearest: the screens are flat art, and the files come out a third of their true-colour size.
bool SavePng(const Picture& picture, const fs::path& file) {
    std::vector<int> counts(1 << 15, 0);
    for (const uint32_t p : picture.argb) ++counts[static_cast<size_t>(Bin(p))];
    std::vector<int> order;
    for (int b = 0; b < (1 << 15); ++b) {
        // Only bins that occur are candidates, so a picture with fewer than 256 colours gets a
        // shorter palette with no unused entries.
        if (counts[static_cast<size_t>(b)] > 0) order.push_back(b);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return counts[static_cast<size_t>(a)] > counts[static_cast<size_t>(b)]; });
    // An 8-bit index can address no more than 256 entries; the rarest colours are the ones
    // dropped.
    if (order.size() > 256) order.resize(256);
    // Widens a 5-bit channel to the full 0 to 255 range: 31 becomes 255, so white stays white, and
    // 16 becomes 131.
    auto channel = [](int bin, int shift) { return ((bin >> shift) & 31) * 255 / 31; };
    // The search runs once per occurring colour bin, not once per pixel; the pixel loop further
    // down is then a plain table lookup.
    std::vector<uint8_t> nearest(1 << 15, 0);
    for (int b = 0; b < (1 << 15); ++b) {
        if (counts[static_cast<size_t>(b)] == 0) continue;
        int best = 0;
        int bestDistance = 1 << 30;
        for (size_t i = 0; i < order.size(); ++i) {
            const int dr = channel(b, 10) - channel(order[i], 10);
            const int dg = channel(b, 5) - channel(order[i], 5);
            const int db = channel(b, 0) - channel(order[i], 0);
            // Green weighs most and blue least, roughly as the eye judges brightness. The largest
            // possible value, 9 * 255 * 255 = 585225, stays below the starting bestDistance.
            const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            // The strict comparison lets the more common colour win a tie, since `order` is sorted
            // by count. A colour with its own palette entry has distance 0 and keeps it.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        nearest[static_cast<size_t>(b)] = static_cast<uint8_t>(best);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 8, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr) return false;
    std::vector<SDL_Color> colors;
    for (const int b : order) {
        colors.push_back({static_cast<Uint8>(channel(b, 10)), static_cast<Uint8>(channel(b, 5)),
                          static_cast<Uint8>(channel(b, 0)), 255});
    }
    SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, static_cast<int>(colors.size()));
    for (int y = 0; y < picture.height; ++y) {
        // SDL may pad rows, so each row start is computed from the pitch and not from the width.
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < picture.width; ++x) {
            row[x] = nearest[static_cast<size_t>(Bin(picture.argb[static_cast<size_t>(y) * picture.width + x]))];
        }
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    // Standard output lists just the files that were written.
    if (ok) std::printf("%s\n", file.string().c_str());
    return ok;
}

// One run of the game in one language, with its preferences kept under the folder it is given.
// Time inside it passes only when Frame is called, directly or through Run, so nothing waits for
// real seconds.
class Session {
public:
    Session(const fs::path& data, const std::string& lang) {
        // Filled in completely before it is moved into the engine, as the local pointer is empty
        // after that.
        auto prefs = std::make_unique<gf::Preferences>();
        prefs->Open(data.string());
        prefs->SetString(LocalizationManager::kLanguageKey, lang);
        // Shots show the board as it is shown to a player who has passed the first tutorial.
        prefs->SetInt("tutorialBlockBlockskeyxx", 1);
        engine.AddService(std::move(prefs));
        engine.AddService(std::make_unique<gf::Input>(), gf::FrameOrder::Input);
        // The engine owns the renderer; this is a borrowed pointer kept for reading pixels.
        renderer = &engine.AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer);
        engine.AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        std::string error;
        gf::Renderer::Options options;
        options.headless = true;
        if (!renderer->Init(options, &error)) {
            std::fprintf(stderr, "renderer: %s\n", error.c_str());
            // Null doubles as the failure mark that Ok() tests. The early return also skips the
            // modules and the manager, so Open and Grab have nothing to work with after it.
            renderer = nullptr;
            return;
        }
        RegisterShellPopups(gf::Resources::Current()->Prefabs());
        InstallModules(engine, {ServicesModule(), EconomyModule(), GameModule()});
        gf::Instantiate(GlintfallManager::Template());
        // A frame of zero length lets the engine run once with the new manager without moving time
        // on, before the language is changed.
        engine.Frame(0.0);
        LocalizationManager::Instance().ChangeLanguage(lang);
    }

    bool Ok() const { return renderer != nullptr; }

    GameScene* Open(int level) {
        // The seed depends on the level alone, 1005 for level 5, so a level starts from the same
        // random state in each language and on each run.
        gf::Random::Default().Seed(static_cast<uint32_t>(1000 + level));
        // LoadSceneNow takes just a scene name, so the level number travels through the manager
        // and has to be set before the load.
        GlintfallManager::instance->lastSelectedLevel = level;
        engine.world().LoadSceneNow("GameScene");
        engine.Frame(1.0 / 60.0);
        // The scene belongs to the world, not to the caller. The result is null when no GameScene
        // is found.
        return engine.world().FindObjectOfType<GameScene>();
    }

    void Run(double seconds) {
        // Rounds to the nearest whole frame: 3.4 seconds are 204 frames, while 0.07 seconds are
        // 4.2 and become 4.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(1.0 / 60.0);
    }

    Picture Grab(int scale) {
        std::vector<uint32_t> argb;
        // Shrink trusts the width and height passed to it, so the buffer read here has to be a
        // kWidth by kHeight frame.
        renderer->ReadPixels(argb);
        return Shrink(argb, kWidth, kHeight, scale);
    }

    // The biggest group on the board, or a booster when no group is left; -1 when there is none.
    static int BestMove(GameScene& board, int minimum = 2) {
        if (board.Rules() == nullptr) return -1;
        BotPlayer bot(board.level(), board.gameConfig());
        std::vector<BotMove> moves;
        bot.FindMoves(board.Rules()->GetBoard(), moves);
        int best = -1;
        int size = 0;
        for (const BotMove& move : moves) {
            // Groups count by their size and a booster counts as 1, so a group of two or more
            // beats any booster. Among equals the first move found is kept.
            const int value = move.booster ? 1 : move.size;
            if (value > size) {
                size = value;
                best = move.cell;
            }
        }
        // With a minimum of 6, a largest group of 5 gives -1. A board offering only boosters has
        // size 1 and is accepted just for a minimum of 1 or less, which is what PlayMove passes.
        return size >= minimum || (best >= 0 && minimum <= 1) ? best : -1;
    }

    // Plays the best move and waits for the board to settle.
    bool PlayMove(GameScene& board) {
        const int cell = BestMove(board, 1);
        if (cell < 0) return false;
        board.TapCell(cell);
        // Waits for at most 240 frames, 4 seconds of game time, so a board that stays busy cannot
        // hang the tool.
        for (int i = 0; i < 240 && board.IsBusy(); ++i) engine.Frame(1.0 / 60.0);
        Run(0.5);
        return true;
    }

    // Owns the services, including the one `renderer` points to, so that pointer is good for as
    // long as the session lives.
    gf::Engine engine;
    gf::Renderer* renderer = nullptr;
};

std::vector<int> ParseLevels(const std::string& text) {
    std::vector<int> levels;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Empty items are skipped, so "1,,5" gives 1 and 5. An empty result makes main fall back
        // to the shipped levels.
        if (!item.empty()) levels.push_back(std::stoi(item));
    }
    return levels;
}

int ShootLevels(const fs::path& out, const fs::path& scratch, const std::vector<int>& levels, int scale,
                bool separate) {
    int failures = 0;
    for (const std::string lang : {"en", "ru"}) {
        for (const int level : levels) {
            // A new session with its own folder for each level and language, so nothing saved
            // during one shows up in the next.
            Session session(scratch / ("data-" + lang + "-" + std::to_string(level)), lang);
            // A renderer that does not start ends the whole series, while a level that does not
            // load is counted and skipped.
            if (!session.Ok()) return failures + 1;
            GameScene* board = session.Open(level);
            if (board == nullptr || !board->HasLevel()) {
                std::fprintf(stderr, "level %d: the board did not load\n", level);
                ++failures;
                continue;
            }
            std::vector<Picture> shots;
            session.Run(1.0);  // the goals popup has opened
            shots.push_back(session.Grab(scale));
            // Brings the total to 3.4 seconds after the load, the same delay ShootFrames and
            // ShootPopups use before they touch the board.
            session.Run(2.4);  // closed; play has started
            shots.push_back(session.Grab(scale));
            // The result is ignored on purpose of the loop's shape: with no move left, the third
            // picture simply shows the board as it stands.
            for (int move = 0; move < 2; ++move) session.PlayMove(*board);
            shots.push_back(session.Grab(scale));
            char name[64];
            // Two digits at least, so names sort in level order up to 99.
            std::snprintf(name, sizeof name, "level-%02d-%s", level, lang.c_str());
            if (separate) {
                for (size_t i = 0; i < shots.size(); ++i) {
                    if (!SavePng(shots[i], out / (std::string(name) + "-" + std::to_string(i + 1) + ".png"))) ++failures;
                }
            } else if (!SavePng(Strip(shots), out / (std::string(name) + ".png"))) {
                ++failures;
            }
        }
    }
    return failures;
}

// A few frames after `action`, `step` seconds apart, as one strip.
int Sequence(Session& session, const fs::path& file, const std::function<void()>& action, int frames, double step,
             int scale) {
    std::vector<Picture> shots;
    // Runs once, before any picture: the first one shows the board one `step` after the action,
    // not the moment before it.
    action();
    for (int i = 0; i < frames; ++i) {
        session.Run(step);
        shots.push_back(session.Grab(scale));
    }
    return SavePng(Strip(shots), file) ? 0 : 1;
}

int ShootFrames(const fs::path& out, const fs::path& scratch) {
    int failures = 0;
    fs::create_directories(out);
    {
        // Level 1: the goal colour flies to its counter.
        Session session(scratch / "frames-goal", "en");
        GameScene* board = session.Open(1);
        if (board == nullptr) return 1;
        session.Run(3.4);
        // The move is chosen inside the action, on the board as it is when the sequence starts.
        failures += Sequence(session, out / "goal-flight.png", [&] { board->TapCell(Session::BestMove(*board)); }, 5,
                             0.1, 2);
    }
    {
        // The first level whose opening board holds a group big enough for a booster.
        Session session(scratch / "frames-booster", "en");
        // One session serves the whole search; each Open reseeds the generator and loads the scene
        // again.
        for (int level = 2; level <= 45; ++level) {
            GameScene* board = session.Open(level);
            if (board == nullptr || !board->HasLevel()) continue;
            session.Run(3.4);
            // Asked only after the opening 3.4 seconds have run. If no level from 2 to 45 has a
            // group of at least 6, no file is written and no failure is counted.
            const int cell = Session::BestMove(*board, 6);
            if (cell < 0) continue;
            // Each step of 0.07 seconds is 4 frames, so the five pictures cover 20 frames, a third
            // of a second.
            failures += Sequence(session, out / "booster-forming.png", [&] { board->TapCell(cell); }, 5, 0.07, 2);
            break;
        }
    }
    {
        // A big group earns a callout.
        Session session(scratch / "frames-callout", "ru");
        for (int level = 2; level <= 45; ++level) {
            GameScene* board = session.Open(level);
            if (board == nullptr || !board->HasLevel()) continue;
            session.Run(3.4);
            // Same search as for the booster, but the group must have at least 7 cells.
            const int cell = Session::BestMove(*board, 7);
            if (cell < 0) continue;
            // Steps of 0.16 seconds round to 10 frames, so this strip covers 50 frames, longer
            // than the booster one.
            failures += Sequence(session, out / "callout-ru.png", [&] { board->TapCell(cell); }, 5, 0.16, 2);
            break;
        }
    }
    return failures;
}

// The popups around a level, full size, for a close look: win and lose on a score level, the pause,
// the booster award, the offer of more moves.
int ShootPopups(const fs::path& out, const fs::path& scratch) {
    int failures = 0;
    fs::create_directories(out);
    for (const std::string lang : {"en", "ru"}) {
        Session session(scratch / ("popups-" + lang), lang);
        GameScene* board = session.Open(5);
        if (board == nullptr || !board->HasLevel()) return failures + 1;
        session.Run(3.4);
        // Opens a popup, lets it run for `seconds`, saves the frame, then closes it and runs
        // another 0.6 seconds. All popups of a language share one board, so the closing has to
        // finish before the next one opens.
        const auto shot = [&](const std::string& name, const std::function<void()>& open, double seconds) {
            open();
            session.Run(seconds);
            std::vector<uint32_t> argb;
            session.renderer->ReadPixels(argb);
            // A scale of 1 keeps all 720x1280 pixels; Shrink then just forces them opaque.
            if (!SavePng(Shrink(argb, kWidth, kHeight, 1), out / (name + "-" + lang + ".png"))) ++failures;
            board->CloseCurrentPopup();
            session.Run(0.6);
        };
        shot("win", [&] { board->OpenWinPopup(); }, 2.6);
        shot("lose", [&] { board->OpenLosePopup(); }, 1.4);
        shot("pause", [&] { board->OnSettingsButtonPressed(); }, 1.0);
        shot("award", [&] { board->OpenPopup<Popup>("Popups/BoosterAwardPopup"); }, 1.0);
        shot("more-moves", [&] { board->OpenNoMovesOrTimePopup(); }, 1.0);
        shot("quit", [&] { board->OpenPopup<Popup>("Popups/QuitGamePopup"); }, 1.0);
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--frames FRAMESDIR] [--levels 1,5,13] [--scale N] [--separate] [--popups DIR]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::path frames;
    fs::path popups;
    std::vector<int> levels;
    int scale = 3;
    bool separate = false;
    // Steps by two because the other options come with a value.
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--separate") {
            separate = true;
            // Takes back one of the two steps, as this option has no value; without it the next
            // argument would be skipped.
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", option.c_str());
            return 2;
        }
        if (option == "--frames") frames = argv[i + 1];
        else if (option == "--popups") popups = argv[i + 1];
        else if (option == "--levels") levels = ParseLevels(argv[i + 1]);
        else if (option == "--scale") scale = std::max(1, std::stoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const fs::path assets = fs::path(GLINTFALL_SOURCE_DIR) / "assets";
    if (levels.empty()) {
        for (const fs::path& file : levels::ShippedLevels(assets)) {
            // Shipped level files must have a stem that starts with a number, as std::stoi throws
            // otherwise.
            levels.push_back(std::stoi(file.stem().string()));
        }
        // Sorted as numbers, so 2 comes before 10, which file names without padding would not
        // give.
        std::sort(levels.begin(), levels.end());
    }
    gf::Log::SetStderrLevel(gf::LogLevel::Error);
    gf::AssetLocator::SetRoot(assets);
    // A fixed time keeps anything that reads this clock the same from one run to the next.
    gf::Clock::Install(gf::ManualClock::FromText("2024-05-01T10:00:00"));
    // The process id keeps the saved data of runs going on at the same time apart.
    const fs::path scratch = fs::temp_directory_path() / ("glintfall-board-shots-" + std::to_string(::getpid()));
    fs::create_directories(out);
    int failures = ShootLevels(out, scratch, levels, scale, separate);
    if (!frames.empty()) failures += ShootFrames(frames, scratch);
    if (!popups.empty()) failures += ShootPopups(popups, scratch);
    // The sessions are local to the Shoot functions, so none is left that could still use the
    // manual clock.
    gf::Clock::Install(nullptr);
    std::error_code ec;
    // With the error code, a scratch folder that cannot be removed neither throws nor changes the
    // exit status.
    fs::remove_all(scratch, ec);
    return failures == 0 ? 0 : 1;
}
