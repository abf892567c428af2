/*
 * Turns one loaded level file into a list of problems. Checker::Run gathers them in stages: reader
 * errors, absent members, the messages of ValidateLevel, then values, goals and, on request,
 * design. Members that are absent or that the reader failed on are kept in a set, and later stages
 * pass over them, so one cause does not set off a chain of reports. Goal and design checks on
 * tiles wait for TilesComplete, since the helpers index tiles without a test. For collectable
 * goals, CollectablePaths first works out which stones can be broken.
 */
#include "tools/levels/level_check.h"

#include "game/common/goal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string_view>

namespace glintfall::levels {

namespace {

// The size must match the list: a shorter list would leave empty names at the end, and Run would
// look for a member called "". The order here is the order in which absent members are reported.
constexpr std::array<std::string_view, 18> kLevelMembers{
    "id",          "width",       "height",          "tiles",  "limitType", "limit",
    "penalty",     "goals",       "availableColors", "score1", "score2",    "score3",
    "awardBoostersWithRemainingMoves", "awardedBoosterType", "collectableChance", "collectableType",
    "machineTypes", "availableBoosters"};

// "tiles[3].type" -> "tiles".
std::string TopMember(std::string_view member) {
    const auto end = member.find_first_of(".[");
    return std::string(member.substr(0, end));
}

bool IsPathCharacter(char c) {
    // The cast matters because isalnum is undefined for most negative values, which a plain char
    // from UTF-8 text can have. A blank is not accepted, and that is how FromReaderError tells a
    // path from a sentence.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '.' || c == '[' ||
           c == ']';
}

// The reader writes "<resource>: <path>: <message>", or "<resource>: <message>" at the top level.
LevelProblem FromReaderError(const std::string& file, const std::string& error) {
    std::string_view rest = error;
    const std::string prefix = file + ": ";
    if (rest.substr(0, prefix.size()) == prefix) {
        rest.remove_prefix(prefix.size());
    }
    const auto colon = rest.find(": ");
    // Text made wholly of path characters is taken for a member: "7.json: tiles[3].type: bad
    // value" gives tiles[3].type and "bad value". In "7.json: cannot read: bad value" the blank in
    // "cannot read" fails the test, so all that follows the file name becomes the message.
    if (colon != std::string_view::npos && colon > 0 &&
        std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(colon), IsPathCharacter)) {
        return {file, std::string(rest.substr(0, colon)), std::string(rest.substr(colon + 2))};
    }
    return {file, "", std::string(rest)};
}

// The game's own validation writes "level <id>: <member> <text>".
LevelProblem FromValidation(const std::string& file, const Level& level, const std::string& message) {
    std::string_view rest = message;
    const std::string prefix = "level " + std::to_string(level.id) + ": ";
    if (rest.substr(0, prefix.size()) == prefix) {
        rest.remove_prefix(prefix.size());
    }
    // The first blank ends the member: "level 12: width is 0" becomes width and "is 0". Text
    // without a blank goes whole into the member and leaves the message empty.
    const auto space = rest.find(' ');
    return {file, std::string(rest.substr(0, space)),
            space == std::string_view::npos ? std::string() : std::string(rest.substr(space + 1))};
}

bool TilesComplete(const Level& level) {
    // Later code turns a cell number into an index with no range or null test, so this must hold
    // first. The product is taken in long long because two large ints could overflow.
    if (level.width <= 0 || level.height <= 0 ||
        static_cast<long long>(level.tiles.size()) != static_cast<long long>(level.width) * level.height) {
        return false;
    }
    return std::all_of(level.tiles.begin(), level.tiles.end(), [](const auto& tile) { return tile != nullptr; });
}

const BlockTile* AsBlock(const Level& level, int cell) {
    return dynamic_cast<const BlockTile*>(level.tiles[static_cast<std::size_t>(cell)].get());
}

bool IsBlockTile(const Level& level, int cell, BlockType type) {
    const BlockTile* block = AsBlock(level, cell);
    return block != nullptr && block->type == type;
}

int CountTiles(const Level& level, BlockType type) {
    int count = 0;
    for (int cell = 0; cell < level.CellCount(); ++cell) {
        count += IsBlockTile(level, cell, type) ? 1 : 0;
    }
    return count;
}

bool StartsWithBooster(const Level& level, BoosterType type) {
    return std::any_of(level.tiles.begin(), level.tiles.end(), [type](const auto& tile) {
        const auto* booster = dynamic_cast<const BoosterTile*>(tile.get());
        return booster != nullptr && booster->type == type;
    });
}

// Where collectables can travel. Holes stay forever; stones stay until something breaks them. A
// stone counts as breakable when a group could form beside it, or a bomb could stand in its row
// or column, or dynamite within two cells. The estimate leans towards "possible": a level it
// rejects cannot deliver, whatever the player does.
class CollectablePaths {
public:
    // Sorts the cells into three kinds: stones, live cells, and holes with both flags off. Both
    // lists must be filled before BreakStones, which turns stones into live cells; the public
    // questions rely on its final result.
    CollectablePaths(const Level& played, const GameConfiguration& configuration) : level(played), config(configuration) {
        const int cells = level.CellCount();
        stone.assign(static_cast<std::size_t>(cells), false);
        live.assign(static_cast<std::size_t>(cells), false);
        for (int cell = 0; cell < cells; ++cell) {
            stone[Index(cell)] = IsBlockTile(level, cell, BlockType::Stone);
            // Balls, collectables, boosters and random cells count as live too.
            live[Index(cell)] = !stone[Index(cell)] && !IsBlockTile(level, cell, BlockType::Empty);
        }
        BreakStones();
    }

