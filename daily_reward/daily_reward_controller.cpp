/*
 * Decides at scene start whether the daily reward popup opens. Start runs Check, which settles the
 * simple cases from the preferences and reads the save file only on a later day, then steps the
 * record and writes or deletes it. The popup reads the file for itself and is not handed data, so
 * that file work must finish before OpenPopup is called. The flags let Settled tell other code
 * when nothing is pending.
 */
#include "daily_reward/daily_reward_controller.h"

#include <string>

#include "core/base_scene.h"
#include "core/prefs.h"
#include "daily_reward/daily_reward_popup.h"
#include "daily_reward/daily_reward_store.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {

void LogFailure(const char* step, const gf::SaveFileOperation& op) {
    gf::Log::Error(std::string("DailyRewardController: ") + step + " " + op.name + " failed: " + op.Error());
}

// Tries the object's own parents first, then active roots, then the children of each root without
// the active test. Null when the object is in no scene or no BaseScene turns up.
BaseScene* SceneController(const gf::GameObject& near) {
    if (BaseScene* own = near.GetComponentInParent<BaseScene>()) return own;
    gf::Scene* scene = near.GetScene();
    if (!scene) return nullptr;
    // The controller sits on a root: look there before walking a long map's canvas.
    for (size_t i = 0; i < scene->RootCount(); ++i)
        if (scene->Root(i).ActiveInHierarchy())
            if (BaseScene* found = scene->Root(i).GetComponent<BaseScene>()) return found;
    for (size_t i = 0; i < scene->RootCount(); ++i)
        if (BaseScene* found = scene->Root(i).GetComponentInChildren<BaseScene>()) return found;
    return nullptr;
}

}  // namespace

void DailyRewardController::Start() {
    if (checkOnStart)
        StartRoutine(Check());
    else
        m_checked = true;
}

// The weak m_popup is empty both before the popup arrives and after it is destroyed; m_opened
// tells the two apart.
bool DailyRewardController::Settled() const {
    if (!m_checked) return false;
    if (!m_requested) return true;
    if (!m_opened) return false;
    const DailyRewardPopup* popup = m_popup.Get();
    return !popup || popup->Ready();
}

void DailyRewardController::DeleteRewardData() {
    if (gf::SaveFileStore* store = daily_reward::Store()) store->Delete(daily_reward::kFileName);
}

// m_opened is cleared before the call so that the callback can set it, even at once. The callback
// holds a weak reference because the controller may be gone by the time it runs.
void DailyRewardController::OpenPopup() {
    if (BaseScene* scene = SceneController(gameObject())) {
        m_requested = true;
        m_opened = false;
        gf::WeakRef<DailyRewardController> self(this);
        scene->OpenPopup<DailyRewardPopup>(daily_reward::kPopupPath, [self](DailyRewardPopup& popup) {
            if (DailyRewardController* controller = self.Get()) {
                controller->m_opened = true;
                controller->m_popup = &popup;
            }
        });
    } else
        gf::Log::Error("DailyRewardController: no scene controller to open the popup");
}

// Each way out sets m_checked; a path that forgot it would leave Settled false for good.
gf::Routine DailyRewardController::Check() {
    gf::Preferences& prefs = Prefs();
    const bool firstRun = prefs.GetInt(daily_reward::kFirstTimeKey, 0) == 0;
    const DailyCheck check = CheckOnSceneStart(firstRun, daily_reward::LastCollected(), daily_reward::Today());
    switch (check) {
        case DailyCheck::FirstRun:
            prefs.SetInt(daily_reward::kFirstTimeKey, 1);
            m_checked = true;
            co_return;
        case DailyCheck::OpenPopup:
            OpenPopup();
            m_checked = true;
            co_return;
        case DailyCheck::AlreadyCollected:
            m_checked = true;
            co_return;
        case DailyCheck::ReadCalendar:
            break;
    }

    gf::SaveFileStore* store = daily_reward::Store();
    if (!store) {
        gf::Log::Error("DailyRewardController: no save-file store");
        m_checked = true;
        co_return;
    }
    auto exists = store->Exists(daily_reward::kFileName);
    co_await gf::WaitFor(exists);
    if (exists->Failed()) LogFailure("exists", *exists);
    if (exists->Failed() || !exists->exists) {
        m_checked = true;
        co_return;
    }
    auto load = store->Load(daily_reward::kFileName);
    co_await gf::WaitFor(load);
    if (load->Failed()) {
        LogFailure("load", *load);
        m_checked = true;
        co_return;
    }
    std::optional<DailyRewardDataModel> loaded = DailyRewardDataModel::FromJson(load->text);
    if (!loaded) {
        // Left alone the calendar would never open again; the popup starts a new one instead.
        gf::Log::Error(std::string("DailyRewardController: ") + daily_reward::kFileName + " holds no calendar");
        OpenPopup();
        m_checked = true;
        co_return;
    }
    data = *loaded;
    // Must come before the step: a cell that was paid but not marked would count as still waiting,
    // and the calendar would open on it instead of moving on.
    daily_reward::RepairPaidCell(data);

    switch (StepOnLaterDay(data)) {
        case CalendarStep::OpenSameCell:
            OpenPopup();
            break;
        case CalendarStep::AdvanceAndOpen: {
            auto save = store->Save(daily_reward::kFileName, data.ToJson());
            co_await gf::WaitFor(save);
            // On failure the popup stays shut, since it would read the old record with the
            // collected cell still current.
            if (save->Failed()) {
                LogFailure("save", *save);
                break;
            }
            OpenPopup();
            break;
        }
        case CalendarStep::StartNewCalendar: {
            // With the file gone the popup finds no record and begins a new calendar at cell 0.
            auto erase = store->Delete(daily_reward::kFileName);
            co_await gf::WaitFor(erase);
            if (erase->Failed()) {
                LogFailure("delete", *erase);
                break;
            }
            OpenPopup();
            break;
        }
    }
    m_checked = true;
}

}  // namespace glintfall
