// The rolling digit drums of the radio frequency and code windows.
//
// A drum is a vertical strip of characters seen one at a time through a small window. The strip
// holds the drum's N characters and then its first character again (at position N), so that a
// roll from the last character to the first can run on forwards, as a real drum turns. The drum
// position P counts characters down the strip: P = k shows character k, a fraction shows the
// strip between two characters.
//
// Each time the host draws the drum, the position moves a quarter of a character toward the
// target index T:
//   - within 0.2 of a whole target it snaps onto it (a target with a fraction never snaps: the
//     drum rests where it first comes within 0.2 of it);
//   - from the first character to the last it jumps to just before the repeated first character
//     (N - 0.1) and rolls back onto the last one;
//   - from the last character to the first it rolls forwards through the repeated first
//     character and starts again at 0;
//   - any other change rolls straight, four updates a character.
//
// A drum of a unit is two fields of its private state, NAME_target and NAME_position (initial
// 0), declared in its state list with TARNOPEL_DIGIT_DRUM_STATE(X, nav_tens), and an element:
//
//   TARNOPEL_DIGIT_DRUM(state, nav_tens, 10, 29200, 104, 95, 10.0)
//
// is radios::drum<state, &State::nav_tens_target, &State::nav_tens_position, 10>(29200, {104, 95}, 10.0).
#pragma once

#include <cstdint>
#include <type_traits>

#include "module/kit.h"

namespace tarnopel::radios {

inline constexpr double drum_tolerance = 0.2;
inline constexpr double drum_step = 0.25;

// One update of a drum with `characters` characters (N): the new position for target T from
// position P.
constexpr double digit_drum(double target, double position, int characters) {
  const double n = characters;
  const double t = target;
  const double p = position;
  const bool whole_inner_index = t >= 1.0 && t <= n - 1.0 && t == static_cast<double>(static_cast<int64_t>(t));

  // Snap onto a whole target.
  if (whole_inner_index && t - drum_tolerance < p && p < t + drum_tolerance) return t;
  if (t == 0.0 && p < drum_tolerance) return 0.0;

  // Climb; onto the last character from the first, come back from the repeated first one.
  if (p < t - drum_tolerance) {
    if (t > n - 1.1 && p < drum_tolerance) return n - 0.1;
    return p + drum_step;
  }

  // Descend; onto the first character from the last, roll on through the repeated one.
  if (p > t + drum_tolerance) {
    if (t < drum_tolerance && p > n - 1.1) return p < n - 0.1 ? p + drum_step : 0.0;
    return p - drum_step;
  }

  return p;
}

// The drum's vertical value, taken once a drawn frame: its position after one more update.
template <auto& St, auto Target, auto Position, int Characters>
double drum_roll(ELEMENT_MOVING_IMAGE*) {
  St.*Position = digit_drum(St.*Target, St.*Position, Characters);
  return St.*Position;
}

// A drum does not move sideways: its horizontal range is 0 to 0.
inline double no_sideways_travel(ELEMENT_MOVING_IMAGE*) { return 1.0; }

inline constexpr uint32_t drum_flags = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003

// A drum element on its strip bitmap; the strip's last position is its last character (the
// repeated first one), 10 on the strip of the ten digits. The strip bitmap is followed by the
// bitmap of the window the character is seen through.
template <auto& St, auto Target, auto Position, int Characters>
constexpr kit::MovingImage drum(uint32_t strip_bitmap, PIXPOINT at, double strip_last_position) {
  return kit::MovingImage{.bitmap = strip_bitmap,
                          .at = at,
                          .flags = drum_flags,
                          .x = no_sideways_travel,
                          .range_x = {0.0, 0.0},
                          .y = drum_roll<St, Target, Position, Characters>,
                          .range_y = {0.0, strip_last_position}};
}

template <auto& St>
using StateOf = std::remove_cvref_t<decltype(St)>;

}  // namespace tarnopel::radios

#define TARNOPEL_DIGIT_DRUM_STATE(X, name) \
  X(double, name##_target, 0.0)            \
  X(double, name##_position, 0.0)

#define TARNOPEL_DIGIT_DRUM(St, name, characters, strip, x, y, last)            \
  ::tarnopel::radios::drum<St, &::tarnopel::radios::StateOf<St>::name##_target, \
                           &::tarnopel::radios::StateOf<St>::name##_position, characters>(strip, {x, y}, last)
