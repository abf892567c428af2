/*
 * Routes core log lines into a vector for as long as the object exists, so a test can run engine
 * code and then count lines by substring or by error level.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core_log.h"

namespace gf::testing {

// Collects engine log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        SetCoreLogger([this](CoreLogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    ~LogCapture() { SetCoreLogger(nullptr); }
    // The installed callback holds this object's address, so a copy would record nothing, and its
    // destructor would unhook the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        CoreLogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const Line& l) { return l.text.find(part) != std::string::npos; }));
    }
    int Errors() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const Line& l) { return l.level == CoreLogLevel::Error; }));
    }
};

}  // namespace gf::testing
