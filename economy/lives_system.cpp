#include "economy/lives_system.h"

#include <algorithm>
#include <cstdio>

#include "core/game_configuration.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {

const GameConfiguration& Config() {
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) return manager->gameConfig;
    // Without a manager nothing is configured: no maximum, so nothing regenerates.
    static const GameConfiguration none;
    return none;
}

// Seconds per life; the division below must never see 0.
int64_t SecondsPerLife() { return std::max(Config().timeToNextLife, 1); }

void StoreLives(int lives) { Prefs().SetInt(LivesSystem::kLivesKey, lives); }

}  // namespace

// A stored count below zero (a damaged or edited store) is read as none.
int LivesSystem::Lives() { return std::max(0, Prefs().GetInt(kLivesKey, 0)); }

int LivesSystem::MaxLives() { return Config().maxLives; }

void LivesSystem::AddLife() {
    const int lives = Lives();
    // Only a finished countdown adds a life, and it runs only below the maximum; a count already at
    // or above it is left alone rather than pushed past it.
    const int added = lives < MaxLives() ? lives + 1 : lives;
    StoreLives(added);
    if (added < MaxLives()) {
        if (!runningCountdown) StartCountdown(static_cast<int>(SecondsPerLife()));
    } else {
        StopCountdown();
    }
}

void LivesSystem::RemoveLife() {
    const int lives = std::max(Lives() - 1, 0);
    StoreLives(lives);
    if (lives < MaxLives() && !runningCountdown) StartCountdown(static_cast<int>(SecondsPerLife()));
}

void LivesSystem::RefillLives() {
    StoreLives(MaxLives());
    CoinsSystem* coins = nullptr;
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) coins = manager->coinsSystem;
    if (!coins) coins = gameObject().GetComponent<CoinsSystem>();
    if (coins) {
        coins->SpendCoins(Config().livesRefillCost);
    } else {
        gf::Log::Error("LivesSystem.RefillLives: no CoinsSystem to pay livesRefillCost");
    }
    StopCountdown();
}

void LivesSystem::StartCountdown(int seconds) {
    SetTimeToNextLife(seconds);
    timeSpan = TimeSpan{seconds};
    runningCountdown = true;
    // The new countdown's seconds are counted from now, not from a leftover of the last one.
    m_accTicks = 0;
    accTime = 0.0f;
    onCountdownUpdated.Invoke(timeSpan, Lives());
}

void LivesSystem::ResumeCountdown(int seconds) {
    timeSpan = TimeSpan{seconds};
    runningCountdown = true;
    m_accTicks = 0;
    accTime = 0.0f;
    onCountdownUpdated.Invoke(timeSpan, Lives());
}

std::optional<int64_t> LivesSystem::SecondsToStoredMoment() const {
    const std::optional<int64_t> due = DecodeDueMoment(Prefs().GetString(kNextLifeTimeKey));
    if (!due) return std::nullopt;
    const int64_t now = gf::Clock::Current().UtcNowTicks();
    if (*due <= now) return 0;
    return gf::ElapsedTicks(now, *due) / gf::date_ticks::kPerSecond;
}

void LivesSystem::StopCountdown() {
    runningCountdown = false;
    onCountdownFinished.Invoke(Lives());
}

void LivesSystem::SetTimeToNextLife(int seconds) {
    // Kept as a universal instant in the local-marked form, so a change of time zone or daylight
    // saving while the game is closed neither gives nor takes an hour of regeneration.
    const int64_t due = gf::Clock::Current().UtcNowTicks() + static_cast<int64_t>(seconds) * gf::date_ticks::kPerSecond;
    Prefs().SetString(kNextLifeTimeKey, EncodeDueMoment(due));
}

LivesSystem::Subscription LivesSystem::Subscribe(UpdateListener updateCallback, FinishListener finishCallback,
                                                 const gf::Object* owner) {
    Subscription subscription;
    subscription.update = onCountdownUpdated.AddListener(owner, std::move(updateCallback));
    subscription.finish = onCountdownFinished.AddListener(owner, std::move(finishCallback));
    const int lives = Lives();
    if (lives < MaxLives()) {
        onCountdownUpdated.Invoke(timeSpan, lives);
    } else {
        onCountdownFinished.Invoke(lives);
    }
    return subscription;
}

void LivesSystem::Unsubscribe(const Subscription& subscription) {
    onCountdownUpdated.RemoveListener(subscription.update);
    onCountdownFinished.RemoveListener(subscription.finish);
}

