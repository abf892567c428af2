/*
 * Reads JSON text into plain structs and writes such structs back to JSON, checking values,
 * defaults and the exact wording of errors. A struct lists its members in Reflect, and the reader
 * and the writer both work from that one list. Enums and class hierarchies take part through
 * specialisations of EnumNames and PolymorphicTypes, which come before the tests that use them.
 * ParseOk serves the cases that must succeed; the error tests build their own reader so they can
 * compare its error list.
 */
#include "engine/json/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order matters: the tests also read pieces by number, so 2 must stay Block3, and the names
// array below has to follow the same order.
enum class Piece { Block1, Block2, Block3, Ice };
enum class Icon { NoAds, Ads, Small };  // no typeName: messages fall back to "enum"

}  // namespace

// The anonymous namespace is closed before this point because a template can only be specialised
// in a namespace that encloses it, and the anonymous one does not enclose gf::json.
template <>
struct gf::json::EnumNames<Piece> {
    // This word appears in the error texts, as in: unknown Piece name "Blok3".
    static constexpr std::string_view typeName = "Piece";
    // The position in the array is the enum value, so names[2] belongs to Block3. With four names
    // the valid numbers are 0 to 3, and the error test expects 4 and -1 to be refused.
    static constexpr std::array<std::string_view, 4> names{"Block1", "Block2", "Block3", "Ice"};
};
template <>
struct gf::json::EnumNames<Icon> {
    static constexpr std::array<std::string_view, 3> names{"NoAds", "Ads", "Small"};
};

namespace {

struct Tile {
    // The initial values here are what a list element gets for members it leaves out: {"type": 2,
    // "x": 3} becomes Block3, 3, 0.
    Piece type = Piece::Block1;
    int x = 0;
    int y = 0;
    // Members are passed by reference, so the same function can fill them when reading and supply
    // them when writing. A member not listed here would be neither read nor saved.
    void Reflect(gf::json::Fields& f) {
        f("type", type);
        f("x", x);
        f("y", y);
    }
    bool operator==(const Tile&) const = default;
};

// Needs at least one virtual function, since NameOf and the tests find the concrete type with
// dynamic_cast. The virtual destructor lets a derived goal be deleted through a pointer to this
// base.
struct Goal {
    virtual ~Goal() = default;
    virtual void Reflect(gf::json::Fields&) {}
};
struct ReachScoreGoal : Goal {
    int score = 0;
    void Reflect(gf::json::Fields& f) override {
        // Calling the base first means that members later added to Goal are read and written for
        // this type too.
        Goal::Reflect(f);
        f("score", score);
    }
};
struct CollectGoal : Goal {
    // An ordinary member that happens to be called "type". It is separate from the "$type" key
    // that picks the class, and both can stand in one object.
    Piece type = Piece::Block1;
    int amount = 0;
    void Reflect(gf::json::Fields& f) override {
        Goal::Reflect(f);
        f("type", type);
        f("amount", amount);
    }
};

}  // namespace

// Connects the "$type" string in the text with a C++ class. A new kind of goal needs a branch in
// both functions, with the same spelling, or it will not survive a write followed by a read.
template <>
struct gf::json::PolymorphicTypes<Goal> {
    static constexpr std::string_view typeName = "Goal";
    static std::shared_ptr<Goal> Create(std::string_view name) {
        if (name == "ReachScoreGoal") return std::make_shared<ReachScoreGoal>();
        if (name == "CollectGoal") return std::make_shared<CollectGoal>();
        // A null result marks an unknown name, which the reader reports as: unknown Goal type
        // "WinGoal".
        return nullptr;
    }
    // The reverse of Create. The casts are tried in order, so a class derived from another listed
    // goal would have to be tested before its parent.
    static std::string_view NameOf(const Goal& g) {
        if (dynamic_cast<const ReachScoreGoal*>(&g)) return "ReachScoreGoal";
        if (dynamic_cast<const CollectGoal*>(&g)) return "CollectGoal";
        return "Goal";
    }
};

