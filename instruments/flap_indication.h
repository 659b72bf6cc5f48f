// The flap angles the cockpit shows, flap_indication_left_deg and flap_indication_right_deg:
// the host's flap angles, taken while the flap transmitters have power and the flaps can be
// driven (green above 1750 psi, or the emergency motor bypass at "NORMAL", or the red system
// above 950 psi with the emergency flap lever worked). Otherwise the indications stay where
// they were.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

namespace tarnopel::instruments {

inline constexpr uint32_t flap_angle_left_token = 0x38b;   // degrees
inline constexpr uint32_t flap_angle_right_token = 0x38c;  // degrees

inline bool flaps_driven(const AircraftState& s) {
  return s.hyd_press_green > 1750 || s.flaps_emergency_bypass == 0 ||
         (s.hyd_press_red > 950 && s.flaps_emergency_lever != 0);
}

inline void follow_flap_angles() {
  AircraftState& s = aircraft_state;
  if (!kit::on(s.ac_26v_powered) || !flaps_driven(s)) return;
  s.flap_indication_left_deg = services::token(flap_angle_left_token);
  s.flap_indication_right_deg = services::token(flap_angle_right_token);
}

}  // namespace tarnopel::instruments
