// The two wing de-icing thermometers, deice_wing_ductemp_vx (the hot-air duct) and
// deice_wing_temp_vx (the wing skin). Both sense heating while either side has its engine's
// bleed and its wing valve fully open, with the safety-battery bus and the main converter's AC;
// otherwise the sensed temperature drifts back toward the air's. Their needles read on the
// safety-battery bus and rest at the bottom of the scale without it.
//
// The two share their movement: needle 22016 pivoted at (54,80) turning at most 6 degrees a
// frame, and the pivot cover 22144. Each gives its face, its scale and its value.
#pragma once

#include <cstdint>
#include <span>

#include "environment/ice_panel.h"

namespace tarnopel::environment {

// 1.
inline bool wing_heated() {
  const AircraftState& s = aircraft_state;
  const bool left = on(s.engine_1_bleed_available) && s.left_wing_deice_valve_pos == valve_open;
  const bool right = on(s.engine_2_bleed_available) && s.right_wing_deice_valve_pos == valve_open;
  return (left || right) && on(s.bus_bat_secu_powered) && on(s.ac_main_instr_powered);
}

inline bool thermometer_supplied() { return on(aircraft_state.bus_bat_secu_powered); }

constexpr auto thermometer_chain(uint32_t face_bitmap, std::span<const NONLINEARITY> scale,
                                 NEEDLE_UPDATE_CALLBACK value) {
  return kit::Chain{panel_face(face_bitmap),
                    kit::Needle{.bitmap = 22016,
                                .at = {54, 80},
                                .flags = part,
                                .value = value,
                                .pivot = {-20, 4},
                                .calibration = scale,
                                .max_degrees_per_update = 6.0},
                    kit::Icon{.bitmap = 22144, .at = {3, 57}, .flags = part}};
}

}  // namespace tarnopel::environment
