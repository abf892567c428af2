#pragma once

// The synthesiser core: oscillators, envelopes, filters and effects shared by the effect recipes and the music.
// Everything is deterministic: noise comes from a seeded generator of our own, never from the standard library's
// distributions, whose output differs between implementations.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck, Fm };

inline bool ParseWave(const std::string& name, Wave& wave) {
    static const std::pair<const char*, Wave> kNames[] = {
        {"sine", Wave::Sine},   {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle},
        {"noise", Wave::Noise}, {"pluck", Wave::Pluck},   {"fm", Wave::Fm},
    };
    for (const auto& [text, value] : kNames) {
        if (name == text) {
            wave = value;
            return true;
        }
    }
    return false;
}

// splitmix64: small, fast, and the same sequence on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    double Bipolar() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }

private:
    uint64_t m_state;
};

inline uint64_t HashName(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

enum class Sweep { Linear, Exponential };

// One sound-making voice: an oscillator shaped by an envelope, filters and modulation.
struct VoiceSpec {
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
    double volume = 0.5;
    Sweep sweep = Sweep::Exponential;
    double sweepTime = -1.0;   // seconds over which the pitch moves; < 0 means the whole voice
    double bend = 0.0;         // semitones added over sweepTime (music instruments)
    double lowPass = 0.0;      // Hz at the start, 0 = off
    double lowPassEnd = -1.0;  // Hz at the end, < 0 = same as the start
    double highPass = 0.0;     // Hz, 0 = off
    double resonance = 0.7;    // filter Q
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // fraction of the frequency
    double duty = 0.5;         // square pulse width
    double noiseRate = 0.0;    // sample-and-hold rate of noise, 0 = white
    double ratio = 2.0;        // fm: modulator / carrier
    double index = 2.0;        // fm: modulation index at the envelope's peak
    double damp = 0.5;         // pluck: 0 bright .. 1 dull
    double detune = 0.0;       // a second oscillator this many semitones apart, 0 = none
};

// Topology-preserving state-variable filter: stays stable while its cutoff moves.
class Svf {
public:
    void Set(double cutoff, double q, double rate) {
        cutoff = std::clamp(cutoff, 10.0, rate * 0.49);
        const double g = std::tan(kPi * cutoff / rate);
        m_k = 1.0 / std::max(q, 0.05);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    // Returns the low-pass output; the high-pass output is left in `high`.
    double Process(double in, double& high) {
        const double v3 = in - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        high = in - m_k * v1 - v2;
        return v2;
    }

private:
    double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0, m_ic1 = 0.0, m_ic2 = 0.0;
};

// Attack, decay to sustain, hold until `gate`, then release; curved segments sound less mechanical than lines.
inline double Envelope(const VoiceSpec& v, double t, double gate) {
    auto held = [&](double time) {
        if (time < v.attack) return v.attack > 0.0 ? time / v.attack : 1.0;
        const double td = time - v.attack;
        if (td < v.decay) {
            const double k = 1.0 - td / v.decay;
            return v.sustain + (1.0 - v.sustain) * k * k;
        }
        return v.sustain;
    };
    if (t < gate) return held(t);
    if (v.release <= 0.0) return 0.0;
    const double tr = t - gate;
    if (tr >= v.release) return 0.0;
    const double k = 1.0 - tr / v.release;
    return held(gate) * k * k;
}

inline double PolyBlep(double phase, double step) {
    // Softens the jump of square and saw waves so high notes do not alias into hiss.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    Oscillator(const VoiceSpec& voice, Rng& rng) : m_spec(voice), m_rng(rng) {}

    double Next(double freq, double rate, double envelope) {
        const double step = std::clamp(freq / rate, 0.0, 0.5);
        double out = 0.0;
        switch (m_spec.wave) {
            case Wave::Sine: out = std::sin(2.0 * kPi * m_phase); break;
            case Wave::Square: {
                const double duty = std::clamp(m_spec.duty, 0.05, 0.95);
                out = m_phase < duty ? 1.0 : -1.0;
                out += PolyBlep(m_phase, step);
                double shifted = m_phase - duty;
                if (shifted < 0.0) shifted += 1.0;
                out -= PolyBlep(shifted, step);
                out -= 2.0 * duty - 1.0;  // a narrow pulse sits off centre; keep the wave about zero
                break;
            }
            case Wave::Saw: out = 2.0 * m_phase - 1.0 - PolyBlep(m_phase, step); break;
            case Wave::Triangle: out = 1.0 - 4.0 * std::abs(m_phase - 0.5); break;
            case Wave::Noise: {
                if (m_spec.noiseRate <= 0.0) {
                    out = m_rng.Bipolar();
                } else {
                    m_hold += m_spec.noiseRate / rate;
                    if (m_hold >= 1.0 || !m_started) {
                        m_hold -= std::floor(m_hold);
                        m_held = m_rng.Bipolar();
                    }
                    out = m_held;
                }
                break;
            }
            case Wave::Fm: {
                const double modulator = std::sin(2.0 * kPi * m_modPhase);
                m_modPhase += step * m_spec.ratio;
                m_modPhase -= std::floor(m_modPhase);
                out = std::sin(2.0 * kPi * m_phase + m_spec.index * envelope * modulator);
                break;
            }
            case Wave::Pluck: out = NextPluck(freq, rate); break;
        }
        m_started = true;
        m_phase += step;
        m_phase -= std::floor(m_phase);
        return out;
    }

private:
    // Karplus-Strong: a burst of noise circulating in a delay line the length of one period, softened each pass.
    double NextPluck(double freq, double rate) {
        if (m_line.empty()) {
            const size_t length = std::max<size_t>(2, static_cast<size_t>(rate / std::max(freq, 20.0)));
            m_line.resize(length);
            double previous = 0.0;
            double sum = 0.0;
            for (auto& sample : m_line) {
                // Pre-filtered noise makes a rounder, less wiry attack.
                previous = 0.5 * previous + 0.5 * m_rng.Bipolar();
                sample = previous;
                sum += sample;
            }
            // The loop filter keeps any offset for the whole note, so start from none.
            const double mean = sum / static_cast<double>(m_line.size());
            for (auto& sample : m_line) sample -= mean;
        }
        const size_t next = (m_pos + 1) % m_line.size();
        const double out = m_line[m_pos];
        const double b = 0.1 + 0.4 * std::clamp(m_spec.damp, 0.0, 1.0);
        m_line[m_pos] = 0.997 * ((1.0 - b) * m_line[m_pos] + b * m_line[next]);
        m_pos = next;
        return out * 1.6;
    }

    const VoiceSpec& m_spec;
    Rng& m_rng;
    double m_phase = 0.0;
    double m_modPhase = 0.0;
    double m_hold = 0.0;
    double m_held = 0.0;
    bool m_started = false;
    std::vector<double> m_line;
    size_t m_pos = 0;
};

// Renders one voice from freqStart towards freqEnd; the note is held for `gate` seconds and then released.
inline std::vector<float> RenderVoice(const VoiceSpec& v, double freqStart, double freqEnd, double gate, double rate,
                                      Rng& rng) {
    const double total = std::max(0.0, gate) + std::max(0.0, v.release);
    const size_t count = static_cast<size_t>(std::ceil(total * rate));
    std::vector<float> out(count, 0.0f);
    const double sweepTime = v.sweepTime > 0.0 ? v.sweepTime : total;
    const double bendRatio = std::pow(2.0, v.bend / 12.0);
    freqEnd *= bendRatio;
    Oscillator main(v, rng);
    VoiceSpec detuned = v;
    Oscillator second(detuned, rng);
    const double detuneRatio = std::pow(2.0, v.detune / 12.0);
    Svf lowPass;
    Svf highPass;
    const double lpEnd = v.lowPassEnd >= 0.0 ? v.lowPassEnd : v.lowPass;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double k = std::min(1.0, t / sweepTime);
        double freq = v.sweep == Sweep::Linear ? freqStart + (freqEnd - freqStart) * k
                                               : freqStart * std::pow(std::max(freqEnd, 1e-3) / std::max(freqStart, 1e-3), k);
        if (v.vibratoRate > 0.0) freq *= 1.0 + v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * t);
        const double env = Envelope(v, t, gate);
        double sample = main.Next(freq, rate, env);
        if (v.detune != 0.0) sample = 0.6 * (sample + second.Next(freq * detuneRatio, rate, env));
        if (v.lowPass > 0.0) {
            if ((i & 15) == 0) lowPass.Set(v.lowPass + (lpEnd - v.lowPass) * std::min(1.0, t / total), v.resonance, rate);
            double unused = 0.0;
            sample = lowPass.Process(sample, unused);
        }
        if (v.highPass > 0.0) {
            if (i == 0) highPass.Set(v.highPass, 0.707, rate);
            double high = 0.0;
            highPass.Process(sample, high);
            sample = high;
        }
        out[i] = static_cast<float>(sample * env * v.volume);
    }
    return out;
}

