// The autopilot script parser.
#include <string>

#include "engine/app/autopilot.h"
#include "fuzz/fuzz_support.h"

// Any bytes may come in. The parser either accepts them or explains the refusal; a failure with an
// empty error text aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glintfall::fuzz::Quiet();
    gf::Autopilot autopilot;
    std::string error;
    const bool ok = autopilot.LoadText(std::string(glintfall::fuzz::AsText(data, size)), &error);
    glintfall::fuzz::Require(ok || !error.empty());
    return 0;
}
