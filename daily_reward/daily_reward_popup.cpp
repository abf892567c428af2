#include "daily_reward/daily_reward_popup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "daily_reward/daily_reward_store.h"
#include "economy/coins_system.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {
void LogFailure(const char* step, const gf::SaveFileOperation& op) {
    gf::Log::Error(std::string("DailyRewardPopup: ") + step + " " + op.name + " failed: " + op.Error());
}
}  // namespace

void DailyRewardPopup::Start() {
    // The base raises the opened event that the template's listeners wait for.
    Popup::Start();
    SetButton(false);
    StartRoutine(Open());
}

gf::Routine DailyRewardPopup::Open() {
    gf::SaveFileStore* store = daily_reward::Store();
    if (!store) {
        gf::Log::Error("DailyRewardPopup: no save-file store");
        co_return;
    }
    auto exists = store->Exists(daily_reward::kFileName);
    co_await gf::WaitFor(exists);
    if (exists->Failed()) {
        LogFailure("exists", *exists);
        co_return;
    }
    std::optional<DailyRewardDataModel> loaded;
    if (exists->exists) {
        auto load = store->Load(daily_reward::kFileName);
        co_await gf::WaitFor(load);
        if (load->Failed()) {
            // Unreadable now is not lost: leave the file alone and try again next time.
            LogFailure("load", *load);
            co_return;
        }
        loaded = DailyRewardDataModel::FromJson(load->text);
        if (!loaded) gf::Log::Error("DailyRewardPopup: " + std::string(daily_reward::kFileName) +
                                    " holds no calendar; a new one begins");
    }
    const size_t payable = std::min(cells.size(), rewards.size());
    if (loaded && static_cast<size_t>(loaded->day) >= payable) {
        // A longer calendar of an older version: its current day has nothing to pay here, and it
        // would never move on. This version's calendar takes over.
        gf::Log::Error("DailyRewardPopup: day " + std::to_string(loaded->day) + " has no cell; a new calendar begins");
        loaded.reset();
    }
    if (loaded) {
        data = *loaded;
        if (daily_reward::RepairPaidCell(data)) store->Save(daily_reward::kFileName, data.ToJson());
    } else {
        data = DailyRewardDataModel(maxDay, 0);
        // A new calendar owes nothing from an old one.
        Prefs().DeleteKey(daily_reward::kPaidCellKey);
        auto save = store->Save(daily_reward::kFileName, data.ToJson());
        co_await gf::WaitFor(save);
        if (save->Failed()) {
            LogFailure("save", *save);
            co_return;
        }
    }
    dayOfReward = data.day;

    AdsManager& ads = AdsManager::Instance();
    if (!ads.intLoaded && dayOfReward != 0) ads.RequestInterstitial(ads.isCP);

    ShowCells();
    m_ready = true;
}

void DailyRewardPopup::ShowCells() {
    for (size_t i = 0; i < cells.size(); ++i) {
        DailyRewardCell* cell = cells[i].Get();
        if (!cell) continue;
        const int index = static_cast<int>(i);
        if (gf::Text* money = cell->MoneyCountText())
            money->SetText(i < rewards.size() ? std::to_string(rewards[i]) : "0");
        const bool received = i < data.rewardReceived.size() && data.rewardReceived[i];
        if (index == dayOfReward) {
            if (gf::GameObject* frame = cell->highlitingObject.Get()) frame->SetActive(true);
            if (received) {
                cell->SetRecdStatus(true);
                canReceive = false;
            }
        } else if (index < dayOfReward) {
            cell->SetRecdStatus(received);
        }
    }
    // A calendar longer than this popup's cells (an older, longer calendar) has nothing to pay here.
    if (dayOfReward < 0 || static_cast<size_t>(dayOfReward) >= std::min(cells.size(), rewards.size())) {
        gf::Log::Error("DailyRewardPopup: day " + std::to_string(dayOfReward) + " has no cell");
        canReceive = false;
    }
    SetButton(canReceive);
    if (gf::GameObject* later = comeBackText.Get()) later->SetActive(!canReceive);
}

void DailyRewardPopup::SetButton(bool on) {
    AnimatedButton* button = getRewardButton.Get();
    if (!button) return;
    button->interactable = on;
    if (gf::Image* image = button->gameObject().GetComponent<gf::Image>())
        image->color = on ? gf::Color::White() : gf::Color{0.55f, 0.55f, 0.55f, 1.0f};
}

void DailyRewardPopup::GetRewardButtonClickHandler() {
    if (!m_ready || !canReceive || m_collecting || IsClosing()) return;
    m_collecting = true;
    canReceive = false;
    SetButton(false);
    StartRoutine(Collect());
}

gf::Routine DailyRewardPopup::Collect() {
    const size_t day = static_cast<size_t>(dayOfReward);
    data.rewardReceived[day] = true;

    // One frame pays the coins and marks the day and the paid cell: the store commits them together.
    gf::Preferences& prefs = Prefs();
    const int64_t sum = static_cast<int64_t>(prefs.GetInt(CoinsSystem::kCoinsKey, 0)) + std::max(0, rewards[day]);
    prefs.SetInt(CoinsSystem::kCoinsKey, static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
    const CalendarDay today = daily_reward::Today();
    prefs.SetInt(daily_reward::kDayOfYearKey, today.dayOfYear);
    prefs.SetInt(daily_reward::kYearKey, today.year);
    prefs.SetInt(daily_reward::kPaidCellKey, dayOfReward);

    if (DailyRewardCell* cell = day < cells.size() ? cells[day].Get() : nullptr) cell->SetRecdStatus(true);
    if (gf::GameObject* later = comeBackText.Get()) later->SetActive(true);

    // The record follows once that commit is through; should it never arrive, the paid cell says
    // what it would have said.
    co_await gf::NextFrame();
    if (gf::SaveFileStore* store = daily_reward::Store()) {
        auto save = store->Save(daily_reward::kFileName, data.ToJson());
        co_await gf::WaitFor(save);
        if (save->Failed()) LogFailure("save", *save);
    }

    if (GlintfallManager* manager = GlintfallManager::instance.Get())
        if (manager->coinsSystem) manager->coinsSystem->BuyCoins(0);
    AdsManager::Instance().ShowInterstitial();
    Close();
}

}  // namespace glintfall
