/*
 * Turns a translation key and its arguments into the shown string and keeps it current when the
 * language changes. SetKey, Start, OnEnable and the language event all lead to UpdateLabel, which
 * looks up the text, fills in the markers and hands the result to the virtual ReceivedTranslation.
 * The subscription is taken in Start, dropped in OnDisable and renewed in OnEnable.
 */
#include "core/ui/ui_base.h"

#include "engine/core/game_object.h"
#include "core/localization_manager.h"

namespace glintfall {

LocalizationManager& UIBase::Manager() {
    // The reference can still reach a manager that is being destroyed, so that one is passed over
    // and Instance() is asked again.
    if (LocalizationManager* cached = m_LocalizationManager.Get(); cached && !cached->IsBeingDestroyed())
        return *cached;
    LocalizationManager& manager = LocalizationManager::Instance();
    m_LocalizationManager = &manager;
    return manager;
}

void UIBase::SetKey(const std::string& key) { SetKey(key, {}); }

void UIBase::SetKey(const std::string& key, std::vector<LabelArgument> arguments) {
    labelTextKey = key;
    m_arguments = std::move(arguments);
    UpdateLabel();
}

void UIBase::UpdateLabel() {
    LocalizationManager& manager = Manager();
    const std::string translation = manager.GetTranslation(labelTextKey);
    // Without arguments the translation is shown verbatim, so a "{0}" in it stays visible.
    if (m_arguments.empty()) {
        ReceivedTranslation(translation);
        return;
    }
    // One pass over the translation: a language may put the markers in another order, and braces
    // inside a value are never taken for markers.
    std::string text;
    for (size_t i = 0; i < translation.size(); ++i) {
        const size_t close = translation[i] == '{' ? translation.find('}', i) : std::string::npos;
        // Accepts one or two characters between the braces: "{7}" gives close - i = 2 and "{12}"
        // gives 3, while "{}" and "{123}" stay plain text. The limit also keeps stoul far from
        // overflow.
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = translation.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const size_t n = std::stoul(digits);
                // A number with no argument falls through, and its marker is copied as written.
                if (n < m_arguments.size()) {
                    const LabelArgument& argument = m_arguments[n];
                    text += argument.translate ? manager.GetTranslation(argument.value) : argument.value;
                    i = close;
                    continue;
                }
            }
        }
        text += translation[i];
    }
    ReceivedTranslation(text);
}

void UIBase::Subscribe() {
    LocalizationManager& manager = Manager();
    // Keeps a single listener per manager, however often this is called while enabled.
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
    if (LocalizationManager* manager = m_subscribedTo.Get()) manager->OnLanguageChange.RemoveListener(m_subscription);
    // Must be cleared, or the early return in Subscribe would leave a re-enabled label without a
    // listener.
    m_subscribedTo.Reset();
    m_subscription = 0;
}

void UIlocalizedText::ReceivedTranslation(const std::string& text) {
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
