// The fuel-used counters of the two engines, fuelused_1_vx and fuelused_2_vx: five rolling drums
// counting kilograms burnt, and a reset button.
//
// While the generator bus and the main instrument AC are both live the counter samples its
// engine's fuel flow every quarter second of the host's clock and adds the quarter second's
// burn, scaled by the counter's calibration factor of 1.3407037 and turned from pounds into
// kilograms. The drums roll like a mechanical counter: each stands on its digit and turns to
// the next one during the last kilogram before it changes.
//
// A counter's unit is its data and its private state:
//
//   TARNOPEL_GAUGE_STATE(fuelused_1_vx, FUELUSED_STATE)
//   constinit auto chain = fuel::fuelused_chain<state>();
//   ... kit::on_update<fuel::fuelused_update<0x27e, state, chain>>
#pragma once

#include <cmath>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::fuel {

// Private state of a counter: the total burnt (kg), the host time of the next sample (s) and
// whether one is due, the reset request, the frames the reset button still shows pressed, and
// the five drum values before they are rolled (ten-thousands of kg down to kg).
#define FUELUSED_STATE(X)                     \
  X(double, fuelused_total_kg, 0.0)           \
  X(double, fuelused_next_sample_s, 0.0)      \
  X(uint8_t, fuelused_sampling, 0)            \
  X(uint8_t, fuelused_reset_request, 0)       \
  X(uint8_t, fuelused_button_countdown, 0)    \
  X(double, fuelused_drum_ten_thousands, 0.0) \
  X(double, fuelused_drum_thousands, 0.0)     \
  X(double, fuelused_drum_hundreds, 0.0)      \
  X(double, fuelused_drum_tens, 0.0)          \
  X(double, fuelused_drum_units, 0.0)

inline constexpr uint32_t sample_clock_token = 0x25f;  // host time, seconds
inline constexpr double sample_period_s = 0.25;
inline constexpr double quarter_seconds_per_hour = 14400.0;  // quarter seconds in an hour
inline constexpr double counter_calibration = 1.3407037;
inline constexpr double kg_per_lb = 0.453;
inline constexpr uint8_t button_pressed_frames = 10;

// One drum of the counter. `x` is its value (digit and fraction); the drum stands on digit k
// until the fraction passes `w`, then turns to k + 1 over the rest, `s` times as fast; above
// `zero_above` it shows 0.
constexpr double drum_reading(double x, double w, double s, double zero_above) {
  const double k = std::trunc(x);
  if (k >= 0.0 && k <= 9.0 && x >= k && x <= k + w) return k;
  if (x > zero_above) return 0.0;
  return k + (x - w - k) * s;
}

constexpr double ten_thousands_reading(double x) { return drum_reading(x, 0.9999, 10000.0, 9.9999); }
constexpr double thousands_reading(double x) { return drum_reading(x, 0.999, 1000.0, 9.9999); }
constexpr double hundreds_reading(double x) { return drum_reading(x, 0.99, 100.0, 9.999); }
constexpr double tens_reading(double x) { return drum_reading(x, 0.9, 10.0, 9.999); }
// The kilograms drum turns with the total.
constexpr double units_reading(double x) { return x > 9.999 ? 0.0 : x; }

template <auto& St>
double units_drum(ELEMENT_MOVING_IMAGE*) {
  return units_reading(St.fuelused_drum_units);
}
template <auto& St>
double tens_drum(ELEMENT_MOVING_IMAGE*) {
  return tens_reading(St.fuelused_drum_tens);
}
template <auto& St>
double hundreds_drum(ELEMENT_MOVING_IMAGE*) {
  return hundreds_reading(St.fuelused_drum_hundreds);
}
template <auto& St>
double thousands_drum(ELEMENT_MOVING_IMAGE*) {
  return thousands_reading(St.fuelused_drum_thousands);
}
template <auto& St>
double ten_thousands_drum(ELEMENT_MOVING_IMAGE*) {
  return ten_thousands_reading(St.fuelused_drum_ten_thousands);
}

// The strips stand still across; they roll through their ten digits.
inline double strip_across(ELEMENT_MOVING_IMAGE*) { return 1.0; }

inline constexpr uint32_t fuelused_shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
inline constexpr uint32_t fuelused_hidden_image = IMAGE_HIDDEN | fuelused_shown_image;      // 0x40000003

constexpr kit::MovingImage drum(uint32_t bitmap, int32_t x, MOVING_IMAGE_UPDATE_CALLBACK value, uint32_t flags) {
  return kit::MovingImage{.bitmap = bitmap,
                          .at = {x, 43},
                          .flags = flags,
                          .x = strip_across,
                          .range_x = {0.0, 1.0},
                          .y = value,
                          .range_y = {0.0, 10.0}};
}

