// What the air-conditioning and pressurization panels share: the image flags of their art, the
// host tokens they read, the power and night tests, the stepping of valves and temperatures
// toward their ends, and the setting windows that a touch on a knob brings up for a while.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "environment/air_supply.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::environment {

// A panel face drawn with its transparent colour.
inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;  // 0x00000001
// A switch, guard, flag, needle or dial drawn over a face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A needle or turning dial.
inline constexpr uint32_t moving_part = IMAGE_NO_STATIC_BLENDING | part;    // 0x00004003
inline constexpr uint32_t hidden_moving_part = IMAGE_HIDDEN | moving_part;  // 0x40004003
// A lamp, out at load.
inline constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

// Host tokens.
inline constexpr uint32_t tick_token = 0x1;           // 18 ticks a second
inline constexpr uint32_t on_ground_token = 0x3c;     // 1.0 on the ground
inline constexpr uint32_t airspeed_token = 0x3d;      // indicated airspeed, knots
inline constexpr uint32_t altitude_token = 0x4a;      // aircraft altitude, feet
inline constexpr uint32_t outside_air_token = 0x155;  // outside air temperature, degrees Celsius
inline constexpr uint32_t throttle_1_token = 0x22e;   // throttle levers, 0..1
inline constexpr uint32_t throttle_2_token = 0x238;
inline constexpr uint32_t turbine_1_token = 0x271;  // turbine speeds, percent
inline constexpr uint32_t turbine_2_token = 0x284;
inline constexpr uint32_t main_exit_token = 0x364;  // 0.0 closed

inline bool pp11() { return aircraft_state.bus_pp11_powered == 1; }
inline bool night() { return aircraft_state.panel_night_lighting_on == 1; }

template <auto& Chain>
void show_night_images(std::initializer_list<size_t> depths) {
  const bool at_night = night();
  for (size_t d : depths) Chain.set_shown(d, at_night);
}

constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, uint32_t flags, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = flags, .function = function};
}

// A dial of one needle, by day and by night: face, needle, night face, night needle (the
// same calibration). The night images are out at load.
struct NightDial {
  uint32_t face, needle, night_face, night_needle;
  PIXPOINT pivot;   // on the dial
  PIXPOINT centre;  // in the needle bitmap
  std::span<const NONLINEARITY> scale;
};

namespace night_dial_depth {
constexpr size_t needle = 1, night_face = 2, night_needle = 3;
}

constexpr auto night_dial_chain(const NightDial& d, NEEDLE_UPDATE_CALLBACK value) {
  const auto needle = [&](uint32_t bitmap, uint32_t flags) {
    return kit::Needle{
        .bitmap = bitmap, .at = d.pivot, .flags = flags, .value = value, .pivot = d.centre, .calibration = d.scale};
  };
  return kit::Chain{kit::StaticImage{.bitmap = d.face, .flags = face}, needle(d.needle, moving_part),
                    kit::Icon{.bitmap = d.night_face, .flags = hidden_part},
                    needle(d.night_needle, hidden_moving_part)};
}

template <auto& Chain>
void show_night_dial() {
  show_night_images<Chain>({night_dial_depth::night_face, night_dial_depth::night_needle});
}

// One image and no box: the caption plates of the panels.
constexpr auto plate_chain(uint32_t bitmap) { return kit::Chain{kit::StaticImage{.bitmap = bitmap, .flags = face}}; }
inline constexpr auto no_boxes = kit::boxes(nullptr);

// A valve opening stepped toward shut (0) or toward its full opening, never past either end.
constexpr uint8_t closed_by(uint8_t position, int step) {
  return static_cast<uint8_t>(position > step ? position - step : 0);
}
constexpr uint8_t opened_by(uint8_t position, int step, uint8_t full) {
  return static_cast<uint8_t>(position + step < full ? position + step : full);
}

// A temperature moved toward its target by a fixed step a frame; once closer than `snap` it
// takes the target.
constexpr float approach(float value, float target, float step, float snap) {
  if (std::fabs(value - target) < snap) return target;
  return value < target ? value + step : value - step;
}

// The window that a touch on a setting knob brings up (the cabin controller's dial, the cabin
// altimeter's setting) and that goes away a while after the last touch. A touch while it is up
// disarms it for one frame, and the next frame arms it again from that frame's tick, so every
// touch starts the while afresh.
enum class SettingWindow { unchanged, show, hide };

inline SettingWindow setting_window(uint8_t& touched, double& start_tick, uint8_t& armed, double tick,
                                    double stays_ticks) {
  if (touched == 1 && armed != 1) {
    start_tick = tick;
    armed = 1;
    touched = 0;
    return SettingWindow::show;
  }
  if (touched == 1) {
    armed = 0;
  } else if (armed == 1 && start_tick + stays_ticks <= tick) {
    start_tick = 0.0;
    armed = 0;
    return SettingWindow::hide;
  }
  return SettingWindow::unchanged;
}

}  // namespace tarnopel::environment
