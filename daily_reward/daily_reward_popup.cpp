/*
 * Builds the reward calendar and pays its current cell. The template fills cells and rewards in
 * day order, so one index stands for the same day in both and in the record. Start disables the
 * button and runs Open, which loads, repairs or creates the record before ShowCells draws it and
 * m_ready lets clicks through. A click runs Collect, which pays into the preferences first and
 * saves the record a frame later; the paid-cell key covers the gap between the two. Collect ends
 * by asking for an interstitial and closing the popup.
 */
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
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

// Four small days on top, two and the big last day below.
constexpr struct {
    Vec2 frame = kit::kFrameSize;
    Vec2 smallCell{132, 176};
    Vec2 bigCell{282, 176};
    Vec2 cellAt[6] = {{-225, 170}, {-75, 170}, {75, 170}, {225, 170}, {-225, -30}, {-75, -30}};
    // The big cell spans the last two columns: 282 wide around x 150, it reaches from 9 to 291,
    // the outer edges of the 132-wide cells at 75 and 225.
    Vec2 lastCellAt{150, -30};
    float highlightGrow = 22;
    float dayLabelDrop = 24;  // below the cell's top edge
    float labelHeight = 36;
    float labelMargin = 10;
    int dayLabelFont = 26;
    float smallCoins = 70, bigCoins = 96;
    Vec2 coinsAt{0, 2};
    float moneyRise = 26;  // above the cell's bottom edge
    float moneyHeight = 40;
    int moneyFont = 32;
    Vec2 tickSize{76, 76};
    kit::Box comeBack{{0, -185}, {540, 80}};
    int comeBackFont = 30;
    kit::Box collectButton{{0, -280}, {330, 115}};
} kLayout;

std::string DayText(int day) {
    std::string line = LocalizationManager::Instance().GetTranslation("DayK");
    const size_t slot = line.find("{0}");
    return slot == std::string::npos ? std::to_string(day) : line.replace(slot, 3, std::to_string(day));
}

// The last cell is tested first, so it gets the big picture whatever the length; with 7 cells, 0
// to 2 are low, 3 to 5 medium and 6 big.
const char* CoinPicture(int index, int count) {
    if (index == count - 1) return "UI/CoinsBig";
    return index < 3 ? "UI/CoinsLow" : "UI/CoinsMed";
}

// Builds both looks at once, with the waiting coins shown and the collected shade hidden.
// ShowCells sets no status on cells after the current day, so they keep the look given here.
DailyRewardCell& AddCell(gf::GameObject& root, int index, int count, Vec2 position, Vec2 size) {
    const auto& L = kLayout;
    gf::GameObject& object = root.CreateChild("Day" + std::to_string(index + 1));
    ui::Place(object, position, size);
    gf::Image& card = object.AddComponent<gf::Image>();
    card.SetSprite(index == count - 1 ? "UI/DayCellBig" : "UI/DayCell");
    card.raycastTarget = false;
    DailyRewardCell& cell = object.AddComponent<DailyRewardCell>();

    const bool big = index == count - 1;
    gf::Image& frame = ui::AddImage(object, "Highlight", big ? "UI/DayCellBigCurrent" : "UI/DayCellCurrent", {0, 0},
                                    {size.x + L.highlightGrow, size.y + L.highlightGrow});
    frame.raycastTarget = false;
    frame.gameObject().SetActive(false);
    cell.highlitingObject = &frame.gameObject();

    gf::Text& day = ui::AddText(object, "DayLabel", DayText(index + 1), {0, size.y * 0.5f - L.dayLabelDrop},
                                {size.x - L.labelMargin, L.labelHeight},
                                ui::TextStyle{L.dayLabelFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    day.raycastTarget = false;

    gf::GameObject& waiting = object.CreateChild("Waiting");
    ui::Place(waiting, {0, 0}, size);
    const float coin = big ? L.bigCoins : L.smallCoins;
    ui::AddPicture(waiting, "Coins", CoinPicture(index, count), L.coinsAt, {coin, coin});
    cell.notRecdObj = &waiting;

    gf::Text& money = ui::AddText(object, "Money", "0", {0, -size.y * 0.5f + L.moneyRise},
                                  {size.x - L.labelMargin, L.moneyHeight},
                                  ui::TextStyle{L.moneyFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    money.raycastTarget = false;
    cell.moneyCountText = &money;

    gf::GameObject& done = object.CreateChild("Collected");
    ui::Place(done, {0, 0}, size);
    gf::Image& shade = done.AddComponent<gf::Image>();
    shade.SetSprite(big ? "UI/DayCellBigDone" : "UI/DayCellDone");
    shade.raycastTarget = false;
    ui::AddPicture(done, "Tick", "UI/Tick", L.coinsAt, L.tickSize);
    done.SetActive(false);
    cell.recdObj = &done;
    return cell;
}

void BuildDailyRewardPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "DailyRewardK", L.frame);
    DailyRewardPopup& popup = root.AddComponent<DailyRewardPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    ui::AddPopupSounds(popup);
    popup.rewards = DailyRewardCoins();
    popup.maxDay = static_cast<int>(popup.rewards.size());

    const int count = popup.maxDay;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // Six spots and the last cell's own make room for seven days. The clamp only keeps the
        // index inside the array, so a longer reward list needs further spots or two cells share
        // one.
        const Vec2 at = last ? L.lastCellAt : L.cellAt[i < 6 ? i : 5];
        popup.cells.emplace_back(&AddCell(root, i, count, at, last ? L.bigCell : L.smallCell));
    }

    gf::GameObject& later =
        ui::AddLabel(root, "ComeBackText", "ComeBackTomorrowK", L.comeBack.at, L.comeBack.size,
                     ui::TextStyle{L.comeBackFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false})
            .gameObject();
    later.SetActive(false);
    popup.comeBackText = &later;

    AnimatedButton& collect =
        kit::AddActionButton(root, "CollectButton", "UI/ButtonGreen", L.collectButton.at, L.collectButton.size,
                             "CollectK", &popup, [&popup] { popup.GetRewardButtonClickHandler(); });
    ui::AddClickSound(collect, "CoinsPopButton");
    popup.getRewardButton = &collect;
    ui::AddClickSound(kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.Close(); }));
}

}  // namespace

