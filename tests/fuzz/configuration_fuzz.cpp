// The game configuration through the game's reader.
#include "core/game_configuration.h"
#include "engine/json/json_reader.h"
#include "fuzz/fuzz_support.h"

// The result and the error list must agree: success with an error noted aborts, and so does a
// failure with none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace glintfall;
    fuzz::Quiet();
    GameConfiguration config;
    gf::JsonReader reader;
    const bool ok = reader.Parse(fuzz::AsText(data, size), config, "game_configuration");
    fuzz::Require(ok == reader.Errors().empty());
    return 0;
}
