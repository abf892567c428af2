/*
 * Formats whole numbers with grouped digits for a language and passes sound names on to the sound
 * manager.
 */
#include "economy/ui_feedback.h"

#include "core/sound_manager.h"
#include "engine/time/clock.h"

namespace glintfall {

std::string FormatCoins(long long value) { return FormatCoins(value, gf::SystemLanguage()); }

std::string FormatCoins(long long value, const std::string& languageCode) {
    const std::string separator = languageCode == "ru" ? "\u00A0" : ",";
    const bool negative = value < 0;
    // Through unsigned so the smallest value has a magnitude too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits is left: for 12345 that is i = 2,
        // giving 12,345. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

void PlayEffect(const std::string& soundName) {
    if (SoundManager* manager = SoundManager::instance.Get()) manager->PlaySound(soundName);
}

}  // namespace glintfall