namespace {

// Holds one member for each kind of value under test. Several start with values other than zero,
// such as count 7 and name "default", so a test can tell a member that was left alone from one
// that was reset.
struct Config {
    bool flag = false;
    int count = 7;
    int64_t big = 0;
    uint64_t ticks = 0;
    float ratio = 0.5f;
    double precise = 0;
    std::string name = "default";
    Icon icon = Icon::Ads;
    std::vector<Tile> tiles;
    // std::vector<bool> packs its elements and gives out proxies instead of bool references, so
    // its elements cannot be filled through a bool& as those of other vectors can.
    std::vector<bool> received;
    std::vector<std::shared_ptr<Goal>> goals;
    // Starts with four entries so that the tests can see whether reading a map merges with what is
    // there or replaces it.
    std::map<Piece, int> thresholds{{Piece::Block1, 5}, {Piece::Block2, 5}, {Piece::Block3, 6}, {Piece::Ice, 7}};
    std::map<std::string, int> named;
    std::map<int, std::string> numbered;
    Tile single;

    void Reflect(gf::json::Fields& f) {
        f("flag", flag);
        f("count", count);
        f("big", big);
        f("ticks", ticks);
        f("ratio", ratio);
        f("precise", precise);
        f("name", name);
        f("icon", icon);
        f("tiles", tiles);
        f("received", received);
        f("goals", goals);
        f("thresholds", thresholds);
        f("named", named);
        f("numbered", numbered);
        f("single", single);
    }
};

// Parses into a fresh Config and returns it. It uses EXPECT because the ASSERT macros only work in
// functions returning void; after a failure the caller therefore still receives a Config and goes
// on. The error list is checked separately, so a successful result with leftover errors also
// fails.
Config ParseOk(const std::string& text) {
    Config c;
    gf::JsonReader reader;
    EXPECT_TRUE(reader.Parse(text, c, "test")) << reader.ErrorText();
    EXPECT_TRUE(reader.Errors().empty());
    return c;
}

TEST(JsonReader, AbsentMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    // The unknown member holds a nested list and object, so ignoring it means skipping a whole
    // subtree.
    Config c = ParseOk(R"({"count": 3, "somethingElse": [1, 2, {"x": 1}]})");
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.name, "default");
    EXPECT_FLOAT_EQ(c.ratio, 0.5f);
    EXPECT_EQ(c.icon, Icon::Ads);
    EXPECT_EQ(c.thresholds.size(), 4u);
}

TEST(JsonReader, ReadsEveryScalarKind) {
    // The large values rule out shortcuts: -9000000000 does not fit in 32 bits, and
    // 18446744073709551615 is above the signed 64-bit range and cannot be held exactly by a
    // double. "count2" must not be mistaken for "count", which has to stay -12.
    Config c = ParseOk(R"({"flag": true, "count": -12, "big": -9000000000, "ticks": 18446744073709551615,
                          "ratio": 2, "precise": 0.125, "name": "Ünïcode ✓", "count2": 1})");
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.count, -12);
    EXPECT_EQ(c.big, -9000000000LL);
    EXPECT_EQ(c.ticks, UINT64_MAX);
    EXPECT_FLOAT_EQ(c.ratio, 2.0f);
    EXPECT_DOUBLE_EQ(c.precise, 0.125);
    EXPECT_EQ(c.name, "Ünïcode ✓");
    // A whole number written with a decimal point is still an integer.
    EXPECT_EQ(ParseOk(R"({"count": 5.0})").count, 5);
}

TEST(JsonReader, MapEntriesMergeWithConstructorDefaults) {
    // Only Block3 is in the text. The other three entries must keep their defaults, unlike a list,
    // whose contents are replaced.
    Config c = ParseOk(R"({"thresholds": {"Block3": 8}})");
    EXPECT_EQ(c.thresholds.at(Piece::Block1), 5);
    EXPECT_EQ(c.thresholds.at(Piece::Block2), 5);
    EXPECT_EQ(c.thresholds.at(Piece::Block3), 8);
    EXPECT_EQ(c.thresholds.at(Piece::Ice), 7);

    // Keys by number, string keys and integer keys.
    c = ParseOk(R"({"thresholds": {"0": 1, "Ice": 2}, "named": {"a": 1, "b": 2}, "numbered": {"-3": "x", "10": "y"}})");
    EXPECT_EQ(c.thresholds.at(Piece::Block1), 1);
    EXPECT_EQ(c.thresholds.at(Piece::Ice), 2);
    EXPECT_EQ(c.named, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(c.numbered, (std::map<int, std::string>{{-3, "x"}, {10, "y"}}));
}

TEST(JsonReader, EnumsByNameOrNumber) {
    struct Case {
        const char* json;
        Icon expected;
    };
    // The last case gives the number as a quoted string. Map keys need that form as well, because
    // JSON object keys are always strings.
    const Case cases[] = {
        {R"({"icon": "NoAds"})", Icon::NoAds},
        {R"({"icon": "Small"})", Icon::Small},
        {R"({"icon": 0})", Icon::NoAds},
        {R"({"icon": 2})", Icon::Small},
        {R"({"icon": "1"})", Icon::Ads},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ParseOk(c.json).icon, c.expected);
    }
}

