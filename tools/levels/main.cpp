// glintfall-levels: checks, plays, calibrates, draws and reports the game's levels with the
// board's own rules. Run with no arguments for the usage.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/board_picture.h"
#include "tools/levels/level_calibrate.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_play.h"
#include "tools/levels/level_report.h"

namespace fs = std::filesystem;
using namespace glintfall;
using namespace glintfall::levels;

namespace {

// Exit statuses of the program: 1 when a command could not finish or the check found problems, 2
// when the command line itself is wrong.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* kUsageText =
    "usage: glintfall-levels COMMAND [options]\n"
    "  check [FILES...]                      every shipped level when no file is given\n"
    "  play LEVEL [--runs N] [--strategy random|greedy|goal] [--seed S] [--json]\n"
    "  calibrate LEVEL [--runs N] [--seed S] [--target PERCENT] [--write]\n"
    "  render LEVEL --out FILE.png\n"
    "  report --out FILE.md [--runs N] [--seed S]\n"
    "LEVEL is a level file or a shipped level's number.\n"
    "Every command takes --assets DIR (the assets folder) and --config FILE (the game configuration).\n";

// Options and flags are stored under their full spelling, so lookups must include the leading
// dashes. An option given twice keeps its last value.
struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;

    bool Flag(const std::string& name) const {
        return std::find(flags.begin(), flags.end(), name) != flags.end();
    }
    std::optional<std::string> Option(const std::string& name) const {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Returns the status as well as printing, so a command can end with "return Usage(...)".
// Everything goes to the error stream, which leaves standard output to results.
int Usage(const std::string& message = {}) {
    if (!message.empty()) {
        std::cerr << "glintfall-levels: " << message << "\n";
    }
    std::cerr << kUsageText;
    return kUsage;
}

// Knows which options exist but not which command takes them: "render 3 --out a.png --runs 5"
// parses, and the runs are ignored. On failure it fills error and returns nothing.
std::optional<Args> Parse(int argc, char** argv, std::string& error) {
    static const std::vector<std::string> kValued{"--runs", "--strategy", "--seed", "--target",
                                                   "--out",  "--assets",   "--config"};
    static const std::vector<std::string> kFlags{"--json", "--write"};
    Args args;
    if (argc < 2) {
        error = "no command";
        return std::nullopt;
    }
    // Taken without a look at its form, so "--help" arrives in main as a command, and options have
    // to follow the command.
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (std::find(kValued.begin(), kValued.end(), arg) != kValued.end()) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: in "--seed --json" the seed
            // becomes "--json", which the number check then refuses.
            args.options[arg] = argv[++i];
        } else if (std::find(kFlags.begin(), kFlags.end(), arg) != kFlags.end()) {
            args.flags.push_back(arg);
        } else if (arg.rfind("--", 0) == 0) {
            // Reached after the known names have been tried. A single dash is not caught, so "-5"
            // becomes a positional argument.
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            args.positional.push_back(arg);
        }
    }
    return args;
}

// Accepts the text only when all of it is a decimal number: "12x" is refused because parsing stops
// at the x. Nothing is returned for values below lowest or too large for long long.
std::optional<long long> Number(const std::string& text, long long lowest) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number look bad.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test: parsing stops at once on the terminator, which looks the same
    // as a fully read number.
    if (text.empty() || *end != '\0' || errno != 0 || value < lowest) {
        return std::nullopt;
    }
    return value;
}

struct Context {
    fs::path assets;
    GameConfiguration config;
};

// Prints its own message on failure, so callers just return kFailed.
std::optional<Context> LoadContext(const Args& args) {
    Context context;
    context.assets = AssetsFolder(args.Option("--assets").value_or(""));
    // A configuration named on the command line wins over the one in the assets folder.
    const fs::path configPath = args.Option("--config").value_or((context.assets / "game_configuration.json").string());
    std::string error;
    auto config = LoadConfiguration(configPath, &error);
    if (!config) {
        std::cerr << "glintfall-levels: the game configuration cannot be used:\n" << error << "\n";
        return std::nullopt;
    }
    context.config = std::move(*config);
    return context;
}

// A file path, or the number of a shipped level.
fs::path LevelPath(const Context& context, const std::string& level) {
    // An existing file wins over a shipped level, so a file called "12" in the working folder
    // hides level 12. The text is used as typed: "7" leads to 7.json, but "007" to 007.json.
    if (const auto number = Number(level, 1); number && !fs::exists(level)) {
        return context.assets / "Levels" / (level + ".json");
    }
    return level;
}

