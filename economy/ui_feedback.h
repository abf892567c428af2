#pragma once

#include <string>

namespace glintfall {

// A whole number with digit grouping for the player's locale and no decimals (the "n0" format):
// "12,345" in English, "12 345" (no-break space) in Russian.
std::string FormatCoins(long long value);
std::string FormatCoins(long long value, const std::string& languageCode);

// Plays a named effect through the sound manager, when there is one.
void PlayEffect(const std::string& soundName);

}  // namespace glintfall
