#include "engine/app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gf {

double FrameStats::Percentile(double p) const {
    if (m_frameMs.empty()) return 0;
    std::vector<double> sorted = m_frameMs;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p% of the frames at or below it.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

long FrameStats::PeakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

std::string FrameStats::ToJson() const {
    nlohmann::json j;
    j["frames"] = Frames();
    j["medianFrameCpuMs"] = Percentile(50);
    j["p99FrameCpuMs"] = Percentile(99);
    j["peakResidentKb"] = PeakResidentKb();
    j["firstFrameMs"] = m_firstFrameMs < 0 ? 0 : m_firstFrameMs;
    return j.dump(2);
}

bool FrameStats::WriteJson(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    out << ToJson() << "\n";
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace gf
