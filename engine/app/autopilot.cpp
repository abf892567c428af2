/*
 * Turns a text script into a list of commands and plays it against the running game from inside
 * the frame loop. Loading checks the first word of each line against the handler table, so a
 * game's own commands must be registered before the script is loaded. OnBeginFrame then runs the
 * handler of the current command: Next moves on within the same frame, Wait keeps the command for
 * the next call, and Fail ends the script and asks the engine to quit with code 1. Handlers reach
 * input, drawing and preferences through m_hooks and report a missing hook as a failed command.
 */
#include "engine/app/autopilot.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/core_log.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/number_text.h"

namespace gf {
namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Text after the first `skip` words, with its inner spacing kept.
std::string RestAfter(const std::string& line, int skip) {
    size_t pos = 0;
    // Each round steps over the blanks before a word, then over the word, and leaves pos on the
    // blank after it. With skip 2, "expect-text A/B  Two  words" gives "Two  words". A line that
    // ends within the skipped words gives an empty string.
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    std::string rest = line.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

// A click handler that is not a Selectable only has to be enabled; a Selectable must be
// interactable too. A component that does not qualify does not end the search, because another one
// on the same object may still take the click.
bool IsClickable(GameObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.Enabled() || !dynamic_cast<IPointerClickHandler*>(&c)) continue;
        if (auto* selectable = dynamic_cast<Selectable*>(&c); selectable && !selectable->interactable) continue;
        return true;
    }
    return false;
}

// Compares whole texts, so "Play" does not match a label reading "Play again". An inactive object
// cuts off everything below it.
bool ShowsText(GameObject& o, const std::string& text) {
    if (!o.ActiveInHierarchy()) return false;
    if (auto* t = o.GetComponent<Text>(); t && t->Enabled() && t->text() == text) return true;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (ShowsText(o.Child(i), text)) return true;
    return false;
}

// Later siblings draw over earlier ones, so the walk goes from the last child back.
GameObject* TopmostButtonIn(GameObject& o, const std::string& text) {
    if (!o.ActiveInHierarchy()) return nullptr;
    // The test comes before the decrement: three children are visited as 2, 1, 0, and with no
    // children the unsigned index is never used.
    for (size_t i = o.ChildCount(); i-- > 0;)
        if (GameObject* found = TopmostButtonIn(o.Child(i), text)) return found;
    // Reached only when no child matched, so a button nested in a clickable container wins over
    // the container, which shows the same text through it.
    return IsClickable(o) && ShowsText(o, text) ? &o : nullptr;
}

}  // namespace

Autopilot::Autopilot() { InstallBuiltins(); }

GameObject* Autopilot::FindPath(const std::string& path, bool includeInactive) {
    World& world = Engine::Current().world();
    return includeInactive ? world.FindAny(path) : world.Find(path);
}

GameObject* Autopilot::FindButtonWithText(const std::string& text) {
    // The roots are collected first so they can be searched from the last one back, the same order
    // TopmostButtonIn uses for children.
    std::vector<GameObject*> roots;
    Engine::Current().world().ForEachRoot([&](GameObject& root) { roots.push_back(&root); });
    for (size_t i = roots.size(); i-- > 0;)
        if (GameObject* found = TopmostButtonIn(*roots[i], text)) return found;
    return nullptr;
}

bool Autopilot::LoadFile(const std::string& path, std::string* error) {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
    // With an error code passed in, a missing or unreadable path gives false here instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot read script " + path + ": not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read script " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which LoadText accepts as a script with no commands.
    text << in.rdbuf();
    return LoadText(text.str(), error);
}

// Replaces the script loaded before and starts from its first command. One unknown command drops
// the whole list, so no part of a misspelt script is played. Arguments are not checked here but by
// the handlers, when their turn comes.
bool Autopilot::LoadText(const std::string& text, std::string* error) {
    m_commands.clear();
    m_next = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the script
        // file.
        ++number;
        // getline leaves the '\r' of a Windows line ending in place; without this it would end up
        // in the command text quoted by failure messages.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = SplitWords(line);
        // The test looks at the first word, so a comment may be indented. A word read from the
        // stream has at least one character, which makes words[0][0] valid.
        if (words.empty() || words[0][0] == '#') continue;
        if (!m_handlers.count(words[0])) {
            if (error) *error = "line " + std::to_string(number) + ": unknown command '" + words[0] + "'";
            m_commands.clear();
            return false;
        }
        Command c;
        c.line = number;
        c.text = line;
        c.name = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // Skips the command name and the first argument: "expect-text Canvas/Title Two words"
        // leaves "Two words" here, while args holds three separate words.
        c.rest = RestAfter(line, 2);
        m_commands.push_back(std::move(c));
    }
    return true;
}

