// The JSON reader on a record with every kind of member it supports; what it reads must write back
// and read again to the same thing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/common/level.h"

namespace {

struct Cell {
    int x = 0;
    int64_t big = 0;
    uint64_t ticks = 0;
    void Reflect(gf::json::Fields& f) {
        f("x", x);
        f("big", big);
        f("ticks", ticks);
    }
};

struct Record {
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    std::vector<Cell> cells;
    std::vector<bool> bits;
    std::map<std::string, int> named;
    std::map<int, std::string> numbered;
    std::shared_ptr<Cell> optional;
    Cell single;
    void Reflect(gf::json::Fields& f) {
        f("flag", flag);
        f("count", count);
        f("ratio", ratio);
        f("precise", precise);
        f("name", name);
        f("cells", cells);
        f("bits", bits);
        f("named", named);
        f("numbered", numbered);
        f("optional", optional);
        f("single", single);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glintfall::fuzz::Quiet();
    const std::string_view text = glintfall::fuzz::AsText(data, size);
    gf::JsonReader reader;
    Record record;
    if (reader.Parse(text, record, "record")) {
        // Finite numbers only: JSON has no form for the others.
        if (std::isfinite(record.ratio) && std::isfinite(record.precise)) {
            const std::string written = gf::JsonWriter::Write(record).dump();
            Record again;
            glintfall::fuzz::Require(reader.Parse(written, again, "again"));
            glintfall::fuzz::Require(gf::JsonWriter::Write(again).dump() == written);
        }
    }
    glintfall::Level level;
    reader.Parse(text, level, "level");
    return 0;
}
