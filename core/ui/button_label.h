#pragma once

namespace glintfall::ui {

// The smallest share of its size, in percent, a button's label may shrink to; below it the layout is
// fixed instead (a wider button, a shorter word).
inline constexpr int kButtonLabelLeast = 70;

}  // namespace glintfall::ui