inline void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i];
}

// Feedback echo: each repeat `time` seconds later and `feedback` times quieter, mixed in at `mix`.
inline void ApplyDelay(std::vector<float>& buffer, double time, double feedback, double mix, double rate) {
    const size_t d = static_cast<size_t>(std::max(1.0, time * rate));
    feedback = std::clamp(feedback, 0.0, 0.95);
    // Room for the echoes to fade below -60 dB.
    const double repeats = feedback > 0.0 ? std::ceil(std::log(0.001) / std::log(feedback)) : 1.0;
    std::vector<float> wet(buffer.size() + static_cast<size_t>(repeats) * d, 0.0f);
    for (size_t i = d; i < wet.size(); ++i) {
        const double source = i - d < buffer.size() ? buffer[i - d] : 0.0;
        wet[i] = static_cast<float>(source + feedback * wet[i - d]);
    }
    buffer.resize(wet.size(), 0.0f);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += static_cast<float>(mix * wet[i]);
}

// A small Schroeder room: four combs in parallel, two all-passes in series. Enough to take the dryness off.
inline void ApplyReverb(std::vector<float>& buffer, double mix, double rate, double tail = 1.5) {
    if (mix <= 0.0) return;
    const double scale = rate / 44100.0;
    const size_t combs[4] = {static_cast<size_t>(1557 * scale), static_cast<size_t>(1617 * scale),
                             static_cast<size_t>(1491 * scale), static_cast<size_t>(1422 * scale)};
    const size_t passes[2] = {static_cast<size_t>(225 * scale), static_cast<size_t>(556 * scale)};
    const size_t length = buffer.size() + static_cast<size_t>(tail * rate);
    std::vector<float> wet(length, 0.0f);
    for (size_t c : combs) {
        std::vector<double> line(std::max<size_t>(c, 1), 0.0);
        size_t pos = 0;
        double filtered = 0.0;
        for (size_t i = 0; i < length; ++i) {
            const double in = i < buffer.size() ? buffer[i] : 0.0;
            const double out = line[pos];
            filtered = 0.75 * out + 0.25 * filtered;  // damping: highs die sooner, as in a real room
            line[pos] = in + 0.8 * filtered;
            pos = (pos + 1) % line.size();
            wet[i] += static_cast<float>(out * 0.25);
        }
    }
    for (size_t p : passes) {
        std::vector<double> line(std::max<size_t>(p, 1), 0.0);
        size_t pos = 0;
        for (size_t i = 0; i < length; ++i) {
            const double buffered = line[pos];
            const double in = wet[i];
            line[pos] = in + 0.5 * buffered;
            wet[i] = static_cast<float>(buffered - 0.5 * in);
            pos = (pos + 1) % line.size();
        }
    }
    buffer.resize(length, 0.0f);
    for (size_t i = 0; i < length; ++i) buffer[i] += static_cast<float>(mix * wet[i]);
}

// Drops the tail left by effects once it is below -60 dB, keeping a few milliseconds so the end fades rather than
// cuts. Expects a normalised buffer.
inline void TrimTail(std::vector<float>& buffer, double rate, float threshold = 0.001f) {
    size_t end = buffer.size();
    while (end > 0 && std::abs(buffer[end - 1]) < threshold) --end;
    const size_t keep = std::min(buffer.size(), end + static_cast<size_t>(0.01 * rate));
    buffer.resize(keep);
    const size_t fade = std::min(keep, static_cast<size_t>(0.005 * rate));
    for (size_t i = 0; i < fade; ++i) buffer[keep - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

inline float Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    return peak;
}

inline void Normalise(std::vector<float>& buffer, double peak) {
    const float current = Peak(buffer);
    if (current <= 0.0f) return;
    const float gain = static_cast<float>(peak / current);
    for (auto& s : buffer) s *= gain;
}

}  // namespace sfx
