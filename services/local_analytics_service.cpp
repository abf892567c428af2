/*
 * Appends each design event to a file as one line of JSON, opening the file for the single write
 * and letting it close again, so that no handle or buffered text is held between events.
 */
#include "services/local_analytics_service.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/time/clock.h"
#include "engine/util/log.h"

namespace glintfall {

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path dataDirectory)
    : m_file(std::move(dataDirectory) / kFileName) {}

void LocalAnalyticsService::Initialize() { m_initialized = true; }

std::string LocalAnalyticsService::FormatTime(int64_t utcTicks) {
    const int64_t millis = (gf::DateTime::ToCivil(utcTicks).fraction / gf::date_ticks::kPerMillisecond) % 1000;
    char ms[8];
    // Zero padding keeps the fraction three digits wide: 7 milliseconds give "007", not "7".
    std::snprintf(ms, sizeof ms, "%03d", static_cast<int>(millis));
    return gf::DateTime::Format(utcTicks) + "." + ms + "Z";
}

void LocalAnalyticsService::SendDesignEvent(const std::string& eventName) {
    const nlohmann::json line{{"time", FormatTime(gf::Clock::Current().UtcNowTicks())}, {"event", eventName}};
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    // Flushing first brings a buffered write error into the stream state, where the check below
    // can see it.
    out.flush();
    if (!out) {
        if (!m_failing) gf::Log::Error("Analytics: cannot append to " + m_file.string());
        m_failing = true;
        return;
    }
    m_failing = false;
}

}  // namespace glintfall