TEST(JsonReader, ListsReplaceAndPolymorphicElementsDispatchOnType) {
    // In the second goal "$type" comes after "type", so choosing the class must not depend on it
    // being the first key in the text.
    Config c = ParseOk(R"({
        "tiles": [{"type": "Ice", "x": 1, "y": 2}, {"type": 2, "x": 3}],
        "received": [true, false, true],
        "goals": [{"$type": "ReachScoreGoal", "score": 1500},
                  {"type": "Block2", "$type": "CollectGoal", "amount": 12}],
        "single": {"x": 9}
    })");
    ASSERT_EQ(c.tiles.size(), 2u);
    EXPECT_EQ(c.tiles[0], (Tile{Piece::Ice, 1, 2}));
    EXPECT_EQ(c.tiles[1], (Tile{Piece::Block3, 3, 0}));
    EXPECT_EQ(c.received, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(c.goals.size(), 2u);
    // The cast gives null if the wrong class was created, and the ASSERT stops the test before the
    // pointer is used.
    auto* score = dynamic_cast<ReachScoreGoal*>(c.goals[0].get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->score, 1500);
    auto* collect = dynamic_cast<CollectGoal*>(c.goals[1].get());
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->type, Piece::Block2);
    EXPECT_EQ(collect->amount, 12);
    EXPECT_EQ(c.single, (Tile{Piece::Block1, 9, 0}));
}

