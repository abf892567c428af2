#include "services/local_analytics_service.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/core_log.h"

namespace glintfall {

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path dataDirectory, Clock clock)
    : m_file(std::move(dataDirectory) / kFileName), m_clock(std::move(clock)) {
    if (!m_clock) m_clock = [] { return std::chrono::system_clock::now(); };
}

void LocalAnalyticsService::Initialize() { m_initialized = true; }

std::string LocalAnalyticsService::FormatTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    long long millis = ms % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

void LocalAnalyticsService::SendDesignEvent(const std::string& eventName) {
    nlohmann::json line{{"time", FormatTime(m_clock())}, {"event", eventName}};
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    out.flush();
    if (!out) {
        if (!m_failing) gf::CoreLog(gf::CoreLogLevel::Error, "Analytics: cannot append to " + m_file.string());
        m_failing = true;
        return;
    }
    m_failing = false;
}

}  // namespace glintfall