// Its length decides how many cells the template builds and the maxDay a new record gets. The
// index is the day counted from 0, so cell 3 pays 150.
const std::vector<int>& DailyRewardCoins() {
    static const std::vector<int> coins{50, 75, 100, 150, 200, 300, 500};
    return coins;
}

gf::Prefab DailyRewardPopup::Template() { return gf::Prefab{"DailyRewardPopup", BuildDailyRewardPopup}; }

namespace {
void LogFailure(const char* step, const gf::SaveFileOperation& op) {
    gf::Log::Error(std::string("DailyRewardPopup: ") + step + " " + op.name + " failed: " + op.Error());
}
}  // namespace

void DailyRewardPopup::Start() {
    // The base raises the opened event that the template's listeners wait for.
    Popup::Start();
    // The button stays off until ShowCells knows the state of the record. Each early return in
    // Open leaves it off and m_ready false, so nothing can be collected without a record.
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
        // The repaired record is used from memory without waiting for the save. If the write is
        // lost, the key is still there and the next load repairs the record again.
        if (daily_reward::RepairPaidCell(data)) store->Save(daily_reward::kFileName, data.ToJson());
    } else {
        // The paid-cell key has to go with the old record: a 0 left over from it would make
        // RepairPaidCell mark the new cell 0 as collected on the next load, without its coins
        // being paid.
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
    // Collect shows an interstitial at its end; from the second day on, one is requested here if
    // none is loaded yet.
    if (!ads.intLoaded && dayOfReward != 0) ads.RequestInterstitial(ads.isCP);

    ShowCells();
    m_ready = true;
}

// canReceive starts true and is only ever lowered here. With day 2 and marks true, true, false,
// cells 0 and 1 turn collected, cell 2 gets the frame, the button goes on and the come-back label
// stays hidden. Were mark 2 also true, cell 2 would turn collected, the button would stay off and
// the label would show.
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

// The flags change before the routine starts, so a second click is refused and the coins are paid
// once. m_collecting is not cleared again, as the popup closes when the routine ends.
void DailyRewardPopup::GetRewardButtonClickHandler() {
    if (!m_ready || !canReceive || m_collecting || IsClosing()) return;
    m_collecting = true;
    canReceive = false;
    SetButton(false);
    StartRoutine(Collect());
}

// Relies on ShowCells for the range of dayOfReward: a day without a cell or a reward clears
// canReceive there, and the click handler then never starts this routine.
gf::Routine DailyRewardPopup::Collect() {
    const size_t day = static_cast<size_t>(dayOfReward);
    data.rewardReceived[day] = true;

    // One frame pays the coins and marks the day and the paid cell: the store commits them together.
    gf::Preferences& prefs = Prefs();
    // The sum is taken in 64 bits and capped at the int limit: 2147483600 + 75 ends at 2147483647
    // instead of overflowing. A negative reward counts as 0 and takes no coins away.
    const int64_t sum = static_cast<int64_t>(prefs.GetInt(CoinsSystem::kCoinsKey, 0)) + std::max(0, rewards[day]);
    prefs.SetInt(CoinsSystem::kCoinsKey, static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
    // Read once, so that the stored day and year belong to the same date even when midnight passes
    // between the two writes.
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

    // The amount is 0 because the coins were already added to the preferences above.
    if (GlintfallManager* manager = GlintfallManager::instance.Get())
        if (manager->coinsSystem) manager->coinsSystem->BuyCoins(0);
    AdsManager::Instance().ShowInterstitial();
    Close();
}

}  // namespace glintfall