TEST(JsonReader, ErrorsNameResourceAndMemberPath) {
    struct Case {
        const char* json;
        // The complete list in the expected order, compared as a whole, so a missing, extra or
        // reordered error fails the case.
        std::vector<std::string> errors;
    };
    // A message is the resource name, the path and the fault. Members are joined by dots, list
    // positions stand in brackets and map keys count as members, as in thresholds.Dynamit. A fault
    // in the outermost value has no path. A missing "$type" is reported on the element, goals[0],
    // but one of the wrong kind on goals[0].$type. In the last case icon is expected before the
    // tiles although the text has them the other way round.
    const Case cases[] = {
        {R"({"tiles": [{}, {}, {}, {}, {"type": "Blok3"}]})", {R"(Levels/12: tiles[4].type: unknown Piece name "Blok3")"}},
        {R"({"tiles": [{"type": 4}]})", {"Levels/12: tiles[0].type: Piece number 4 is out of range"}},
        {R"({"tiles": [{"type": -1}]})", {"Levels/12: tiles[0].type: Piece number -1 is out of range"}},
        {R"({"icon": "Big"})", {R"(Levels/12: icon: unknown enum name "Big")"}},
        {R"({"icon": true})", {"Levels/12: icon: expected an enum name or number, got a boolean"}},
        {R"({"count": "3"})", {"Levels/12: count: expected an integer, got a string"}},
        {R"({"count": 2.5})", {"Levels/12: count: expected an integer, got the fraction 2.5"}},
        {R"({"count": 3000000000})", {"Levels/12: count: the number 3000000000 is out of range for an integer"}},
        {R"({"ticks": -1})", {"Levels/12: ticks: the number -1 is out of range for an unsigned 64-bit integer"}},
        {R"({"flag": 1})", {"Levels/12: flag: expected true or false, got the number 1"}},
        {R"({"name": null})", {"Levels/12: name: expected a string, got null"}},
        {R"({"ratio": "fast"})", {"Levels/12: ratio: expected a number, got a string"}},
        {R"({"thresholds": null})", {"Levels/12: thresholds: expected an object, got null"}},
        {R"({"tiles": null})", {"Levels/12: tiles: expected a list, got null"}},
        {R"({"thresholds": {"Dynamit": 3}})", {R"(Levels/12: thresholds.Dynamit: unknown Piece name "Dynamit")"}},
        {R"({"numbered": {"one": "x"}})", {R"(Levels/12: numbered.one: map key "one" is not an integer)"}},
        {R"({"goals": [{"score": 1}]})", {R"(Levels/12: goals[0]: missing "$type")"}},
        {R"({"goals": [{"$type": "WinGoal"}]})", {R"(Levels/12: goals[0]: unknown Goal type "WinGoal")"}},
        {R"({"goals": [{"$type": 3}]})", {"Levels/12: goals[0].$type: expected a type name, got the number 3"}},
        {R"({"goals": [{"$type": "CollectGoal", "type": "Nope"}]})",
         {R"(Levels/12: goals[0].type: unknown Piece name "Nope")"}},
        {R"({"single": [1]})", {"Levels/12: single: expected an object, got a list"}},
        {R"([1, 2])", {"Levels/12: expected an object, got a list"}},
        // Every fault is reported, not only the first.
        {R"({"count": "x", "tiles": [{"x": "a"}, {"y": false}], "icon": 9})",
         {"Levels/12: count: expected an integer, got a string", "Levels/12: icon: enum number 9 is out of range",
          "Levels/12: tiles[0].x: expected an integer, got a string",
          "Levels/12: tiles[1].y: expected an integer, got a boolean"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Config config;
        gf::JsonReader reader;
        EXPECT_FALSE(reader.Parse(c.json, config, "Levels/12"));
        EXPECT_EQ(reader.Errors(), c.errors);
    }
}

TEST(JsonReader, FailedMembersKeepTheirValueAndOthersStillRead) {
    Config c;
    gf::JsonReader reader;
    // The three faults and readings are independent: count keeps its default of 7, name is read,
    // and only the middle tile is lost.
    EXPECT_FALSE(reader.Parse(R"({"count": "x", "name": "read", "tiles": [{"x": 1}, {"x": "bad"}, {"x": 3}]})", c, "r"));
    EXPECT_EQ(c.count, 7);
    EXPECT_EQ(c.name, "read");
    // The broken element is left out; its neighbours are read.
    ASSERT_EQ(c.tiles.size(), 2u);
    // The third tile of the text is now at index 1, because the broken one leaves no gap.
    EXPECT_EQ(c.tiles[1].x, 3);
    // The path still says tiles[1], which is the position in the text and not in the resulting
    // vector. Errors are joined by a line break, with none after the last.
    EXPECT_EQ(reader.ErrorText(),
              "r: count: expected an integer, got a string\nr: tiles[1].x: expected an integer, got a string");

    // A later successful read starts with a clean list.
    EXPECT_TRUE(reader.Parse("{}", c, "r"));
    EXPECT_TRUE(reader.Errors().empty());
}

TEST(JsonReader, InvalidTextIsAnError) {
    for (const char* text : {"", "{", R"({"count": })", "{} trailing", "{'a': 1}"}) {
        SCOPED_TRACE(text);
        Config c;
        gf::JsonReader reader;
        EXPECT_FALSE(reader.Parse(text, c, "game_configuration"));
        ASSERT_EQ(reader.Errors().size(), 1u);
        // rfind with position 0 tests whether the text starts with this prefix. What follows is
        // the parser's own wording and is not fixed here.
        EXPECT_EQ(reader.Errors()[0].rfind("game_configuration: invalid JSON: ", 0), 0u) << reader.Errors()[0];
    }
}

TEST(JsonWriter, RoundTripsThroughTheReader) {
    Config original;
    original.flag = true;
    original.count = -4;
    // The extreme 64-bit values would be changed or lost if a step on the way squeezed them
    // through a 32-bit integer or a float.
    original.big = INT64_MIN;
    original.ticks = UINT64_MAX;
    original.ratio = 0.25f;
    // A third has no exact binary or short decimal form, so it shows whether enough digits are
    // written to get the value back.
    original.precise = 1.0 / 3.0;
    original.name = "line\nbreak \"quoted\"";
    original.icon = Icon::Small;
    original.tiles = {{Piece::Ice, 1, 2}, {Piece::Block2, 0, 5}};
    original.received = {false, true};
    auto score = std::make_shared<ReachScoreGoal>();
    score->score = 900;
    auto collect = std::make_shared<CollectGoal>();
    collect->type = Piece::Block3;
    collect->amount = 4;
    original.goals = {score, collect};
    // Changes one of the four default entries. The Config read back starts with 6 here, so 11 can
    // only come from the text.
    original.thresholds[Piece::Block3] = 11;
    original.named = {{"a", 1}};
    original.numbered = {{-2, "minus"}, {40, "forty"}};
    original.single = {Piece::Block2, 7, 8};

    nlohmann::json written = gf::JsonWriter::Write(original);
    EXPECT_EQ(written["icon"], "Small");
    EXPECT_EQ(written["tiles"][0]["type"], "Ice");
    EXPECT_EQ(written["thresholds"]["Block3"], 11);
    // nlohmann::json keeps object keys sorted, and "$" sorts before letters, so the class name is
    // the first key.
    EXPECT_EQ(written["goals"][1].begin().key(), "$type");
    EXPECT_EQ(written["goals"][1]["$type"], "CollectGoal");

    // Through text, as a save file would go.
    Config back;
    gf::JsonReader reader;
    ASSERT_TRUE(reader.Parse(written.dump(), back, "roundtrip")) << reader.ErrorText();
    // Comparing the two written forms covers the members that have no check of their own below,
    // such as named and single.
    EXPECT_EQ(gf::JsonWriter::Write(back), written);
    EXPECT_EQ(back.big, INT64_MIN);
    EXPECT_EQ(back.ticks, UINT64_MAX);
    EXPECT_DOUBLE_EQ(back.precise, 1.0 / 3.0);
    EXPECT_EQ(back.name, original.name);
    EXPECT_EQ(back.tiles, original.tiles);
    EXPECT_EQ(back.received, original.received);
    ASSERT_EQ(back.goals.size(), 2u);
    ASSERT_NE(dynamic_cast<CollectGoal*>(back.goals[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<CollectGoal*>(back.goals[1].get())->amount, 4);
    EXPECT_EQ(back.thresholds, original.thresholds);
    EXPECT_EQ(back.numbered, original.numbered);
}

TEST(JsonReader, NumbersBeyondADoubleAreErrorsOfTheirMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The largest double is about 1.8e308, so these literals cannot be represented. The error must
    // still carry the path of its member, and it quotes the number as spelled in the text, such as
    // 1E+500. If the number is the whole document there is no path.
    const Case cases[] = {
        {R"({"ratio": 1e400})", "level: ratio: number overflow parsing '1e400'"},
        {R"({"tiles": [{"x": 1}, {"x": -1e999}]})", "level: tiles[1].x: number overflow parsing '-1e999'"},
        {R"({"single": {"y": 2}, "named": {"a": 1E+500}})", "level: named.a: number overflow parsing '1E+500'"},
        {"1e400", "level: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Config config;
        gf::JsonReader reader;
        EXPECT_FALSE(reader.Parse(c.text, config, "level"));
        ASSERT_EQ(reader.Errors().size(), 1u);
        EXPECT_EQ(reader.Errors()[0], c.error);
    }
}

// Tile has no PolymorphicTypes specialisation, so these pointers are read and written without a
// "$type" key.
struct WithOptional {
    std::shared_ptr<Tile> extra;
    std::vector<std::shared_ptr<Tile>> more;
    void Reflect(gf::json::Fields& f) {
        f("extra", extra);
        f("more", more);
    }
};

TEST(JsonWriter, EmptyPointersReadBackEmpty) {
    WithOptional original;
    original.more = {nullptr, std::make_shared<Tile>(Tile{Piece::Ice, 1, 2}), nullptr};
    const nlohmann::json written = gf::JsonWriter::Write(original);
    WithOptional back;
    back.extra = std::make_shared<Tile>();
    back.extra.reset();
    gf::JsonReader reader;
    ASSERT_TRUE(reader.Parse(written.dump(), back, "save")) << reader.ErrorText() << "\n" << written.dump();
    EXPECT_EQ(back.extra, nullptr);
    // Three pointers went in and one comes back. Empty elements are not kept, so the tile that was
    // at index 1 is now at index 0 and positions in such a list do not survive a save.
    ASSERT_EQ(back.more.size(), 1u);
    EXPECT_EQ(back.more[0]->x, 1);
}

}  // namespace
