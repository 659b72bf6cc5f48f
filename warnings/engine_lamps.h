// The engine lamps of the warning panel, one twin for each engine: low oil pressure (B. PRESS.
// HUILE G./D.) on the onboard-battery bus, and low fuel pressure (B. PRESS. CARB G./D.) on
// PP.11. An engine whose HP cock is shut is not running and warns of neither.
//
// A twin's unit is its data:
//
//   constexpr warnings::OilPressureSide side{...};
//   constinit auto chain = warnings::lamp_chain(side.bitmap);
//   ... kit::on_update<warnings::oil_pressure_lamp<side, chain>>
#pragma once

#include <cstdint>

#include "warnings/warning_lamp.h"

namespace tarnopel::warnings {

using Pressure = int16_t AircraftState::*;

// The oil pressure as the engine's host token gives it, in the raw units of the oil pressure
// dial (which shows it / 200); the lamp works on the sender's value, 1.1 times that.
inline constexpr double oil_sender_scale = 1.1;
inline constexpr double low_oil_pressure_below = 3000.0;  // sender units

inline constexpr int16_t low_fuel_pressure_below = 50;  // tenths of psi

struct OilPressureSide {
  uint32_t bitmap;
  Flag hp_cock;
  uint32_t oil_pressure_token;
  Warning warning;
};

struct FuelPressureSide {
  uint32_t bitmap;
  Flag hp_cock;
  Pressure pressure;
  Warning warning;
};

template <const OilPressureSide& Side, auto& Chain>
void oil_pressure_lamp() {
  const AircraftState& s = aircraft_state;
  const double sender = services::token(Side.oil_pressure_token) * oil_sender_scale;
  const bool low = on(s.*Side.hp_cock) && sender < low_oil_pressure_below && on(s.bus_bat_bord_powered);
  latch(Chain, low, Side.warning);
}

template <const FuelPressureSide& Side, auto& Chain>
void fuel_pressure_lamp() {
  const AircraftState& s = aircraft_state;
  const bool low = on(s.*Side.hp_cock) && s.*Side.pressure < low_fuel_pressure_below && on(s.bus_pp11_powered);
  latch(Chain, low, Side.warning);
}

}  // namespace tarnopel::warnings