void Autopilot::Fail(const Command& command, const std::string& reason) {
    m_failed = true;
    m_failure = "autopilot: line " + std::to_string(command.line) + ": " + command.text + ": " + reason;
    CoreLog(CoreLogLevel::Error, m_failure);
    // Puts the script at its end: Finished() becomes true and the remaining commands do not run in
    // the frames before the engine stops. The list itself must stay, since `command` refers to an
    // element of it.
    m_next = m_commands.size();
    Engine::Current().RequestQuit(1);
}

void Autopilot::OnBeginFrame() {
    // Commands that finish at once run back to back in the same frame.
    while (m_next < m_commands.size()) {
        Command& c = m_commands[m_next];
        // Start values are taken once, on the first call, so a command that waits measures from
        // the frame it began in and not from the latest one.
        if (!c.begun) {
            c.begun = true;
            c.startTicks = Engine::Current().time().GameTicks();
            c.startFrame = Engine::Current().time().FrameCount();
        }
        // The name was checked while loading, so the lookup finds a handler. `c` refers into
        // m_commands, so a handler must not load another script.
        const Result r = m_handlers[c.name](c);
        if (r.status == Status::Wait) return;
        if (r.status == Status::Fail) {
            Fail(c, r.reason);
            return;
        }
        ++m_next;
    }
}

