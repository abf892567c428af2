#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace gf {

// Plays a script of player actions against the running game, one command a line:
//   wait SECONDS | frames N | click PATH | click-text TEXT | tap X Y | key NAME | clock-advance SECONDS
//   expect-active PATH | expect-inactive PATH | expect-absent PATH | expect-text PATH TEXT
//   expect-pref KEY VALUE | focus-lost | focus-gained | screenshot FILE | dump-tree FILE | quit
// Blank lines and lines starting with '#' are skipped. A failed expectation or an unknown path stops
// the run with exit code 1 and a message naming the line. Games add their own commands.
class Autopilot : public EngineService {
public:
    enum class Status { Next, Wait, Fail };
    struct Result {
        Status status = Status::Next;
        std::string reason;
        static Result Next() { return {}; }
        static Result Wait() { return {Status::Wait, {}}; }
        static Result Fail(std::string why) { return {Status::Fail, std::move(why)}; }
    };
    struct Command {
        int line = 0;
        std::string text;
        std::string name;
        std::vector<std::string> args;
        std::string rest;  // everything after the first argument, for texts with spaces
        // Per-command scratch state while it waits.
        bool begun = false;
        int64_t startTicks = 0;
        uint64_t startFrame = 0;
    };
    // A handler is called every frame until it returns Next or Fail.
    using Handler = std::function<Result(Command&)>;

    // Ways into the running game, filled in by the application (kept as hooks so the autopilot does
    // not depend on the renderer, the input system or the preference store).
    struct Hooks {
        std::function<std::optional<Rect>(GameObject&)> screenRect;
        std::function<std::optional<std::string>(GameObject&)> text;
        std::function<void(Vec2)> tap;
        std::function<bool(const std::string&)> key;
        std::function<std::optional<std::string>(const std::string&)> pref;
        std::function<void(double)> advanceClock;
        std::function<bool(const std::string&)> screenshot;
        std::function<bool(const std::string&)> dumpTree;
        // The window lost (false) or regained (true) the focus.
        std::function<void(bool)> focus;
    };

    // How long click-text waits for a button showing its text to appear (game seconds).
    static constexpr double kClickTextPatience = 2.0;

    Autopilot();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void Register(const std::string& name, Handler handler) { m_handlers[name] = std::move(handler); }

    bool LoadFile(const std::string& path, std::string* error);
    bool LoadText(const std::string& text, std::string* error);

    void OnBeginFrame() override;

    bool Finished() const { return m_next >= m_commands.size(); }
    // A script plays on game time, frame by frame.
    int64_t TicksUntilChange() const override { return Finished() ? kNoWake : 0; }
    bool Failed() const { return m_failed; }
    const std::string& FailureMessage() const { return m_failure; }

    // Shared helpers for game commands.
    static GameObject* FindPath(const std::string& path, bool includeInactive);
    // The topmost active, clickable object whose own text or a text below it reads `text`.
    static GameObject* FindButtonWithText(const std::string& text);

private:
    void Fail(const Command& command, const std::string& reason);
    void InstallBuiltins();

    Hooks m_hooks;
    std::map<std::string, Handler> m_handlers;
    std::vector<Command> m_commands;
    size_t m_next = 0;
    bool m_failed = false;
    std::string m_failure;
};

}  // namespace gf
