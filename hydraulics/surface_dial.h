// The three control-surface dials, surf_elev_vx, surf_ail_vx and surf_rud_vx: the elevator,
// aileron and rudder positions as the servo controls see them. A click on any of them brings
// all three up or puts all three away together. The needles need 26 V AC and hydraulic power
// on the flight controls; without either they stay where they were. The elevator dial also
// carries the trim index.
//
// A dial's unit is its data:
//
//   constexpr hydraulics::SurfaceDial aileron{...};
//   constinit auto chain = hydraulics::dial_chain<aileron, state.aileron_indicator_value>(24928, 24944, scale);
//   constinit auto boxes = hydraulics::surface_boxes();
//   ... kit::on_update<hydraulics::run_dial<aileron, chain, state.aileron_indicator_value>>
#pragma once

#include <cstdint>
#include <span>

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::hydraulics {

struct SurfaceDial {
  uint32_t position_token;
  // The host's surface position times these is the dial's value.
  double scale_below_zero, scale_from_zero;
  double low, high;  // the needle's stops
  // Depths below this are the dial and its day parts, the rest its night set.
  size_t first_night_depth;
};

inline constexpr uint32_t day_part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t night_part = lamp_flags;                              // 0x40000007

// Every dial's needle turns about the same point of its 121 mm face.
inline constexpr PIXPOINT needle_pivot{60, 60};
inline constexpr PIXPOINT needle_centre{8, 4};

template <const SurfaceDial& D, auto& Value>
double needle_value(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(Value, D.low, D.high);
}

template <const SurfaceDial& D, auto& Value>
constexpr kit::Needle needle(uint32_t bitmap, uint32_t flags, std::span<const NONLINEARITY> scale) {
  return kit::Needle{.bitmap = bitmap,
                     .at = needle_pivot,
                     .flags = flags,
                     .value = needle_value<D, Value>,
                     .pivot = needle_centre,
                     .calibration = scale};
}

constexpr kit::StaticImage face(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = day_part};
}

constexpr kit::Icon night_overlay(uint32_t bitmap) {
  return kit::Icon{.bitmap = bitmap, .at = {0, 0}, .flags = night_part};
}

// A dial with its needle alone: 0 face, 1 needle; 2 night overlay, 3 night needle.
template <const SurfaceDial& D, auto& Value>
constexpr auto dial_chain(uint32_t face_bitmap, uint32_t overlay_bitmap, std::span<const NONLINEARITY> scale) {
  return kit::Chain{face(face_bitmap), needle<D, Value>(25104, day_part, scale), night_overlay(overlay_bitmap),
                    needle<D, Value>(25120, night_part, scale)};
}

inline void toggle_surface_indicators() {
  uint8_t& shown = aircraft_state.surface_indicators_shown;
  shown = kit::flag(shown != 1);
}

constexpr auto surface_boxes() {
  return kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                      .size = {121, 121},
                                      .cursor = CURSOR_HAND,
                                      .flags = MOUSE_LEFTSINGLE,
                                      .function = kit::mouse<toggle_surface_indicators>});
}

// Put away, the whole dial is hidden. Shown, by day the face and its day parts are up and the
// night set hidden; at night the night set is up over the day parts, which stay as they were.
template <const SurfaceDial& D, auto& Chain>
void show_dial() {
  const AircraftState& s = aircraft_state;
  const size_t depths = Chain.depth_count();
  if (s.surface_indicators_shown != 1) {
    for (size_t d = 0; d < depths; ++d) Chain.hide(d);
    return;
  }
  const bool at_night = s.panel_night_lighting_on == 1;
  for (size_t d = 0; d < depths; ++d) {
    const bool night_element = d >= D.first_night_depth;
    if (night_element)
      Chain.set_shown(d, at_night);
    else if (!at_night)
      Chain.show(d);
  }
}

template <const SurfaceDial& D, auto& Value>
void follow_surface() {
  const AircraftState& s = aircraft_state;
  const double position = services::token(D.position_token);
  if (!kit::on(s.ac_26v_powered) || s.flight_controls_unpowered != 0) return;
  Value = position * (position < 0.0 ? D.scale_below_zero : D.scale_from_zero);
}

template <const SurfaceDial& D, auto& Chain, auto& Value>
void run_dial() {
  show_dial<D, Chain>();
  follow_surface<D, Value>();
}

}  // namespace tarnopel::hydraulics
