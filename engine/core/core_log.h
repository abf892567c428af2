#pragma once

#include <functional>
#include <string>

namespace gf {

enum class CoreLogLevel { Debug, Info, Warning, Error };

// The scene graph reports through this hook so it does not depend on the logging module; the
// application points it at the game log.
void SetCoreLogger(std::function<void(CoreLogLevel, const std::string&)> logger);
void CoreLog(CoreLogLevel level, const std::string& message);

}  // namespace gf
