/*
 * Builds the daily reward popup's object tree when its prefab is instantiated. The builder adds
 * the frame and the popup component, copies in the coin table, and lets that table's length decide
 * how many cells follow. Each part the popup must reach later is stored in its fields as it is
 * created. The tree starts neutral: highlights, collected marks and the come-back text are
 * inactive, and the amounts read 0.
 */
#include "daily_reward/daily_reward_templates.h"

#include <string>

#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "daily_reward/daily_reward_cell.h"
#include "daily_reward/daily_reward_popup.h"
#include "engine/core/game_object.h"
#include "services/localization_manager.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

constexpr Vec2 kFrameSize = kit::kFrameSize;

gf::Image& Picture(gf::GameObject& parent, const std::string& name, const std::string& picture, Vec2 position,
                   Vec2 size) {
    gf::Image& image = ui::AddImage(parent, name, picture, position, size);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A translation without the "{0}" slot gives way to the bare number, so the label still tells the
// days apart.
std::string DayText(int day) {
    std::string line = LocalizationManager::Instance().GetTranslation("DayK");
    const size_t slot = line.find("{0}");
    return slot == std::string::npos ? std::to_string(day) : line.replace(slot, 3, std::to_string(day));
}

// The last cell is tested first, so even a calendar of three days or fewer ends on the big
// picture. With seven cells, indexes 0 to 2 get the low one, 3 to 5 the medium one and 6 the big
// one.
const char* CoinPicture(int index, int count) {
    if (index == count - 1) return "UI/CoinsBig";
    return index < 3 ? "UI/CoinsLow" : "UI/CoinsMed";
}

DailyRewardCell& AddCell(gf::GameObject& root, int index, int count, Vec2 position, Vec2 size) {
    gf::GameObject& object = root.CreateChild("Day" + std::to_string(index + 1));
    ui::Place(object, position, size);
    gf::Image& card = object.AddComponent<gf::Image>();
    card.SetSprite(index == count - 1 ? "UI/DayCellBig" : "UI/DayCell");
    card.raycastTarget = false;
    DailyRewardCell& cell = object.AddComponent<DailyRewardCell>();

    const bool big = index == count - 1;
    // The extra 22 units leave a rim of 11 on each side: a 132 by 176 cell gets a 154 by 198
    // highlight.
    gf::Image& frame = ui::AddImage(object, "Highlight", big ? "UI/DayCellBigCurrent" : "UI/DayCellCurrent", {0, 0},
                                    {size.x + 22, size.y + 22});
    frame.raycastTarget = false;
    frame.gameObject().SetActive(false);
    cell.highlitingObject = &frame.gameObject();

    // Offsets count from the cell's middle, so at a height of 176 the day label sits at 64 and the
    // amount at -62.
    gf::Text& day = ui::AddText(object, "DayLabel", DayText(index + 1), {0, size.y * 0.5f - 24}, {size.x - 10, 36},
                                ui::TextStyle{26, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    day.raycastTarget = false;

    // The coins get their own parent so that they can be switched as one, apart from the amount,
    // which hangs directly on the cell.
    gf::GameObject& waiting = object.CreateChild("Waiting");
    ui::Place(waiting, {0, 0}, size);
    const float coin = big ? 96.0f : 70.0f;
    Picture(waiting, "Coins", CoinPicture(index, count), {0, 2}, {coin, coin});
    cell.notRecdObj = &waiting;

    gf::Text& money = ui::AddText(object, "Money", "0", {0, -size.y * 0.5f + 26}, {size.x - 10, 40},
                                  ui::TextStyle{32, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    money.raycastTarget = false;
    cell.moneyCountText = &money;

    gf::GameObject& done = object.CreateChild("Collected");
    ui::Place(done, {0, 0}, size);
    gf::Image& shade = done.AddComponent<gf::Image>();
    shade.SetSprite(big ? "UI/DayCellBigDone" : "UI/DayCellDone");
    shade.raycastTarget = false;
    Picture(done, "Tick", "UI/Tick", {0, 2}, {76, 76});
    done.SetActive(false);
    cell.recdObj = &done;
    return cell;
}

void BuildDailyRewardPopup(gf::GameObject& root) {
    kit::Frame(root, "DailyRewardK", kFrameSize);
    DailyRewardPopup& popup = root.AddComponent<DailyRewardPopup>();
    ui::AddPopupSounds(popup);
    popup.rewards = DailyRewardCoins();
    // Taking the count from the table keeps cells and rewards the same length, index for index.
    popup.maxDay = static_cast<int>(popup.rewards.size());

    // Four small days on top, two and the big last day below.
    const Vec2 small{132, 176};
    // These are the six small places. The last cell, 282 wide at x 150, spans 9 to 291, exactly
    // the width of the small columns at 75 and 225 above it.
    const Vec2 positions[] = {{-225, 170}, {-75, 170}, {75, 170}, {225, 170}, {-225, -30}, {-75, -30}};
    const int count = popup.maxDay;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // The index is held at 5 so that a longer table cannot read past the array; the extra
        // small cells would share the sixth place.
        const Vec2 at = last ? Vec2{150, -30} : positions[i < 6 ? i : 5];
        popup.cells.emplace_back(&AddCell(root, i, count, at, last ? Vec2{282, 176} : small));
    }

    gf::GameObject& later = ui::AddLabel(root, "ComeBackText", "ComeBackTomorrowK", {0, -185}, {540, 80},
                                         ui::TextStyle{30, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false})
                                .gameObject();
    later.SetActive(false);
    popup.comeBackText = &later;

    // The handlers refer to the popup component itself, so they rely on it living as long as the
    // buttons built under the same root.
    AnimatedButton& collect = kit::AddActionButton(root, "CollectButton", "UI/ButtonGreen", {0, -280}, {330, 115},
                                                   "CollectK", &popup, [&popup] { popup.GetRewardButtonClickHandler(); });
    ui::AddClickSound(collect, "CoinsPopButton");
    popup.getRewardButton = &collect;
    ui::AddClickSound(kit::AddCloseButton(root, kFrameSize, &popup, [&popup] { popup.Close(); }));
}

}  // namespace

const std::vector<int>& DailyRewardCoins() {
    static const std::vector<int> coins{50, 75, 100, 150, 200, 300, 500};
    return coins;
}

gf::Prefab DailyRewardPopupTemplate() { return gf::Prefab{"DailyRewardPopup", BuildDailyRewardPopup}; }

}  // namespace glintfall
