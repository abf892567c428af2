#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gf {

// Per-frame and whole-run figures for --stats: wall time and processor time apart (a renderer's
// threads spend processor time the frame's wall time does not show), rasterisations, memory.
class FrameStats {
public:
    static constexpr double kOneFrameMs = 16.7;   // a 60 Hz display's frame
    static constexpr double kTwoFramesMs = 33.0;
    struct Frame {
        double wallMs = 0;
        double cpuMs = 0;  // of the whole process, all threads, during the frame
        uint64_t rasterisations = 0;
    };
    void AddFrame(const Frame& frame) { m_frames.push_back(frame); }
    void SetFirstFrameMs(double ms) {
        if (m_firstFrameMs < 0) m_firstFrameMs = ms;
    }
    // Totals over the run: frames the renderer skipped as unchanged, rasters read from disk.
    void SetRendererTotals(uint64_t skippedFrames, uint64_t diskHits) {
        m_skippedFrames = skippedFrames;
        m_diskHits = diskHits;
    }
    // What the renderer holds at the end of the run, in bytes.
    void SetRendererMemory(size_t pictures, size_t exactCopies, size_t texts) {
        m_memory[0] = pictures;
        m_memory[1] = exactCopies;
        m_memory[2] = texts;
    }
    // Start-up: each phase's end, in ms since the program started (its first entry is when main ran).
    void MarkStartup(const std::string& phase, double msSinceStart) { m_startup.emplace_back(phase, msSinceStart); }
    const std::vector<std::pair<std::string, double>>& Startup() const { return m_startup; }
    size_t Frames() const { return m_frames.size(); }
    double Percentile(double Frame::*field, double p) const;  // p in 0..100; 0 with no frames
    double FirstFrameMs() const { return m_firstFrameMs; }
    static long PeakResidentKb();
    // Processor time of the whole process since it started, and wall time since `StartClock`.
    static double ProcessCpuMs();
    void StartClock();
    std::string ToJson() const;
    bool WriteJson(const std::string& path, std::string* error) const;
    // Every frame on a line of its own, in order: what a frame-time graph or a percentile needs.
    bool WriteFrameTimes(const std::string& path, std::string* error) const;

private:
    std::vector<Frame> m_frames;
    std::vector<std::pair<std::string, double>> m_startup;
    double m_firstFrameMs = -1;
    double m_startCpuMs = 0;
    double m_startWallMs = 0;
    uint64_t m_skippedFrames = 0;
    uint64_t m_diskHits = 0;
    size_t m_memory[3] = {0, 0, 0};
};

}  // namespace gf
