#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/analytics_service.h"

namespace glintfall {

// Keeps design events on the device: each one is appended as a JSON line
// {"time":"2024-05-01T10:00:00.123Z","event":"Orders:OrderOpen_03"} to "analytics.jsonl" in the
// player's data directory, stamped by the engine's device clock. Nothing leaves the machine.
class LocalAnalyticsService : public IAnalyticsService {
public:
    explicit LocalAnalyticsService(std::filesystem::path dataDirectory);

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    void SendDesignEvent(const std::string& eventName) override;

    const std::filesystem::path& FilePath() const { return m_file; }

    static constexpr const char* kFileName = "analytics.jsonl";
    // UTC date ticks as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string FormatTime(int64_t utcTicks);

private:
    std::filesystem::path m_file;
    bool m_initialized = false;
    bool m_failing = false;  // a write failed; logged once until a write succeeds again
};

}  // namespace glintfall