    // A column whose every stone can be broken and that has a cell for pieces: refills reach its
    // bottom.
    bool RefillsReachBottom(int x) const {
        // Holes do not stop the way down, but a column of nothing but holes has no place for a
        // piece, hence anyLive. One remaining stone anywhere in the column is enough for false.
        bool anyLive = false;
        for (int y = 0; y < level.height; ++y) {
            if (stone[Index(Cell(x, y))]) {
                return false;
            }
            anyLive = anyLive || live[Index(Cell(x, y))];
        }
        return anyLive;
    }

    // A piece starting in the cell can fall out of the bottom of its column.
    bool FallsOut(int cell) const {
        const int x = cell % level.width;
        // The scan starts one row under the piece: on a board 5 wide, cell 12 is column 2, row 2,
        // so it runs from row 3. A piece in the bottom row has nothing to scan and falls out.
        for (int y = cell / level.width + 1; y < level.height; ++y) {
            if (stone[Index(Cell(x, y))]) {
                return false;
            }
        }
        return true;
    }

private:
    static std::size_t Index(int cell) { return static_cast<std::size_t>(cell); }
    int Cell(int x, int y) const { return x + y * level.width; }
    bool Live(int x, int y) const {
        // The bounds come before the index, so callers may ask about cells off the board. Without
        // them x = -1 would read the last cell of the row above.
        return x >= 0 && x < level.width && y >= 0 && y < level.height && live[Index(Cell(x, y))];
    }

    // The size of the biggest connected patch of live cells, found breadth first, or 0 when there
    // is none. CanHave treats it as the largest group that could form, as if the whole patch could
    // take one colour.
    int LargestLiveArea() const {
        std::vector<int> seen(live.size(), 0);
        std::vector<int> queue;
        int largest = 0;
        for (int start = 0; start < level.CellCount(); ++start) {
            if (!live[Index(start)] || seen[Index(start)] != 0) {
                continue;
            }
            queue.assign(1, start);
            seen[Index(start)] = 1;
            // Cells are not removed from the queue, so its length at the end is the area. The
            // index stays good when push_back moves the storage, where an iterator would not.
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const int x = queue[head] % level.width;
                const int y = queue[head] / level.width;
                const std::array<std::pair<int, int>, 4> next{{{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}}};
                for (const auto& [nx, ny] : next) {
                    if (Live(nx, ny) && seen[Index(Cell(nx, ny))] == 0) {
                        seen[Index(Cell(nx, ny))] = 1;
                        queue.push_back(Cell(nx, ny));
                    }
                }
            }
            largest = std::max(largest, static_cast<int>(queue.size()));
        }
        return largest;
    }

    // A booster can lie on the board at the start, be bought, or be made from a group. With 5
    // blocks needed, an area of 5 passes and one of 4 does not. A type absent from the
    // configuration cannot be made.
    bool CanHave(BoosterType type, int largestArea) const {
        if (StartsWithBooster(level, type)) {
            return true;
        }
        if (const auto it = level.availableBoosters.find(type); it != level.availableBoosters.end() && it->second) {
            return true;  // the player can buy one and place it
        }
        const auto needed = config.boosterNeededMatches.find(type);
        return needed != config.boosterNeededMatches.end() && needed->second <= largestArea;
    }

