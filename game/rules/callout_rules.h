#pragma once

#include <string>

namespace glintfall {

// The praise a move earns, as a translation key, or empty for an ordinary move: by the size of a
// tapped group, or by how many boosters one tap set off and how much they cleared.
inline std::string CalloutKey(int groupSize, int boostersFired, int piecesCleared) {
    if (groupSize >= 12 || boostersFired >= 4 || piecesCleared >= 30) return "IncredibleK";
    if (groupSize >= 9 || boostersFired >= 3 || piecesCleared >= 20) return "SuperbK";
    if (groupSize >= 6 || boostersFired >= 2) return "GreatK";
    return {};
}

// Semitones the blast sound rises for the n-th booster (from 0) going off in one chain.
inline int ChainPitchStep(int n) { return n < 0 ? 0 : (n > 6 ? 6 : n); }

}  // namespace glintfall