void LivesSystem::CheckLives() {
    runningCountdown = false;
    const int lives = Lives();
    const int maxLives = MaxLives();
    gf::Preferences& prefs = Prefs();
    if (lives >= maxLives || !prefs.HasKey(kNextLifeTimeKey)) return;

    const int64_t perLife = SecondsPerLife();
    const std::string stored = prefs.GetString(kNextLifeTimeKey);
    const std::optional<int64_t> due = DecodeDueMoment(stored);
    if (!due) {
        // Only this class writes the key; unreadable text restarts the wait rather than stopping
        // regeneration for good.
        gf::Log::Warning(std::string("LivesSystem: ") + kNextLifeTimeKey + " holds \"" + stored +
                         "\", not a date-time; the next life is due in " + std::to_string(perLife) + " s");
        StartCountdown(static_cast<int>(perLife));
        return;
    }

    const int64_t now = gf::Clock::Current().UtcNowTicks();
    if (*due > now) {
        // A due moment further away than one life can only come from a clock set back. The stored
        // moment stays as it is (rewriting it from that clock would hand out lives once the clock
        // is put right); only what is shown is capped at one life's time.
        const int64_t left = gf::ElapsedTicks(now, *due) / gf::date_ticks::kPerSecond;
        ResumeCountdown(static_cast<int>(std::min(left, perLife)));
        return;
    }

    const int64_t elapsed = gf::ElapsedTicks(*due, now) / gf::date_ticks::kPerSecond;
    const int64_t arrived = static_cast<int64_t>(lives) + elapsed / perLife + 1;
    const int written = static_cast<int>(std::min<int64_t>(arrived, maxLives));
    StoreLives(written);
    if (arrived < maxLives) StartCountdown(static_cast<int>(perLife - elapsed % perLife));
    onCountdownFinished.Invoke(written);
}

void LivesSystem::ChecLivesFirstTIme() {
    if (!Prefs().HasKey(kNextLifeTimeKey) && Lives() < MaxLives()) StartCountdown(static_cast<int>(SecondsPerLife()));
}

void LivesSystem::Start() {
    CheckLives();
    ChecLivesFirstTIme();
}

void LivesSystem::Update() { Tick(gf::SecondsToTicks(gf::Time().UnscaledDeltaTime())); }

void LivesSystem::Tick(int64_t frameTicks) {
    if (!runningCountdown) return;
    m_accTicks += frameTicks;
    gf::Time().WakeWithin(std::max<int64_t>(gf::kTicksPerSecond - m_accTicks, 0));
    accTime = static_cast<float>(gf::TicksToSeconds(m_accTicks));
    if (m_accTicks < gf::kTicksPerSecond) return;
    m_accTicks = 0;
    accTime = 0.0f;
    timeSpan -= TimeSpan{1};
    // The stored moment decides; a clock behind it holds the countdown at most one life's time
    // away until the clock passes it.
    const std::optional<int64_t> wallLeft = SecondsToStoredMoment();
    if (wallLeft && *wallLeft > timeSpan.count()) {
        timeSpan = TimeSpan{std::min<int64_t>(*wallLeft, SecondsPerLife())};
    }
    onCountdownUpdated.Invoke(timeSpan, Lives());
    if (timeSpan.count() <= 0) {
        StopCountdown();
        AddLife();
    }
}

void LivesSystem::OnApplicationPause(bool paused) {
    if (!paused) CheckLives();
}

void LivesSystem::OnApplicationQuit() {
    if (m_quitHandled) return;
    m_quitHandled = true;
    // Leaving the game in the middle of a level costs the life that level would have cost. A level
    // already won or lost is no longer being played: quitting on its end popup costs nothing.
    const GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!manager || !manager->levelInPlay) return;
    RemoveLife();
}

std::string LivesSystem::FormatCountdown(TimeSpan timeLeft) {
    const int64_t total = std::max<int64_t>(timeLeft.count(), 0);
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    return text;
}

std::string LivesSystem::EncodeDueMoment(int64_t utcTicks) {
    return gf::DateTime::ToText(gf::DateTime::ToLocalBinary(utcTicks));
}

std::optional<int64_t> LivesSystem::DecodeDueMoment(const std::string& text) {
    const std::optional<int64_t> binary = gf::DateTime::FromText(text);
    if (!binary) return std::nullopt;
    return gf::DateTime::UtcFromLocalBinary(*binary);
}

}  // namespace glintfall
