/*
 * Keeps a label showing the translation of its key. Start, SetKey and the language event all lead
 * to UpdateLabel, which fetches the text and hands it to ReceivedTranslation, where each subclass
 * writes it to its component. The subscription exists only while the component is enabled.
 */
#include "services/ui_base.h"

#include "engine/core/game_object.h"
#include "services/localization_manager.h"

namespace glintfall {

LocalizationManager& UIBase::Manager() {
    // A manager that is being destroyed is not reused; the current instance replaces it in the
    // cache.
    if (LocalizationManager* cached = m_LocalizationManager.Get(); cached && !cached->IsBeingDestroyed())
        return *cached;
    LocalizationManager& manager = LocalizationManager::Instance();
    m_LocalizationManager = &manager;
    return manager;
}

void UIBase::SetKey(const std::string& key) {
    labelTextKey = key;
    UpdateLabel();
}

void UIBase::UpdateLabel() { ReceivedTranslation(Manager().GetTranslation(labelTextKey)); }

void UIBase::Subscribe() {
    LocalizationManager& manager = Manager();
    // Start and OnEnable can both get here, and a second listener would update the label twice per
    // change.
    if (m_subscribedTo.Get() == &manager) return;
    m_subscription = manager.OnLanguageChange.AddListener(this, [this] { UpdateLabel(); });
    m_subscribedTo = &manager;
}

void UIBase::Start() {
    UpdateLabel();
    Subscribe();
}

void UIBase::OnEnable() {
    // Enabled again after missing language changes: catch up and follow them again.
    if (!IsStarted()) return;
    UpdateLabel();
    Subscribe();
}

void UIBase::OnDisable() {
    // The manager may already be gone, and its listeners with it.
    if (LocalizationManager* manager = m_subscribedTo.Get()) manager->OnLanguageChange.RemoveListener(m_subscription);
    m_subscribedTo.Reset();
    m_subscription = 0;
}

void UIlocalizedText::ReceivedTranslation(const std::string& text) {
    // The component is looked up on first use and again if the reference has died; without one the
    // text is dropped.
    if (!m_Label) m_Label = gameObject().GetComponent<gf::Text>();
    if (gf::Text* label = m_Label.Get()) label->SetText(text);
}

void UIlocalizedTMP::ReceivedTranslation(const std::string& text) {
    if (!m_Label) m_Label = gameObject().GetComponent<gf::Text>();
    if (gf::Text* label = m_Label.Get()) {
        label->richText = true;
        label->SetText(text);
    }
}

void ChangeLanguageButton::ChangeLanguage(const std::string& lang) {
    LocalizationManager::Instance().ChangeLanguage(lang);
}

}  // namespace glintfall
