/*
 * Turns the recorded frames into nearest-rank percentiles, totals and a list of slow frames, and
 * writes them as JSON or as a plain table. Both outputs number frames by their position in the
 * same vector, so a slow frame's index in the JSON finds its row in the table. StartClock stores
 * the baselines that ToJson subtracts, so it has to run before the work being measured. ToJson
 * reads the clocks anew on each call, so its run times extend up to that call.
 */
#include "engine/app/frame_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gf {
namespace {

double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

double FrameStats::Percentile(double Frame::*field, double p) const {
    // With no frames, size() - 1 below would wrap around and index past the end.
    if (m_frames.empty()) return 0;
    std::vector<double> sorted;
    sorted.reserve(m_frames.size());
    for (const Frame& f : m_frames) sorted.push_back(f.*field);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p% of the frames at or below it.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // Ranks count from 1, indices from 0: p = 50 over 5 frames gives 2.5, rank 3, index 2; over 4
    // frames it gives index 1, the lower middle value. p = 0 gives rank 0, which maps to the
    // smallest value.
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

long FrameStats::PeakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

double FrameStats::ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

void FrameStats::StartClock() {
    m_startCpuMs = ProcessCpuMs();
    m_startWallMs = ClockMs(CLOCK_MONOTONIC);
}

std::string FrameStats::ToJson() const {
    nlohmann::json j;
    j["frames"] = Frames();
    j["medianFrameWallMs"] = Percentile(&Frame::wallMs, 50);
    j["p99FrameWallMs"] = Percentile(&Frame::wallMs, 99);
    j["medianFrameCpuMs"] = Percentile(&Frame::cpuMs, 50);
    j["p99FrameCpuMs"] = Percentile(&Frame::cpuMs, 99);
    j["maxFrameWallMs"] = Percentile(&Frame::wallMs, 100);
    j["maxFrameCpuMs"] = Percentile(&Frame::cpuMs, 100);
    uint64_t rasters = 0, worst = 0;
    for (const Frame& f : m_frames) {
        rasters += f.rasterisations;
        worst = std::max(worst, f.rasterisations);
    }
    j["rasterisations"] = rasters;
    // The frames a player would feel (over two frames of a 60 Hz display), first ones first; and
    // those that miss one frame of it, which a steady 60 fps cannot have.
    nlohmann::json slow = nlohmann::json::array();
    size_t over = 0, overOne = 0;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (m_frames[i].wallMs > kOneFrameMs) ++overOne;
        // The two counts overlap: a 40 ms frame is in both, a 20 ms frame only in overOne.
        if (m_frames[i].wallMs <= kTwoFramesMs) continue;
        ++over;
        // The list stops at 20 entries while the counts go on, so framesOver33Ms can exceed its
        // length.
        if (slow.size() < 20) slow.push_back({{"frame", i}, {"wallMs", m_frames[i].wallMs}, {"cpuMs", m_frames[i].cpuMs}, {"rasterisations", m_frames[i].rasterisations}});
    }
    j["framesOver16_7Ms"] = overOne;
    j["framesOver33Ms"] = over;
    j["slowFrames"] = slow;
    j["maxRasterisationsPerFrame"] = worst;
    j["rastersFromDisk"] = m_diskHits;
    j["unchangedFramesNotDrawn"] = m_skippedFrames;
    j["runCpuMs"] = ProcessCpuMs() - m_startCpuMs;
    j["runWallMs"] = ClockMs(CLOCK_MONOTONIC) - m_startWallMs;
    j["peakResidentKb"] = PeakResidentKb();
    j["rendererKb"] = {{"pictures", m_memory[0] / 1024}, {"exactCopies", m_memory[1] / 1024}, {"texts", m_memory[2] / 1024}};
    // Negative means no first frame was recorded; it is reported as 0.
    j["firstFrameMs"] = m_firstFrameMs < 0 ? 0 : m_firstFrameMs;
    // In order, with what each phase took: where a slow start went.
    nlohmann::json startup = nlohmann::json::array();
    // Marks are cumulative, so each duration is the difference from the previous one: ends at 120
    // and 200 ms took 120 and 80.
    double before = 0;
    for (const auto& [phase, ms] : m_startup) {
        startup.push_back({{"phase", phase}, {"atMs", ms}, {"tookMs", ms - before}});
        before = ms;
    }
    j["startup"] = startup;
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

bool FrameStats::WriteFrameTimes(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    out << "frame wallMs cpuMs rasterisations\n";
    for (size_t i = 0; i < m_frames.size(); ++i)
        out << i << ' ' << m_frames[i].wallMs << ' ' << m_frames[i].cpuMs << ' ' << m_frames[i].rasterisations << '\n';
    // Rows may still sit in the stream's buffer; flushing first lets the check below see a failed
    // write as well as a failed open.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace gf
