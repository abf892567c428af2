#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

class LocalizationManager;

// A value put in place of "{0}", "{1}"... of a translation: as it is, or itself translated.
struct LabelArgument {
    std::string value;
    bool translate = false;
};

// Base of localised labels: holds a translation key and shows its text in the current language,
// again after every language change while the label is enabled.
class UIBase : public gf::Component {
public:
    std::string labelTextKey;
    gf::WeakRef<LocalizationManager> m_LocalizationManager;

    // Sets the key and shows its translation at once.
    void SetKey(const std::string& key);
    // The same, with "{0}", "{1}"... filled in; a language change fills them in again.
    void SetKey(const std::string& key, std::vector<LabelArgument> arguments);
    // Shows the translation of labelTextKey.
    void UpdateLabel();

protected:
    virtual void ReceivedTranslation(const std::string& /*text*/) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LocalizationManager& Manager();
    void Subscribe();
    gf::ConnectionId m_subscription = 0;
    std::vector<LabelArgument> m_arguments;
    gf::WeakRef<LocalizationManager> m_subscribedTo;
};

// A localised text label (the Text on the same object, found on first use).
class UIlocalizedText : public UIBase {
public:
    gf::WeakRef<gf::Text> m_Label;

protected:
    void ReceivedTranslation(const std::string& text) override;
};

// A localised label whose translations may carry rich-text tags (<b>, <color=#RRGGBB>, <size=N>).
class UIlocalizedTMP : public UIBase {
public:
    gf::WeakRef<gf::Text> m_Label;

protected:
    void ReceivedTranslation(const std::string& text) override;
};

// Bound to language buttons, with the language code as the argument.
class ChangeLanguageButton : public gf::Component {
public:
    void ChangeLanguage(const std::string& lang);
};

}  // namespace glintfall