namespace fuelused_depth {
constexpr size_t pressed = 6, released = 7, night_face = 8, night_drums = 9, night_pressed = 14, night_released = 15;
}

inline constexpr PIXPOINT button_pressed_at{48, 75};
inline constexpr PIXPOINT button_released_at{48, 66};

template <auto& St>
constexpr auto fuelused_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 13408, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},      // 0 face
      drum(13632, 78, units_drum<St>, fuelused_shown_image),                                 // 1 kg
      drum(13632, 62, tens_drum<St>, fuelused_shown_image),                                  // 2 tens
      drum(13632, 46, hundreds_drum<St>, fuelused_shown_image),                              // 3 hundreds
      drum(13632, 30, thousands_drum<St>, fuelused_shown_image),                             // 4 thousands
      drum(13632, 14, ten_thousands_drum<St>, fuelused_shown_image),                         // 5 ten-thousands
      kit::Icon{.bitmap = 13568, .at = button_pressed_at, .flags = fuelused_hidden_image},   // 6 button pressed
      kit::Icon{.bitmap = 13600, .at = button_released_at, .flags = fuelused_shown_image},   // 7 button released
      kit::Icon{.bitmap = 13424, .at = {0, 0}, .flags = fuelused_hidden_image},              // 8 night face
      drum(13648, 78, units_drum<St>, fuelused_hidden_image),                                // 9 by night
      drum(13648, 62, tens_drum<St>, fuelused_hidden_image),                                 // 10
      drum(13648, 46, hundreds_drum<St>, fuelused_hidden_image),                             // 11
      drum(13648, 30, thousands_drum<St>, fuelused_hidden_image),                            // 12
      drum(13648, 14, ten_thousands_drum<St>, fuelused_hidden_image),                        // 13
      kit::Icon{.bitmap = 13584, .at = button_pressed_at, .flags = fuelused_hidden_image},   // 14 night pressed
      kit::Icon{.bitmap = 13616, .at = button_released_at, .flags = fuelused_hidden_image},  // 15 night released
  };
}

template <auto& St>
void press_reset() {
  St.fuelused_reset_request = 1;
  St.fuelused_button_countdown = button_pressed_frames;
}

template <auto& St>
constexpr auto fuelused_boxes() {
  return kit::boxes(nullptr, kit::Box{.at = {38, 65},
                                      .size = {31, 31},
                                      .cursor = CURSOR_HAND,
                                      .flags = MOUSE_LEFTSINGLE,
                                      .function = kit::mouse<press_reset<St>>});
}

template <uint32_t FlowToken, auto& St, auto& Chain>
void fuelused_update() {
  namespace d = fuelused_depth;
  const AircraftState& s = aircraft_state;

  // 1. A sample every quarter second of the host's clock, while the counter has its supplies.
  if (s.bus_generators_powered == 1 && s.ac_main_instr_powered == 1) {
    const double now = services::token(sample_clock_token);
    if (St.fuelused_sampling != 1) {
      St.fuelused_next_sample_s = now + sample_period_s;
      St.fuelused_sampling = 1;
    }
    if (now >= St.fuelused_next_sample_s) {
      const double flow_lb_per_hour = services::token(FlowToken);
      St.fuelused_total_kg += flow_lb_per_hour / quarter_seconds_per_hour * counter_calibration * kg_per_lb;
      St.fuelused_sampling = 0;
    }
  }

  // 2.
  if (St.fuelused_reset_request == 1) {
    St.fuelused_total_kg = 0.0;
    St.fuelused_reset_request = 0;
  }

  // 3. The drum values, each the total in its drum's unit, within its ten digits.
  const double u = St.fuelused_total_kg;
  St.fuelused_drum_ten_thousands = u / 10000.0;
  St.fuelused_drum_thousands = (u - 10000.0 * std::trunc(u / 10000.0)) / 1000.0;
  St.fuelused_drum_hundreds = (u - 1000.0 * std::trunc(u / 1000.0)) / 100.0;
  St.fuelused_drum_tens = (u - 100.0 * std::trunc(u / 100.0)) / 10.0;
  St.fuelused_drum_units = u - 10.0 * std::trunc(u / 10.0);

  // 4. The reset button springs back after its ten frames.
  const bool by_night = s.panel_night_lighting_on == 1;
  const bool pressed = St.fuelused_button_countdown > 0;
  if (pressed) --St.fuelused_button_countdown;
  Chain.set_shown(d::pressed, pressed && !by_night);
  Chain.set_shown(d::night_pressed, pressed && by_night);
  Chain.set_shown(d::released, !pressed && !by_night);
  Chain.set_shown(d::night_released, !pressed && by_night);

  // 5. The night face and drums.
  Chain.set_shown(d::night_face, by_night);
  for (size_t n = 0; n < 5; ++n) Chain.set_shown(d::night_drums + n, by_night);
}

}  // namespace tarnopel::fuel