// A level that the game can lay out; its other problems are shown but do not stop the command.
std::optional<LevelFile> LoadPlayable(const Context& context, const std::string& level) {
    LevelFile file = LoadLevelFile(LevelPath(context, level), level);
    const auto problems = CheckLevel(file, context.config);
    for (const LevelProblem& problem : problems) {
        // Problems go to the error stream so that they do not mix with output such as the JSON of
        // the play command.
        std::cerr << ToString(problem) << "\n";
    }
    // ValidateLevel is consulted only after a successful load. These two tests alone decide the
    // refusal; the problems printed above do not.
    if (!file.loaded || !ValidateLevel(file.level).empty()) {
        std::cerr << "glintfall-levels: " << file.name << " cannot be played\n";
        return std::nullopt;
    }
    return file;
}

int Check(const Args& args) {
    auto context = LoadContext(args);
    if (!context) {
        return kFailed;
    }
    std::vector<std::pair<fs::path, std::string>> files;
    if (args.positional.empty()) {
        for (const fs::path& path : ShippedLevels(context->assets)) {
            files.emplace_back(path, "Levels/" + path.filename().string());
        }
        // An empty levels folder counts as a failure; otherwise a wrong assets path would report
        // zero problems and succeed.
        if (files.empty()) {
            std::cerr << "glintfall-levels: no level under " << (context->assets / "Levels").string() << "\n";
            return kFailed;
        }
    } else {
        for (const std::string& name : args.positional) {
            files.emplace_back(name, name);
        }
    }
    // The shipped levels also keep the designers' rules; files named on the command line may be test boards.
    const bool shipped = args.positional.empty();
    int problems = 0;
    for (const auto& [path, name] : files) {
        // A file with problems does not stop the loop, so one run lists the problems of all the
        // files.
        for (const LevelProblem& problem : CheckLevel(LoadLevelFile(path, name), context->config, shipped)) {
            std::cout << ToString(problem) << "\n";
            ++problems;
        }
    }
    std::cout << files.size() << " level files checked, " << problems << " problems\n";
    // Any problem gives a non-zero status, so a script can stop on it.
    return problems == 0 ? kOk : kFailed;
}

int Play(const Args& args) {
    if (args.positional.size() != 1) {
        return Usage("play takes one level");
    }
    // The options are checked before anything is loaded, so a mistyped one ends with the usage
    // status even when the level or configuration is bad too.
    PlayOptions options;
    if (const auto runs = args.Option("--runs")) {
        const auto n = Number(*runs, 1);
        // The upper bound also keeps the cast to int below within range.
        if (!n || *n > 1000000) return Usage("--runs takes a number from 1 to 1000000");
        options.runs = static_cast<int>(*n);
    }
    if (const auto seed = args.Option("--seed")) {
        const auto n = Number(*seed, 0);
        if (!n) return Usage("--seed takes a number of 0 or more");
        // The number was parsed as a signed value of at least 0, so seeds end at the largest long
        // long although the field is unsigned.
        options.seed = static_cast<std::uint64_t>(*n);
    }
    if (const auto name = args.Option("--strategy")) {
        const auto strategy = StrategyFromName(*name);
        if (!strategy) return Usage("--strategy is random, greedy or goal");
        options.strategy = *strategy;
    }
    auto context = LoadContext(args);
    if (!context) return kFailed;
    const auto file = LoadPlayable(*context, args.positional[0]);
    if (!file) return kFailed;
    const PlaySummary summary = PlayLevel(file->level, context->config, options);
    if (args.Flag("--json")) {
        std::cout << ToJson(summary).dump(2) << "\n";
    } else {
        std::cout << ToText(summary);
    }
    return kOk;
}

// "--runs N" and "--seed S" shared by the commands that play; the message when one is wrong.
const char* ReadRunsAndSeed(const Args& args, int& runs, std::uint64_t& seed) {
    // Missing options leave runs and seed as they came in, so the caller sets its defaults first.
    // If the seed is wrong, runs may already have changed; callers stop on any message. The
    // messages are literals and need no freeing.
    if (const auto value = args.Option("--runs")) {
        const auto n = Number(*value, 1);
        if (!n || *n > 1000000) return "--runs takes a number from 1 to 1000000";
        runs = static_cast<int>(*n);
    }
    if (const auto value = args.Option("--seed")) {
        const auto n = Number(*value, 0);
        if (!n) return "--seed takes a number of 0 or more";
        seed = static_cast<std::uint64_t>(*n);
    }
    return nullptr;
}

