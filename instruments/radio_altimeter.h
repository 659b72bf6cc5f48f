// The radio altimeter: ralt_vx runs it, raltmini_vx is its second view on another window. Both
// draw the same pointer and switch lever, limit the same pointer value and throw the same
// switch; each sets its own images for day or night.
//
// Switched on with main AC the set runs a ten-second self-test (flag in view, pointer winding
// to 0), then stows its flag and follows the radio height up to 5000 ft. Switching off, losing
// main AC or climbing through 5000 ft throws the switch off: flag in view, pointer to 0.
//
//   constinit auto chain = instruments::radio_altimeter_chain(night lever flags);
//   constinit auto boxes = instruments::radio_altimeter_boxes();
#pragma once

#include <cstddef>
#include <cstdint>

#include "instruments/flight_instruments.h"

// ralt_display_ft: the pointer, feet (0 .. 5000).
// ralt_flag_shown: the warning flag in view.
// ralt_switch_angle: the switch lever's needle, 90 on, 0 off.
// ralt_test_timer_on, ralt_test_until_tick: the self-test has started, and the tick it ends at.
#define RADIO_ALTIMETER_STATE(X)    \
  X(double, ralt_display_ft, 0.0)   \
  X(uint8_t, ralt_flag_shown, 0)    \
  X(uint8_t, ralt_switch_angle, 0)  \
  X(uint8_t, ralt_test_timer_on, 0) \
  X(int32_t, ralt_test_until_tick, 0)

namespace tarnopel::instruments {

TARNOPEL_INSTRUMENT_STATE(RadioAltimeter, radio_altimeter, RADIO_ALTIMETER_STATE)

namespace ralt_depth {
constexpr size_t flag = 1, lever = 3, night_face = 4, night_flag = 5, night_pointer = 6, night_lever = 7;
}  // namespace ralt_depth

inline constexpr double ralt_full_scale_ft = 5000.0;

inline constexpr uint32_t ralt_part = 0x80 | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x83
inline constexpr uint32_t ralt_night =
    IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000007
inline constexpr uint32_t ralt_night_needle = ralt_night | 0x80;                 // 0x40000087

inline constexpr NONLINEARITY ralt_dial[] = {
    {{62, 146}, 0.0},    {{32, 66}, 500.0},    {{105, 13}, 1000.0},  {{164, 42}, 1500.0},
    {{180, 88}, 2000.0}, {{161, 137}, 3000.0}, {{105, 166}, 5000.0},
};

inline double ralt_pointer(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(radio_altimeter.ralt_display_ft, 0.0, ralt_full_scale_ft);
}
inline double ralt_lever(ELEMENT_NEEDLE*) { return radio_altimeter.ralt_switch_angle; }

constexpr kit::Needle ralt_pointer_needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {105, 88},
                     .flags = flags,
                     .value = ralt_pointer,
                     .pivot = {28, 13},
                     .calibration = ralt_dial};
}

constexpr kit::Needle ralt_lever_needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap, .at = {32, 163}, .flags = flags, .value = ralt_lever, .pivot = {5, 16}};
}

// The two views differ only in whether the night switch lever is hidden at load.
constexpr auto radio_altimeter_chain(uint32_t night_lever_flags) {
  return kit::Chain{
      kit::StaticImage{.bitmap = 6272, .at = {0, 0}, .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY},
      kit::Icon{.bitmap = 6432, .at = {49, 96}, .flags = IMAGE_HIDDEN | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY},
      ralt_pointer_needle(6416, ralt_part),
      ralt_lever_needle(6448, ralt_part),
      kit::Icon{.bitmap = 29488, .at = {0, 0}, .flags = ralt_night},
      kit::Icon{.bitmap = 6480, .at = {49, 96}, .flags = ralt_night},
      ralt_pointer_needle(29504, ralt_night_needle),
      ralt_lever_needle(6464, night_lever_flags),
  };
}

// The switch: the left half throws it off, the right half on; no click of its own.
inline void ralt_switch_off() { aircraft_state.ralt_switch_on = 0; }
inline void ralt_switch_on() { aircraft_state.ralt_switch_on = 1; }

constexpr auto radio_altimeter_boxes() {
  return kit::boxes(nullptr,
                    kit::Box{.at = {0, 133},
                             .size = {31, 47},
                             .cursor = CURSOR_DOWNARROW,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<ralt_switch_off>},
                    kit::Box{.at = {31, 133},
                             .size = {31, 47},
                             .cursor = CURSOR_UPARROW,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<ralt_switch_on>});
}

// The images of a view: the night face, pointer and lever over the day ones, and the flag by
// day or by night while it is in view.
template <auto& Chain>
void ralt_images() {
  namespace d = ralt_depth;
  const bool at_night = night();
  for (size_t depth : {d::night_face, d::night_pointer, d::night_lever}) Chain.set_shown(depth, at_night);
  Chain.set_shown(d::lever, !at_night);
  const bool flag = kit::on(radio_altimeter.ralt_flag_shown);
  Chain.set_shown(d::flag, flag && !at_night);
  Chain.set_shown(d::night_flag, flag && at_night);
}

}  // namespace tarnopel::instruments
