#pragma once

namespace glintfall {

// Builds the roulette scene: the wheel with its eight sectors, the pointer, the prize display, the
// spin, automatic and stop buttons, the chance panels and the RouletteManager that runs them.
void BuildRouletteScene();

}  // namespace glintfall