int CalibrateCommand(const Args& args) {
    if (args.positional.size() != 1) {
        return Usage("calibrate takes one level");
    }
    int runs = 200;
    std::uint64_t seed = 1;
    if (const char* problem = ReadRunsAndSeed(args, runs, seed)) return Usage(problem);
    // A target moves the limit to it even when the limit is already in the band.
    std::optional<double> target;
    if (const auto value = args.Option("--target")) {
        // Whole percentages only, both ends of the band included: "72.5" is refused because Number
        // stops at the point.
        const auto n = Number(*value, static_cast<long long>(kLowestWinRate));
        if (!n || *n > static_cast<long long>(kHighestWinRate)) {
            return Usage("--target takes a percentage from 50 to 85");
        }
        target = static_cast<double>(*n);
    }
    auto context = LoadContext(args);
    if (!context) return kFailed;
    const auto file = LoadPlayable(*context, args.positional[0]);
    if (!file) return kFailed;
    // The target is filled in either way, so the last argument is what tells a requested target
    // from the default one.
    const Calibration calibration = Calibrate(file->level, context->config, runs, seed,
                                              target.value_or(kDefaultTargetWinRate), target.has_value());
    std::cout << ToText(file->level, calibration);
    // Without --write the command is a trial run: the result is printed and the level file stays
    // as it was.
    if (!args.Flag("--write")) {
        return kOk;
    }
    std::string error;
    // Works on the text that was loaded instead of writing the parsed level out again. If it
    // yields nothing, no file has been touched yet.
    const auto text = ApplyCalibration(file->text, calibration, &error);
    if (!text) {
        std::cerr << "glintfall-levels: " << file->name << " not written: " << error << "\n";
        return kFailed;
    }
    // Written beside the level first, so a failed write never leaves half a level.
    const fs::path temporary = file->path.string() + ".tmp";
    {
        // Binary mode keeps the line endings of the text as they are. The surrounding block closes
        // the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *text;
        // Buffered text may fail only when it reaches the disk, so it is flushed before the stream
        // is tested.
        out.flush();
        if (!out) {
            std::cerr << "glintfall-levels: cannot write " << temporary.string() << "\n";
            return kFailed;
        }
    }
    std::error_code ec;
    // The temporary lies in the level's own folder, so the rename stays on one file system and
    // needs no copying.
    fs::rename(temporary, file->path, ec);
    if (ec) {
        std::cerr << "glintfall-levels: cannot replace " << file->path.string() << ": " << ec.message() << "\n";
        // Reuses ec once its message has been printed; whether the clean-up works does not change
        // the result.
        fs::remove(temporary, ec);
        return kFailed;
    }
    std::cout << "written " << file->path.string() << "\n";
    return kOk;
}

int Render(const Args& args) {
    const auto out = args.Option("--out");
    if (args.positional.size() != 1 || !out) {
        return Usage("render takes one level and --out FILE.png");
    }
    auto context = LoadContext(args);
    if (!context) return kFailed;
    const auto file = LoadPlayable(*context, args.positional[0]);
    if (!file) return kFailed;
    std::string error;
    if (!RenderBoard(file->level, context->assets, *out, &error)) {
        std::cerr << "glintfall-levels: " << error << "\n";
        return kFailed;
    }
    std::cout << "written " << *out << "\n";
    return kOk;
}

// The status tells whether the chart and page were written. Levels with problems appear on the
// page but do not make this command fail; check does that.
int ReportCommand(const Args& args) {
    const auto out = args.Option("--out");
    if (!out || !args.positional.empty()) {
        return Usage("report takes --out FILE.md");
    }
    int runs = 200;
    std::uint64_t seed = 1;
    if (const char* problem = ReadRunsAndSeed(args, runs, seed)) return Usage(problem);
    auto context = LoadContext(args);
    if (!context) return kFailed;
    const auto files = ShippedLevels(context->assets);
    if (files.empty()) {
        std::cerr << "glintfall-levels: no level under " << (context->assets / "Levels").string() << "\n";
        return kFailed;
    }
    const Report report = SurveyLevels(files, context->config, runs, seed);
    const fs::path page = *out;
    // "docs/levels.md" gives "levels-winrate.png". The page links to the bare name, which works
    // because the chart is saved in the page's folder.
    const std::string chartName = page.stem().string() + "-winrate.png";
    std::string error;
    // The chart comes first, so when it cannot be drawn an existing page is left alone.
    if (!DrawWinRateChart(report, context->assets, page.parent_path() / chartName, &error)) {
        std::cerr << "glintfall-levels: " << error << "\n";
        return kFailed;
    }
    std::ofstream md(page, std::ios::binary | std::ios::trunc);
    md << ReportMarkdown(report, chartName);
    if (!md) {
        std::cerr << "glintfall-levels: cannot write " << page.string() << "\n";
        return kFailed;
    }
    std::cout << "written " << page.string() << " and " << (page.parent_path() / chartName).string() << "\n";
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto args = Parse(argc, argv, error);
    if (!args) {
        return Usage(error);
    }
    if (args->command == "check") return Check(*args);
    if (args->command == "play") return Play(*args);
    if (args->command == "calibrate") return CalibrateCommand(*args);
    if (args->command == "render") return Render(*args);
    if (args->command == "report") return ReportCommand(*args);
    // Help that was asked for goes to standard output with status 0, unlike the usage text shown
    // after a mistake.
    if (args->command == "--help" || args->command == "help") {
        std::cout << kUsageText;
        return kOk;
    }
    return Usage("unknown command " + args->command);
}
