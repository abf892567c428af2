#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace glintfall {

class GameConfiguration;

// Time left until the next life.
using TimeSpan = std::chrono::seconds;

// Lives under "num_lives", regenerating one at a time up to the configured maximum, also while the
// game is closed: the moment the next life is due is stored under "next_life_time" and compared
// with the device clock at start and on every return from the background. Only the start of a new
// wait writes that moment; a clock behind it never rewrites it, so setting the clock back and then
// forward gains nothing (under a clock kept behind, the countdown shows at most one life's time).
class LivesSystem : public gf::Component {
public:
    using UpdateListener = std::function<void(TimeSpan, int)>;
    using FinishListener = std::function<void(int)>;

    struct Subscription {
        gf::ConnectionId update = 0;
        gf::ConnectionId finish = 0;
    };

    TimeSpan timeSpan{0};
    bool runningCountdown = false;
    float accTime = 0.0f;
    gf::Event<TimeSpan, int> onCountdownUpdated;
    gf::Event<int> onCountdownFinished;

    void AddLife();
    void RemoveLife();
    // Fills the lives and pays livesRefillCost; the caller checks the balance first.
    void RefillLives();
    void StartCountdown(int seconds);
    void StopCountdown();

    // Adds both listeners, then brings every listener up to date at once. With an owner, the
    // listeners are dropped once the owner is destroyed.
    Subscription Subscribe(UpdateListener updateCallback, FinishListener finishCallback,
                           const gf::Object* owner = nullptr);
    void Unsubscribe(const Subscription& subscription);

    // Catches up with the wall clock: the lives due since the stored moment arrive, and the
    // countdown resumes from what is left.
    void CheckLives();

    static int Lives();
    static int MaxLives();

    // "{0:D2}:{1:D2}" with the minutes and seconds components of the time left (hours not shown).
    static std::string FormatCountdown(TimeSpan timeLeft);
    // The stored form of an instant (UTC ticks): decimal text of its local-marked binary date-time.
    static std::string EncodeDueMoment(int64_t utcTicks);
    // Back to the UTC instant; nullopt for text this game never writes.
    static std::optional<int64_t> DecodeDueMoment(const std::string& text);

    static constexpr const char* kLivesKey = "num_lives";
    static constexpr const char* kNextLifeTimeKey = "next_life_time";

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ChecLivesFirstTIme();
    void SetTimeToNextLife(int seconds);
    // Shows `seconds` left without touching the stored moment.
    void ResumeCountdown(int seconds);
    // Whole seconds from the device clock to the stored moment (0 once passed).
    std::optional<int64_t> SecondsToStoredMoment() const;
    void Tick(int64_t frameTicks);

    int64_t m_accTicks = 0;  // accTime in whole microseconds, so a second of frames is a second
    bool m_quitHandled = false;
};

}  // namespace glintfall
