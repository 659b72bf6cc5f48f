// The four system pressure gauges, 0 to 5000 psi: hydrau_press_green_vx, hydrau_press_blue_vx,
// hydrau_press_yellow_vx and hydrau_press_red_vx. They share one movement: needle 1888
// turning at most 6 degrees a frame. A gauge has no callback and no box; its needle's own
// callback pins the shared pressure to the dial's 0..5000 and writes the pinned value back.
//
//   constinit auto chain = hydraulics::pressure_chain<&AircraftState::hyd_press_green>(
//       1904, hydraulics::system_pressure_pivot, hydraulics::system_pressure_dial);
#pragma once

#include <cstdint>
#include <span>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel::hydraulics {

inline constexpr uint16_t dial_top_psi = 5000;

// The green, blue and yellow dials; the red one has its own scale and pivot.
inline constexpr PIXPOINT system_pressure_pivot{70, 70};
inline constexpr NONLINEARITY system_pressure_dial[] = {
    {{133, 49}, 0}, {{122, 111}, 1000}, {{66, 138}, 2000}, {{11, 105}, 3000}, {{7, 41}, 4000}, {{53, 3}, 5000},
};
inline constexpr PIXPOINT red_pressure_pivot{70, 69};
inline constexpr NONLINEARITY red_pressure_dial[] = {
    {{119, 22}, 0}, {{138, 84}, 1000}, {{97, 134}, 2000}, {{33, 129}, 3000}, {{0, 72}, 4000}, {{29, 15}, 5000},
};

template <auto Pressure>
double pressure_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<uint16_t>(aircraft_state.*Pressure, 0, dial_top_psi);
}

template <auto Pressure>
constexpr auto pressure_chain(uint32_t dial_face, PIXPOINT pivot, std::span<const NONLINEARITY> dial) {
  return kit::Chain{face(dial_face), kit::Needle{.bitmap = 1888,
                                                 .at = pivot,
                                                 .flags = needle_art,
                                                 .value = pressure_needle<Pressure>,
                                                 .pivot = {32, 9},
                                                 .calibration = dial,
                                                 .max_degrees_per_update = 6.0}};
}

}  // namespace tarnopel::hydraulics
