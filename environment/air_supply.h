// The cabin's air supply: pressurization air reaches the cabin from a side whose
// air-conditioning valve is fully open, whose main air valve is fully open and whose engine gives
// bleed air. Either side is enough.
//
// It is a condition, not a stored flag: the cabin pressure, the temperature regulation and the
// air-conditioning sound each evaluate it afresh when they use it, from the valve and bleed
// states as they stand at that moment of the frame.
#pragma once

#include "module/aircraft_state.h"

namespace tarnopel::environment {

inline constexpr uint8_t aircond_valve_open = 255;
inline constexpr uint8_t main_air_valve_open = 100;

inline bool cabin_air_supply() {
  const AircraftState& s = aircraft_state;
  const bool left = s.left_aircond_valve_pos == aircond_valve_open &&
                    s.left_main_air_valve_pos == main_air_valve_open && s.engine_1_bleed_available == 1;
  const bool right = s.right_aircond_valve_pos == aircond_valve_open &&
                     s.right_main_air_valve_pos == main_air_valve_open && s.engine_2_bleed_available == 1;
  return left || right;
}

}  // namespace tarnopel::environment
