/*
 * Turns the program's arguments into a LaunchOptions value and builds the help text that describes
 * them. Parse walks argv once, left to right, writes each recognised option straight into the
 * caller's struct and stops at the first problem. A failed parse therefore leaves the earlier
 * options set, and a repeated option keeps its last value. Usage shares no table with Parse, so an
 * option added to one must be added to the other by hand.
 */
#include "engine/app/launch_options.h"

#include "engine/util/number_text.h"

#include <cmath>
#include <sstream>

namespace gf {

bool LaunchOptions::Parse(int argc, const char* const* argv, const std::set<std::string>& extraWithValue,
                          LaunchOptions& out, std::string* error) {
    // Gives false itself, so an error site can end Parse with a single return; a null error
    // pointer just drops the message.
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves the loop's own index past it, so the value is not read
        // again as an option. Any text is taken, even with leading dashes: "--scene --headless"
        // sets the scene to "--headless".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--dump-prefs") {
            out.dumpPrefs = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--scene" || arg == "--clock" || arg == "--lang" ||
                   arg == "--screenshot" || arg == "--stats" || arg == "--frame-times" || arg == "--script") {
            // An empty argument counts as a missing one here.
            if (!value(v) || v.empty()) return fail(arg + " needs a value");
            if (arg == "--data-dir") out.dataDir = v;
            else if (arg == "--assets") out.assetsDir = v;
            else if (arg == "--scene") out.scene = v;
            else if (arg == "--clock") out.clock = v;
            else if (arg == "--lang") out.lang = v;
            else if (arg == "--screenshot") out.screenshot = v;
            else if (arg == "--stats") out.stats = v;
            else if (arg == "--frame-times") out.frameTimes = v;
            else out.script = v;
        } else if (arg == "--frames") {
            long n = 0;
            // 0 passes and is stored, which differs from leaving the optional unset.
            if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--frames needs a whole number of frames");
            out.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds");
            out.seconds = s;
        } else if (arg == "--fixed-dt") {
            double ms = 0;
            // 1000 itself is allowed, a step of one whole second; 0 is not.
            if (!value(v) || !ParseDouble(v, ms) || ms <= 0 || ms > 1000) return fail("--fixed-dt needs milliseconds (0..1000]");
            out.fixedDtMs = ms;
        } else if (arg == "--seed") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--seed needs a whole non-negative number");
            // The check above has ruled out negatives, so the cast cannot wrap round to a huge
            // seed.
            out.seed = static_cast<unsigned long long>(n);
        } else if (extraWithValue.count(arg)) {
            // Built-in names are matched first, so a game option of the same name never gets here.
            // Unlike the built-in text options, these may have an empty value.
            if (!value(v)) return fail(arg + " needs a value");
            out.extra[arg] = v;
        } else {
            return fail("unknown option " + arg + " (see --help)");
        }
    }
    return true;
}

std::string LaunchOptions::Usage(const std::string& program, const std::vector<std::string>& extraHelp) {
    std::ostringstream s;
    s << "usage: " << program << " [options]\n"
      << "  --headless              no window: dummy video and audio, software renderer\n"
      << "  --data-dir DIR          where progress, saves and the log live\n"
      << "  --assets DIR            the assets folder to use\n"
      << "  --scene NAME            the first scene\n"
      << "  --frames N              quit after N frames\n"
      << "  --seconds S             quit after S seconds of game time\n"
      << "  --fixed-dt MS           every frame advances MS milliseconds (deterministic runs)\n"
      << "  --clock YYYY-MM-DDTHH:MM:SS  the device clock starts there\n"
      << "  --seed N                seed of the game's random source\n"
      << "  --lang CODE             the system language the game sees (en, ru)\n"
      << "  --screenshot FILE.png   save the last frame\n"
      << "  --stats FILE.json       frame timings, peak memory, start-up phases\n"
      << "  --frame-times FILE      every frame's wall and processor ms, one line each\n"
      << "  --dump-prefs            print the saved preferences as JSON and exit\n"
      << "  --script FILE           play an autopilot script\n"
      << "  --version               print the version and exit\n";
    for (const auto& line : extraHelp) s << "  " << line << "\n";
    return s.str();
}

}  // namespace gf
