// What the radio panels share: the image flags of their art, the pointer of a selector knob
// on a shared field, and their boxes. A tuning button sends its host tuning event at once,
// value 0: one on the click and one on every repeat while the button is held. The host does
// the stepping, the carries and the band limits.
#pragma once

#include <cstdint>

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

}  // namespace tarnopel::radios
