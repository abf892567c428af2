#include "map/level_scene.h"

#include <algorithm>

#include "core/level_to_play.h"
#include "core/transition.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "map/level_button.h"
#include "map/map_keys.h"
#include "map/order_manager.h"
#include "map/start_order_button.h"

namespace glintfall {

namespace {

// A missing viewport, or one with no real size yet, counts as 1280 units, so the clamps and page
// steps still get a usable height.
float ViewHeight(gf::ScrollRect& scroll) {
    gf::RectTransform* view = scroll.viewport();
    const float h = view ? view->Size().y : 0.0f;
    return h > 1.0f ? h : 1280.0f;
}

}  // namespace

void LevelScene::Start() {
    if (gf::ScrollRect* scroll = scrollRect.Get()) scroll->vertical = true;
    ScrollToNextOrder();
    m_levelToOffer = TakeLevelOffer();
    m_offerIn = kOfferDelay;
}

void LevelScene::OfferLevel() {
    m_offerIn -= gf::Time().UnscaledDeltaTime();
    if (m_offerIn > 0.0f) return;
    // What the arrival brings (an order paying, the daily reward) goes first; the offer waits.
    if (OpenPopupCount() > 0 || OrderManager::Instance().orderPopupPending || Transition::InProgress()) return;
    const int level = m_levelToOffer;
    m_levelToOffer = 0;
    // A map guide holds the map still and leads the way itself.
    gf::ScrollRect* scroll = scrollRect.Get();
    if (scroll && !scroll->vertical) return;
    // Only a level of an order that is open: one whose order still waits is not offered early.
    gf::GameObject* content = scrollView.Get();
    if (!content) return;
    std::vector<StartOrderButton*> orders;
    content->GetComponentsInChildren(orders, true);
    for (StartOrderButton* order : orders) {
        if (std::find(order->levelButtons.begin(), order->levelButtons.end(), level) == order->levelButtons.end())
            continue;
        if (order->IsOpen()) OpenLevelStart(*this, level);
        return;
    }
}

void LevelScene::ScrollToNextOrder() {
    gf::ScrollRect* scroll = scrollRect.Get();
    gf::GameObject* content = scrollView.Get();
    if (!scroll || !content) return;
    const std::vector<StartOrderButton*> orders = Orders();
    if (orders.empty()) return;
    const int n = map_keys::NextOrder();
    StartOrderButton* target = orders.back();
    for (StartOrderButton* o : orders) {
        if (o->orderNumber == n) {
            target = o;
            break;
        }
    }
    gf::RectTransform& contentRect = gf::EnsureRectTransform(*content);
    const float height = contentRect.sizeDelta.y;
    const float view = ViewHeight(*scroll);
    // The content hangs from its top edge: anchored y 0 shows the top, height - view the bottom.
    // Buttons stand on the content's bottom edge, so their anchored y is their height above it.
    // Bands and buttons stand on their parent's bottom edge: their heights add up to the content.
    float above = 0.0f;
    for (gf::GameObject* o = &target->gameObject(); o && o != content; o = o->Parent())
        above += gf::EnsureRectTransform(*o).anchoredPosition.y;
    const float fromTop = height - above;
    const float y = std::clamp(fromTop - view * 0.5f, 0.0f, std::max(0.0f, height - view));
    if (y < contentRect.anchoredPosition.y) contentRect.anchoredPosition = {contentRect.anchoredPosition.x, y};
}

void LevelScene::ScrollBy(float canvasUnits) {
    gf::ScrollRect* scroll = scrollRect.Get();
    gf::GameObject* content = scrollView.Get();
    // A tutorial overlay that holds the map still holds it against the keys too.
    if (!scroll || !content || !scroll->vertical) return;
    gf::RectTransform& rect = gf::EnsureRectTransform(*content);
    const float most = std::max(0.0f, rect.sizeDelta.y - ViewHeight(*scroll));
    // Ends any leftover glide first, so that it does not carry the content away from the position
    // set here.
    scroll->StopMovement();
    rect.anchoredPosition = {rect.anchoredPosition.x, std::clamp(rect.anchoredPosition.y + canvasUnits, 0.0f, most)};
}

void LevelScene::Update() {
    if (m_levelToOffer > 0) OfferLevel();
    gf::Input* input = gf::Input::Current();
    if (!input) return;
    if (input->GetKeyDown("Escape")) {
        if (OpenPopupCount() > 0)
            CloseCurrentPopup();
        else if (!Transition::InProgress())
            Transition::LoadLevel(kHomeSceneName, 1.0f, gf::Color::Black());
        return;
    }
    if (OpenPopupCount() > 0) return;
    gf::ScrollRect* scroll = scrollRect.Get();
    const float page = scroll ? ViewHeight(*scroll) * 0.8f : 1000.0f;
    // Up shows what lies above: the content moves down.
    if (input->GetKeyDown("Up")) ScrollBy(-kKeyStep);
    if (input->GetKeyDown("Down")) ScrollBy(kKeyStep);
    if (input->GetKeyDown("PageUp")) ScrollBy(-page);
    if (input->GetKeyDown("PageDown")) ScrollBy(page);
    if (input->GetKeyDown("Home")) ScrollBy(-1e9f);
    if (input->GetKeyDown("End")) ScrollBy(1e9f);
}

// Reaches every tween of the current manager, not just those this scene started.
void LevelScene::OnDisable() {
    if (gf::TweenManager* tweens = gf::TweenManager::Current()) tweens->KillAll();
}

void LevelScene::ShowObjs(bool show) {
    if (gf::GameObject* a = animations.Get()) a->SetActive(show);
}

std::vector<StartOrderButton*> LevelScene::Orders() const {
    std::vector<StartOrderButton*> orders;
    if (!orderButtons.empty()) {
        for (const auto& ref : orderButtons)
            if (StartOrderButton* o = ref.Get()) orders.push_back(o);
    } else if (gf::GameObject* content = scrollView.Get()) {
        content->GetComponentsInChildren(orders, true);
    }
    return orders;
}

gf::GameObject* LevelScene::OrderButtonObject(int orderNumber) const {
    for (StartOrderButton* o : Orders())
        if (o->orderNumber == orderNumber) return &o->gameObject();
    return nullptr;
}

std::vector<IOrderButton*> LevelScene::OrderButtons() const {
    std::vector<IOrderButton*> out;
    for (StartOrderButton* o : Orders()) out.push_back(o);
    return out;
}

void LevelScene::ShowBaseButton() {
    if (gf::GameObject* t = toTown.Get()) t->SetActive(true);
}

}  // namespace glintfall