    bool Breakable(int x, int y, bool lineH, bool lineV, bool dynamite) const {
        const std::array<std::pair<int, int>, 4> next{{{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}}};
        for (const auto& [nx, ny] : next) {
            // The stone's own cell is among the neighbours tested here but is not live, so it
            // cannot stand in as the second block. Live cells at (2, 1) and (1, 1) break a stone
            // at (2, 2); a single one at (2, 1) does not pass this test.
            if (Live(nx, ny) && (Live(nx, ny - 1) || Live(nx, ny + 1) || Live(nx - 1, ny) || Live(nx + 1, ny))) {
                return true;  // a group of two can form beside the stone
            }
        }
        // One counter serves both row and column, up to the longer side; Live answers false past
        // the shorter one. One live cell in the line is enough, since the bomb could stand there.
        for (int i = 0; i < std::max(level.width, level.height); ++i) {
            if ((lineH && Live(i, y)) || (lineV && Live(x, i))) {
                return true;
            }
        }
        if (dynamite) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (Live(x + dx, y + dy)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void BreakStones() {
        // Repeats until a pass changes nothing, because a broken stone becomes a live cell that
        // can open its neighbours and enlarge the area for boosters. On a board 2 wide and 3 high
        // without boosters, live cells in row 2 free the stones of row 1 in the first pass and
        // those of row 0 in the second. It ends because a stone turned live never turns back.
        for (bool changed = true; changed;) {
            changed = false;
            const int area = LargestLiveArea();
            const bool lineH = CanHave(BoosterType::HorizontalBomb, area);
            const bool lineV = CanHave(BoosterType::VerticalBomb, area);
            const bool dynamite = CanHave(BoosterType::Dynamite, area);
            for (int cell = 0; cell < level.CellCount(); ++cell) {
                if (stone[Index(cell)] && Breakable(cell % level.width, cell / level.width, lineH, lineV, dynamite)) {
                    stone[Index(cell)] = false;
                    live[Index(cell)] = true;
                    changed = true;
                }
            }
        }
    }

    const Level& level;
    const GameConfiguration& config;
    std::vector<bool> stone;  // stones that can never be broken, once BreakStones is done
    std::vector<bool> live;   // cells that can hold a piece
};

// Reports pile up in problems, so a Checker is good for a single Run: a second call would add the
// same ones again. It keeps references to the file and the configuration, which must outlive it.
class Checker {
public:
    Checker(const LevelFile& checked, const GameConfiguration& configuration, bool shipped)
        : file(checked), level(checked.level), config(configuration), shippedRules(shipped) {}

    std::vector<LevelProblem> Run() {
        for (const std::string& error : file.readerErrors) {
            Add(FromReaderError(file.name, error));
        }
        if (!file.readable) {
            return problems;
        }
        // Filled while problems holds nothing but reader errors, so it must stay ahead of the
        // other stages. Names are cut to the top member: an error at tiles[3].type silences the
        // later member checks on all of tiles.
        std::set<std::string> readerMembers;
        for (const LevelProblem& problem : problems) {
            readerMembers.insert(TopMember(problem.member));
        }
        if (file.json.is_object()) {
            for (const std::string_view member : kLevelMembers) {
                if (!file.json.contains(member)) {
                    Add(std::string(member), "is missing");
                    // An absent member joins the set, so that whatever value the level holds in
                    // its place is not judged as well.
                    readerMembers.insert(std::string(member));
                }
            }
        }
        // What the game itself refuses to lay out. A member the reader already failed on is
        // reported once, by the reader.
        for (const std::string& message : ValidateLevel(level)) {
            LevelProblem problem = FromValidation(file.name, level, message);
            if (readerMembers.count(TopMember(problem.member)) == 0) {
                Add(std::move(problem));
            }
        }
        const auto valid = [&](std::string_view member) { return readerMembers.count(std::string(member)) == 0; };
        if (valid("id")) {
            CheckId();
        }
        // The three are compared with each other, so one bad score would make the whole comparison
        // meaningless.
        if (valid("score1") && valid("score2") && valid("score3")) {
            CheckScores();
        }
        if (valid("collectableChance") && (level.collectableChance < 0 || level.collectableChance > 100)) {
            Add("collectableChance", "is " + std::to_string(level.collectableChance) + ", outside 0..100");
        }
        if (valid("limit") && level.limit <= 0) {
            Add("limit", "is " + std::to_string(level.limit) + ": a level needs at least one move or second");
        }
        if (valid("goals") && valid("score1")) {
            CheckScoreGoals();
        }
        if (valid("goals")) {
            if (level.goals.empty()) {
                Add("goals", "is empty: the level would be won by its first move");
            }
            if (valid("tiles") && TilesComplete(level)) {
                CheckGoals();
            }
        }
        // Design rules apply on request and to a file that loaded. They index neighbouring tiles,
        // so the board must be complete here too.
        if (shippedRules && file.loaded && TilesComplete(level)) {
            CheckDesign();
        }
        return problems;
    }

private:
    static std::string Cell(int index, int width) {
        return "(" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
    }
    // Colours 1..8 belong to the metal forge, 9..16 to the wood, 17..24 to the jewelry.
    bool InFamily(int colour) const {
        // The machine type serves as a number: 1 gives first = 9 and the range 9..16.
        const int first = 1 + 8 * static_cast<int>(level.machineTypes);
        return colour >= first && colour < first + 8;
    }
    // One above the enum value, which leaves 0 free to mean a block without a colour.
    static int ColourNumber(BlockType type) { return IsColorType(type) ? static_cast<int>(type) + 1 : 0; }
    const std::string& FamilyName() const {
        static const std::array<std::string, 3> names{"Metal", "Wood", "Jewelry"};
        return names[static_cast<std::size_t>(level.machineTypes) % names.size()];
    }

    // What loads and can be won but plays badly: the rules the level designers keep.
    void CheckDesign() {
        const int width = level.width;
        const int height = level.height;
        if (width < 5 || width > 9 || height < 5 || height > 11) {
            Add("width", "board " + std::to_string(width) + "x" + std::to_string(height) + " is outside 5x5..9x11");
        }
        if (level.penalty < 0) {
            Add("penalty", "is " + std::to_string(level.penalty) + ": a penalty must not be negative");
        }
        if (level.awardBoostersWithRemainingMoves && level.limitType == LimitType::Time) {
            Add("awardBoostersWithRemainingMoves", "a time level has no remaining moves to award");
        }
        std::set<int> colours;
        for (ColorBlockType colour : level.availableColors) {
            const std::string name(ToString(colour));
            const int n = ColourNumber(ToBlockType(colour));
            if (!InFamily(n)) Add("availableColors", name + " is not a " + FamilyName() + " colour");
            if (!colours.insert(n).second) Add("availableColors", name + " listed twice");
        }
        // One name per tile, at the tile's own index. The second loop looks at the tiles to the
        // right and below, so the whole list has to be built first.
        std::vector<std::string> kinds(level.tiles.size());
        int iced = 0;
        for (std::size_t i = 0; i < level.tiles.size(); ++i) {
            const LevelTile* tile = level.tiles[i].get();
            if (tile == nullptr) continue;
            const std::string member = "tiles[" + std::to_string(i) + "]";
            const std::string where = Cell(static_cast<int>(i), width) + ": ";
            if (const auto* block = dynamic_cast<const BlockTile*>(tile)) {
                kinds[i] = std::string(ToString(block->type));
                if (const int n = ColourNumber(block->type); n != 0 && !InFamily(n)) {
                    Add(member + ".type", where + kinds[i] + " is not a " + FamilyName() + " colour");
                }
            } else {
                kinds[i] = "Booster";
            }
            if (tile->blockerType == BlockerType::Ice) {
                ++iced;
                if (kinds[i] == "Empty") Add(member + ".blockerType", where + "ice over a hole can never break");
            }
            if (kinds[i] == "Stone" && static_cast<int>(i) < width) {
                Add(member + ".type", where + "a stone in the top row stops its column refilling");
            }
        }
        // Two touching stones, balls or collectables would form a group of their own.
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::string& k = kinds[i];
            if (k != "Stone" && k != "Ball" && k != "Collectable") continue;
            // The column test keeps the last tile of a row from being paired with the first of the
            // next. Looking right and down is enough to find a touching pair, from its left or
            // upper tile, without reporting it again from the other.
            const bool right = (static_cast<int>(i) % width) + 1 < width && kinds[i + 1] == k;
            const bool below = i + static_cast<std::size_t>(width) < kinds.size() && kinds[i + width] == k;
            if (right || below) {
                Add("tiles[" + std::to_string(i) + "].type", "touching " + k + " tiles at " + Cell(static_cast<int>(i), width));
            }
        }
        // The share is compared in whole numbers: of 25 tiles, 15 under ice give 150 against 150
        // and pass, while 16 give 160 and are reported.
        if (iced * 10 > static_cast<int>(level.tiles.size()) * 6) Add("tiles", "ice covers more than 60% of the board");
        for (std::size_t g = 0; g < level.goals.size(); ++g) {
            const auto* score = dynamic_cast<const ReachScoreGoal*>(level.goals[g].get());
            if (score == nullptr) continue;
            const std::string member = "goals[" + std::to_string(g) + "].score";
            if (score->score <= 0) {
                Add(member, "score must be above 0");
            } else if (score->score > level.score3) {
                Add(member, "score goal above score3");
            }
        }
    }

    void Add(LevelProblem problem) { problems.push_back(std::move(problem)); }
    void Add(std::string member, std::string message) {
        problems.push_back({file.name, std::move(member), std::move(message)});
    }

    void CheckId() {
        // The file name sets the expected number. A name that gives none is a problem too, as
        // there is nothing to compare the id with.
        const auto number = LevelNumberOf(file.path);
        if (!number) {
            Add("id", "is " + std::to_string(level.id) + ", but the file name \"" + file.path.filename().string() +
                          "\" is not a level number");
        } else if (*number != level.id) {
            Add("id", "is " + std::to_string(level.id) + ", but the file is level " + std::to_string(*number));
        }
    }

    void CheckScores() {
        if (level.score1 < 0) {
            Add("score1", "is " + std::to_string(level.score1) + ", below 0");
        }
        if (level.score2 <= level.score1) {
            Add("score2", "is " + std::to_string(level.score2) + ", not above score1 (" +
                              std::to_string(level.score1) + ")");
        }
        if (level.score3 <= level.score2) {
            Add("score3", "is " + std::to_string(level.score3) + ", not above score2 (" +
                              std::to_string(level.score2) + ")");
        }
    }

    // Reaching a score below score1 would win the level with no star at all.
    void CheckScoreGoals() {
        for (std::size_t i = 0; i < level.goals.size(); ++i) {
            const auto* goal = dynamic_cast<const ReachScoreGoal*>(level.goals[i].get());
            // A goal equal to score1 passes: with score1 at 1000, a goal of 1000 is accepted and
            // one of 900 is reported.
            if (goal != nullptr && goal->score < level.score1) {
                Add("goals[" + std::to_string(i) + "].score",
                    "is " + std::to_string(goal->score) + ", below score1 (" + std::to_string(level.score1) +
                        "): the level can be won with no star");
            }
        }
    }

    bool ProducesColour(BlockType type) const {
        const auto& colors = level.availableColors;
        // Asks whether the colour can turn up at all, by refill or on the board at the start, and
        // not whether there is enough of it for the goal.
        const bool refilled = std::any_of(colors.begin(), colors.end(),
                                          [type](ColorBlockType c) { return ToBlockType(c) == type; });
        return refilled || CountTiles(level, type) > 0;
    }

    void CheckGoals() {
        // Collectable goals are not judged inside the loop. The index of the first is kept, and
        // CheckCollectables runs once afterwards for the level's total, reporting under that goal;
        // -1 means there is none.
        int firstCollectableGoal = -1;
        for (std::size_t i = 0; i < level.goals.size(); ++i) {
            const std::string member = "goals[" + std::to_string(i) + "]";
            if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(level.goals[i].get())) {
                if (collect->amount <= 0 || !IsValid(collect->blockType)) {
                    continue;
                }
                const std::string name(ToString(collect->blockType));
                const BlockType type = collect->blockType;
                if (IsColorType(type)) {
                    if (!ProducesColour(type)) {
                        Add(member + ".blockType", name + " never appears: it is not in availableColors and no tile "
                                                          "starts with it");
                    }
                } else if (type == BlockType::RandomBlock) {
                    Add(member + ".blockType", "RandomBlock is never on the board: random cells take one of "
                                               "availableColors");
                } else if (type == BlockType::Empty) {
                    Add(member + ".blockType", "holes (Empty) are never destroyed");
                } else if (type == BlockType::Ball || type == BlockType::Stone) {
                    // The count on the starting board is the ceiling here: 6 stones asked with 4
                    // on the board is reported, 4 asked with 4 passes.
                    const int count = CountTiles(level, type);
                    if (count < collect->amount) {
                        Add(member + ".amount", "asks for " + std::to_string(collect->amount) + " " + name +
                                                    " but the board starts with " + std::to_string(count) +
                                                    " and never gets new ones");
                    }
                } else if (type == BlockType::Collectable && firstCollectableGoal < 0) {
                    firstCollectableGoal = static_cast<int>(i);
                }
            } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(level.goals[i].get())) {
                if (blocker->amount <= 0 || !IsValid(blocker->blockerType)) {
                    continue;
                }
                if (blocker->blockerType == BlockerType::None) {
                    Add(member + ".blockerType", "None is never collected");
                    continue;
                }
                int ice = 0;
                for (const auto& tile : level.tiles) {
                    // Ice can lie over a booster as well as a block, so this goes through the
                    // tiles themselves and not through a block type. The pointer needs no test
                    // because Run called TilesComplete first.
                    ice += tile->blockerType == BlockerType::Ice ? 1 : 0;
                }
                if (ice < blocker->amount) {
                    Add(member + ".amount", "asks for " + std::to_string(blocker->amount) + " Ice but only " +
                                                std::to_string(ice) + (ice == 1 ? " cell starts" : " cells start") +
                                                " under ice");
                }
            }
        }
        if (firstCollectableGoal >= 0) {
            CheckCollectables("goals[" + std::to_string(firstCollectableGoal) + "]");
        }
    }

    void CheckCollectables(const std::string& member) {
        const int needed = level.NeededCollectables();
        const CollectablePaths paths(level, config);
        bool refillColumn = false;
        for (int x = 0; x < level.width; ++x) {
            refillColumn = refillColumn || paths.RefillsReachBottom(x);
        }
        const bool refills = level.collectableChance > 0;
        // New collectables can keep coming and some column lets them out at the bottom, so the
        // number on the board at the start does not matter.
        if (refills && refillColumn) {
            return;
        }
        int startingOut = 0;
        int starting = 0;
        for (int cell = 0; cell < level.CellCount(); ++cell) {
            if (IsBlockTile(level, cell, BlockType::Collectable)) {
                ++starting;
                startingOut += paths.FallsOut(cell) ? 1 : 0;
            }
        }
        // Past the return above, the starting pieces have to cover the need alone. With 3 needed
        // and 2 on the board, one of them held above a lasting stone, startingOut is 1 and the
        // report follows.
        if (startingOut >= needed) {
            return;
        }
        std::string why;
        // At least one half of the refill test failed to get here. When both did, the chance is
        // the cause named, since without refills the state of the columns makes no difference.
        if (!refills) {
            why = "collectableChance is " + std::to_string(level.collectableChance) + ", so no new collectable "
                  "ever comes";
        } else {
            why = "no column lets a new collectable reach the bottom (each is all holes or held by a stone that "
                  "can never be broken)";
        }
        const std::string onBoard =
            starting == 0 ? "none starts on the board"
                          : std::to_string(startingOut) + " of the " + std::to_string(starting) +
                                " on the board at the start can fall out of the bottom";
        Add(member, "needs " + std::to_string(needed) + " collectables, but " + why + ", and " + onBoard);
    }

    const LevelFile& file;
    const Level& level;
    const GameConfiguration& config;
    const bool shippedRules;
    std::vector<LevelProblem> problems;
};

}  // namespace

std::string ToString(const LevelProblem& problem) {
    std::string text = problem.file;
    // An empty member means that the problem could not be tied to one, and its part is left out:
    // "7.json: score2: too low" against "7.json: too low".
    if (!problem.member.empty()) {
        text += ": " + problem.member;
    }
    return text + ": " + problem.message;
}

std::vector<LevelProblem> CheckLevel(const LevelFile& file, const GameConfiguration& config, bool shippedRules) {
    // The Checker lives for this one statement. Run returns the list by value, so the result does
    // not refer back to it.
    return Checker(file, config, shippedRules).Run();
}

}  // namespace glintfall::levels