// Runs from the constructor, before hooks can be set; the handlers keep `this` and read m_hooks
// when called. Registering the same name later replaces a built-in command.
void Autopilot::InstallBuiltins() {
    // An empty result means there are enough arguments; extra ones are accepted. Handlers capture
    // it by value because this local is gone by the time they run.
    auto needArgs = [](Command& c, size_t n) -> std::optional<Result> {
        if (c.args.size() < n) return Result::Fail("expected " + std::to_string(n) + " argument(s)");
        return std::nullopt;
    };

    Register("wait", [needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        double seconds = 0;
        if (!ParseDouble(c.args[0], seconds) || seconds < 0) return Result::Fail("not a number of seconds");
        // Game time stands still in the background: only focus-gained can end such a wait.
        if (Engine::Current().Paused()) return Result::Fail("the window has no focus; game time does not pass");
        const int64_t elapsed = Engine::Current().time().GameTicks() - c.startTicks;
        // "wait 0" is done on its first call, so the next command runs in the same frame.
        return elapsed >= SecondsToTicks(seconds) ? Result::Next() : Result::Wait();
    });
    Register("frames", [needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        double n = 0;
        if (!ParseDouble(c.args[0], n) || n < 0) return Result::Fail("not a frame count");
        if (Engine::Current().Paused()) return Result::Fail("the window has no focus; no frames run");
        const uint64_t elapsed = Engine::Current().time().FrameCount() - c.startFrame;
        // A command begun at frame count 10 with "frames 2" ends once the count reaches 12. A
        // fraction is cut off, so 2.9 also means 2.
        return elapsed >= static_cast<uint64_t>(n) ? Result::Next() : Result::Wait();
    });
    Register("quit", [](Command&) {
        // The command never finishes, so the request is repeated each frame and Finished() stays
        // false until the loop ends.
        Engine::Current().RequestQuit(0);
        return Result::Wait();  // nothing after quit runs
    });
    Register("expect-active", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        // Inactive objects are searched too, so the message can tell a wrong path from a hidden
        // object.
        GameObject* o = FindPath(c.args[0], true);
        if (!o) return Result::Fail("no object at this path");
        return o->ActiveInHierarchy() ? Result::Next() : Result::Fail("object is inactive");
    });
    Register("expect-inactive", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        GameObject* o = FindPath(c.args[0], true);
        if (!o) return Result::Fail("no object at this path");
        return o->ActiveInHierarchy() ? Result::Fail("object is active") : Result::Next();
    });
    Register("expect-absent", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        GameObject* o = FindPath(c.args[0], true);
        // An inactive object still counts as present; only a path that leads nowhere passes.
        return o ? Result::Fail(o->ActiveInHierarchy() ? "object is there" : "object is there, inactive")
                 : Result::Next();
    });
    Register("expect-text", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        GameObject* o = FindPath(c.args[0], true);
        if (!o) return Result::Fail("no object at this path");
        if (!m_hooks.text) return Result::Fail("texts are not available");
        auto text = m_hooks.text(*o);
        if (!text) return Result::Fail("object shows no text");
        // Inner spacing and case must match exactly. With only a path given, rest is empty and the
        // object is expected to show an empty text.
        if (*text != c.rest) return Result::Fail("text is \"" + *text + "\"");
        return Result::Next();
    });
    Register("expect-pref", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 2)) return *bad;
        if (!m_hooks.pref) return Result::Fail("preferences are not available");
        auto value = m_hooks.pref(c.args[0]);
        if (!value) return Result::Fail("key is absent");
        // Text is compared first, so values that are not numbers work too. The numeric comparison
        // has no tolerance: 1.50 equals 1.5, but 0.1 and 0.1001 differ.
        if (*value != c.rest) {
            double a = 0, b = 0;  // 1 and 1.0 are the same number
            if (!(ParseDouble(*value, a) && ParseDouble(c.rest, b) && a == b)) return Result::Fail("value is " + *value);
        }
        return Result::Next();
    });
    Register("click", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        GameObject* o = FindPath(c.args[0], false);
        // The second search only picks the message, telling a hidden object from a wrong path.
        if (!o) return Result::Fail(FindPath(c.args[0], true) ? "object is inactive" : "no object at this path");
        if (!m_hooks.screenRect || !m_hooks.tap) return Result::Fail("pointer input is not available");
        auto rect = m_hooks.screenRect(*o);
        if (!rect) return Result::Fail("object has no place on screen");
        // The tap hook receives just the centre point of the rectangle, not the object.
        m_hooks.tap(rect->Center());
        return Result::Next();
    });
    Register("click-text", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        // The label starts right after the command name. For "click-text Play again" this gives
        // "Play again", whereas c.rest would hold only "again".
        const std::string text = RestAfter(c.text, 1);
        GameObject* o = FindButtonWithText(text);
        if (!o) {
            // A label fills in its text on its first frames; give a screen that is still opening time.
            const int64_t waited = Engine::Current().time().GameTicks() - c.startTicks;
            // The search is repeated on each call until 2 game seconds have passed. A paused game
            // has to fail at once, because its time stands still and the limit would never be
            // reached.
            if (Engine::Current().Paused() || waited >= SecondsToTicks(kClickTextPatience))
                return Result::Fail("no active button shows this text");
            return Result::Wait();
        }
        if (!m_hooks.screenRect || !m_hooks.tap) return Result::Fail("pointer input is not available");
        auto rect = m_hooks.screenRect(*o);
        if (!rect) return Result::Fail("the button has no place on screen");
        m_hooks.tap(rect->Center());
        return Result::Next();
    });
    Register("tap", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 2)) return *bad;
        double x = 0, y = 0;
        if (!ParseDouble(c.args[0], x) || !ParseDouble(c.args[1], y)) return Result::Fail("not a screen point");
        if (!m_hooks.tap) return Result::Fail("pointer input is not available");
        // The same hook receives the centres computed by click, so X and Y are in the coordinates
        // that screenRect returns.
        m_hooks.tap(Vec2{static_cast<float>(x), static_cast<float>(y)});
        return Result::Next();
    });
    Register("key", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        // The hook is tested before it is called, since calling an empty std::function throws. A
        // missing hook and a refused name give the same message.
        if (!m_hooks.key || !m_hooks.key(c.args[0])) return Result::Fail("unknown key");
        return Result::Next();
    });
    Register("clock-advance", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        double seconds = 0;
        // Unlike wait, a negative number is accepted and passed on to the hook.
        if (!ParseDouble(c.args[0], seconds)) return Result::Fail("not a number of seconds");
        if (!m_hooks.advanceClock) return Result::Fail("the clock cannot be moved");
        m_hooks.advanceClock(seconds);
        return Result::Next();
    });
    // Both focus commands share one body; each handler keeps its own copy of `gained`.
    for (const bool gained : {false, true}) {
        Register(gained ? "focus-gained" : "focus-lost", [this, gained](Command&) {
            if (!m_hooks.focus) return Result::Fail("the window focus cannot be changed");
            m_hooks.focus(gained);
            return Result::Next();
        });
    }
    // Whether music can be heard at this moment: a track plays, not muted and not at volume 0.
    Register("expect-music", [needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        const bool wantPlaying = c.args[0] == "playing";
        if (!wantPlaying && c.args[0] != "stopped") return Result::Fail("expected playing or stopped");
        Audio* audio = Engine::Current().Service<Audio>();
        // Without an audio service nothing is audible, so "stopped" passes and "playing" fails. A
        // muted track also counts as stopped, and the last message tells it from no track at all.
        const bool playing = audio && audio->IsMusicAudible();
        if (playing == wantPlaying) return Result::Next();
        if (playing) return Result::Fail("the music plays");
        return Result::Fail(audio && audio->IsMusicPlaying() ? "the track plays silenced" : "no music track plays");
    });
    Register("screenshot", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        // The file name is a single word: anything after a blank in it is ignored. The same holds
        // for dump-tree.
        if (!m_hooks.screenshot || !m_hooks.screenshot(c.args[0])) return Result::Fail("screenshot failed");
        return Result::Next();
    });
    Register("dump-tree", [this, needArgs](Command& c) {
        if (auto bad = needArgs(c, 1)) return *bad;
        if (!m_hooks.dumpTree || !m_hooks.dumpTree(c.args[0])) return Result::Fail("could not write the tree");
        return Result::Next();
    });
}

}  // namespace gf
