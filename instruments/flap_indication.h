// The flap angles the cockpit shows, flap_indication_left_deg and flap_indication_right_deg,
// which the total air temperature indicator (tat_vx) keeps:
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

// The flap dial, 0 to 35 degrees, shared by the flap indicator and the flap face of the total
// air temperature indicator.
inline constexpr NONLINEARITY flap_dial[] = {
    {{12, 113}, 0}, {{109, 11}, 5}, {{167, 64}, 10}, {{151, 152}, 20}, {{71, 172}, 35},
};
inline constexpr PIXPOINT flap_needle_centre{-13, 7};

// The indications as the needles show them, stopped at the ends of the dial in place.
inline double right_flap_shown(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(aircraft_state.flap_indication_right_deg, 0.0, 35.0);
}
inline double left_flap_shown(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(aircraft_state.flap_indication_left_deg, 0.0, 35.0);
}

// A flap needle on a dial whose centre is (90,90).
constexpr kit::Needle flap_needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {90, 90},
                     .flags = flags,
                     .value = value,
                     .pivot = flap_needle_centre,
                     .calibration = flap_dial};
}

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
