#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gf {

// CPU time per frame and start-up figures for --stats.
class FrameStats {
public:
    void AddFrame(double cpuMs) { m_frameMs.push_back(cpuMs); }
    void SetFirstFrameMs(double ms) {
        if (m_firstFrameMs < 0) m_firstFrameMs = ms;
    }
    size_t Frames() const { return m_frameMs.size(); }
    double Percentile(double p) const;  // p in 0..100; 0 with no frames
    double FirstFrameMs() const { return m_firstFrameMs; }
    static long PeakResidentKb();
    std::string ToJson() const;
    bool WriteJson(const std::string& path, std::string* error) const;

private:
    std::vector<double> m_frameMs;
    double m_firstFrameMs = -1;
};

}  // namespace gf
