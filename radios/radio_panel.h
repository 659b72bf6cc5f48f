// What the radio panels share: the image flags of their art, the pointers of their knobs, their
// two-position switches and their boxes. A tuning button sends its host tuning event at once,
// value 0: one on the click and one on every repeat while the button is held. The host does
// the stepping, the carries and the band limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::radios {

inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;                    // 0x00000001
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003

// A knob's pointer showing a selector of the shared record.
template <uint8_t AircraftState::*Selector>
double selector_value(ELEMENT_NEEDLE*) {
  return static_cast<double>(aircraft_state.*Selector);
}

// The small pointer of the NAV/COM and HF knobs.
constexpr kit::Needle knob(PIXPOINT at, NEEDLE_UPDATE_CALLBACK value, std::span<const NONLINEARITY> dial) {
  return kit::Needle{.bitmap = 18768, .at = at, .flags = part, .value = value, .pivot = {10, 10}, .calibration = dial};
}

// A knob's pointer showing a position of a panel's own state.
template <auto& St, auto Member>
double state_value(ELEMENT_NEEDLE*) {
  return static_cast<double>(St.*Member);
}

// A knob turned one position a click, silently, and no further than its stops.
template <auto& St, auto Knob, int Direction, int First, int Last>
void turn_knob() {
  auto& knob = St.*Knob;
  if (Direction < 0 && knob > First) --knob;
  if (Direction > 0 && knob < Last) ++knob;
}

// A two-position switch of a panel's own state: "CLICK" when it moves.
template <auto& St, auto Switch, uint8_t Position>
void set_switch() {
  kit::select_position(St.*Switch, Position);
}

// The pictures of a two-position switch: the upper one for 1, the lower one otherwise.
template <typename ChainT>
void show_switch(ChainT& chain, uint8_t position, size_t upper, size_t lower) {
  chain.set_shown(upper, position == 1);
  chain.set_shown(lower, position != 1);
}

template <uint32_t Event>
void tune() {
  services::key_event(Event, 0);
}

constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, uint32_t flags, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = flags, .function = function};
}

template <uint32_t Event>
constexpr kit::Box tuning_box(PIXPOINT at, PIXPOINT size, uint32_t cursor) {
  return box(at, size, cursor, MOUSE_LEFT_REPEAT, kit::mouse<tune<Event>>);
}

// A half of a two-position switch of a panel's own state: a hand, and the switch to Position.
template <auto& St, auto Switch, uint8_t Position>
constexpr kit::Box switch_box(PIXPOINT at, PIXPOINT size) {
  return box(at, size, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<set_switch<St, Switch, Position>>);
}

}  // namespace tarnopel::radios
