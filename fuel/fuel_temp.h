// The two fuel temperature dials, fuel_temp_left_vx and fuel_temp_right_vx. A side's fuel
// temperature is two thirds of its engine's oil temperature in degrees Celsius, worked out every
// frame whatever the power. On
// PP.11 the dial follows it, rising by at most 20 degrees a frame and falling at once; without
// PP.11 it stands. Both needles, by day and by night, limit what the dial shows to its scale,
// -70 to 150 degrees, and write the limited value back.
//
// A twin's unit:
//
//   TARNOPEL_GAUGE_STATE(fuel_temp_left_vx, TARNOPEL_FUEL_TEMP_DIAL_STATE)
//   constinit auto chain = fuel::fuel_temp_chain<state.fuel_temp_shown_c>();
//   ... kit::on_update<fuel::fuel_temp_update<fuel::left_fuel_temp, chain, state.fuel_temp_shown_c>>
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

// fuel_temp_shown_c: the temperature the dial shows, degrees Celsius.
#define TARNOPEL_FUEL_TEMP_DIAL_STATE(X) X(double, fuel_temp_shown_c, 15.0)

namespace tarnopel::fuel {

struct FuelTempSide {
  uint32_t oil_temperature_token;  // degrees Rankine
  float AircraftState::*temperature;
};

inline constexpr FuelTempSide left_fuel_temp{0x231, &AircraftState::fuel_temp_left_c};
inline constexpr FuelTempSide right_fuel_temp{0x23b, &AircraftState::fuel_temp_right_c};

inline constexpr double dial_low_c = -70.0, dial_high_c = 150.0;
inline constexpr double dial_rise_per_frame = 20.0;

constexpr double fuel_temperature_c(double oil_rankine) { return (oil_rankine - 491.67) * 0.55556 / 1.5; }

inline constexpr NONLINEARITY fuel_temp_scale[] = {
    {{16, 88}, -70}, {{7, 73}, -50}, {{5, 31}, 0}, {{56, 4}, 50}, {{104, 33}, 100}, {{97, 88}, 150},
};

template <auto& Shown>
double fuel_temp_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(Shown, dial_low_c, dial_high_c);
}

inline constexpr uint32_t dial_needle_flags = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3

constexpr kit::Needle fuel_temp_needle_image(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {56, 56},
                     .flags = flags,
                     .value = value,
                     .pivot = {-17, 5},
                     .calibration = fuel_temp_scale,
                     .max_degrees_per_update = 6.0};
}

// Depths: 1 needle; 2 night dial, 3 night needle.
template <auto& Shown>
constexpr auto fuel_temp_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 21888, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
      fuel_temp_needle_image(21872, dial_needle_flags, fuel_temp_needle<Shown>),
      kit::Icon{.bitmap = 30064, .at = {0, 0}, .flags = IMAGE_HIDDEN | dial_needle_flags},
      fuel_temp_needle_image(30048, IMAGE_HIDDEN | dial_needle_flags, fuel_temp_needle<Shown>),
  };
}

template <const FuelTempSide& Side, auto& Chain, auto& Shown>
void fuel_temp_update() {
  AircraftState& s = aircraft_state;
  // 1.
  const bool by_night = s.panel_night_lighting_on == 1;
  Chain.set_shown(2, by_night);
  Chain.set_shown(3, by_night);
  // 2.
  s.*Side.temperature = static_cast<float>(fuel_temperature_c(services::token(Side.oil_temperature_token)));
  const double temperature = s.*Side.temperature;
  // 3.
  if (kit::on(s.bus_pp11_powered)) {
    Shown = Shown < temperature - dial_rise_per_frame ? Shown + dial_rise_per_frame : temperature;
  }
}

}  // namespace tarnopel::fuel
