// The four air-conditioning thermometers: the duct thermometers airductemp_cockpit_vx and
// airductemp_cabin_vx (-70..150 degrees C) and the zone thermometers aircondtemp_cockpit_vx and
// aircondtemp_cabin_vx (-20..70). They run on the safety-battery bus; without it the needle
// lies at the lower stop. The needle turns at most 6 degrees a frame.
//
// Each gauge keeps the whole degrees it shows in its own unit (GAUGE.thermometer_value).
//
//   TARNOPEL_GAUGE_STATE(airductemp_cabin_vx, TARNOPEL_THERMOMETER_STATE)
//   constexpr environment::Thermometer thermometer{...};
//   constinit auto chain = environment::thermometer_chain<thermometer, state>();
//   ... kit::on_update<environment::thermometer_update<thermometer, state>>
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "environment/environment_panel.h"

#define TARNOPEL_THERMOMETER_STATE(X) X(int16_t, thermometer_value, 0)

namespace tarnopel::environment {

struct Thermometer {
  float AircraftState::*temperature;
  uint32_t face;
  int16_t low, high;  // the stops of the scale
  std::span<const NONLINEARITY> scale;
};

inline constexpr NONLINEARITY duct_scale[] = {
    {{0, 45}, -70}, {{9, 38}, -50}, {{32, 26}, 0}, {{58, 23}, 50}, {{83, 29}, 100}, {{107, 46}, 150},
};
inline constexpr NONLINEARITY zone_scale[] = {
    {{0, 48}, -20}, {{6, 40}, -10}, {{20, 32}, 0}, {{47, 24}, 20}, {{75, 26}, 40}, {{102, 39}, 60}, {{107, 49}, 70},
};

inline constexpr Thermometer duct_thermometer(float AircraftState::*temperature) {
  return Thermometer{.temperature = temperature, .face = 21104, .low = -70, .high = 150, .scale = duct_scale};
}
inline constexpr Thermometer zone_thermometer(float AircraftState::*temperature) {
  return Thermometer{.temperature = temperature, .face = 21088, .low = -20, .high = 70, .scale = zone_scale};
}

template <auto& St>
double thermometer_needle(ELEMENT_NEEDLE*) {
  return St.thermometer_value;
}

template <const Thermometer& T, auto& St>
constexpr auto thermometer_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = T.face, .flags = face},
      kit::Needle{.bitmap = 22016,
                  .at = {54, 80},
                  .flags = moving_part,
                  .value = thermometer_needle<St>,
                  .pivot = {-20, 4},
                  .calibration = T.scale,
                  .max_degrees_per_update = 6.0},
      kit::Icon{.bitmap = 22144, .at = {3, 57}, .flags = part},
  };
}

// Whole degrees, toward zero, within the stops.
inline int16_t thermometer_reading(double temperature, int16_t low, int16_t high) {
  return kit::saturate<int16_t>(
      std::clamp(std::trunc(temperature), static_cast<double>(low), static_cast<double>(high)));
}

template <const Thermometer& T, auto& St>
void thermometer_update() {
  const AircraftState& s = aircraft_state;
  St.thermometer_value = s.bus_bat_secu_powered == 1 ? thermometer_reading(s.*T.temperature, T.low, T.high) : T.low;
}

}  // namespace tarnopel::environment
