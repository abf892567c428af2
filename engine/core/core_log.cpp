/*
 * Passes core messages to an installed logger, or prints them to stderr while none is set.
 */
#include "engine/core/core_log.h"

#include <cstdio>

namespace gf {
namespace {
std::function<void(CoreLogLevel, const std::string&)>& Logger() {
    static std::function<void(CoreLogLevel, const std::string&)> logger;
    return logger;
}
}  // namespace

// Passing an empty function brings back the stderr output.
void SetCoreLogger(std::function<void(CoreLogLevel, const std::string&)> logger) { Logger() = std::move(logger); }

void CoreLog(CoreLogLevel level, const std::string& message) {
    if (auto& logger = Logger()) {
        logger(level, message);
        return;
    }
    // Indexed by the level's number, so the names must keep the order of CoreLogLevel.
    static const char* names[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], message.c_str());
}

}  // namespace gf
