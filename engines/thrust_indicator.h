// One thrust indicator of the engine instruments (turbine speed in percent), with the index
// marker the crew sets on its bezel: what thrust_1_vx and thrust_2_vx share.
//
// Each twin keeps its own shown value (thrust_shown_pct, reached as GAUGE.thrust_shown_pct),
// copied from its engine's token every frame. The day needle shows it as it is; the night
// needle limits it to the dial's 0 to 115 % and writes the limited value back. The index
// marker turns by three times its setting, 0 to 90, stepped by the two small buttons under
// the dial.
//
// A twin's unit:
//
//   #define THRUST_1_STATE(X) TARNOPEL_THRUST_INDICATOR_STATE(X)
//   TARNOPEL_GAUGE_STATE(thrust_1_vx, THRUST_1_STATE)
//   constinit auto chain = engines::thrust_chain<engines::engine_1_thrust, state>();
#pragma once

#include <cstdint>

#include "engines/engine_panel.h"

#define TARNOPEL_THRUST_INDICATOR_STATE(X) X(double, thrust_shown_pct, 0.0)

namespace tarnopel::engines {

struct ThrustEngine {
  uint32_t speed_token;  // turbine speed as the thrust indicator shows it, percent
  uint32_t AircraftState::*index;
};

inline constexpr ThrustEngine engine_1_thrust{0x270, &AircraftState::thrust_index_1};
inline constexpr ThrustEngine engine_2_thrust{0x283, &AircraftState::thrust_index_2};

inline constexpr uint32_t thrust_index_max = 90;

// Percent -> the point of the dial the needle aims at.
inline constexpr NONLINEARITY thrust_dial[] = {
    {{87, 87}, 0.0}, {{80, 94}, 55.0}, {{62, 102}, 60.0}, {{26, 96}, 70.0}, {{3, 69}, 80.0},
    {{3, 35}, 90.0}, {{23, 6}, 100.0}, {{58, 0}, 110.0},  {{77, 5}, 115.0},
};

template <auto& St>
double day_needle(ELEMENT_NEEDLE*) {
  return St.thrust_shown_pct;
}

template <auto& St>
double night_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(St.thrust_shown_pct, 0.0, 115.0);
}

// The marker's rotation value, computed in single precision as the instrument always has.
template <const ThrustEngine& E>
double index_angle(ELEMENT_SPRITE*) {
  return static_cast<double>(3.0f * static_cast<float>(aircraft_state.*E.index));
}

template <const ThrustEngine& E>
constexpr kit::Sprite index_marker(uint32_t bitmap, uint32_t flags) {
  // The marker turns about the dial's centre (51,51).
  return kit::Sprite{.bitmap = bitmap, .at = {70, 23}, .flags = flags, .texture_centre = {51, 51}, .angle = index_angle<E>};
}

constexpr kit::Needle needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{
      .bitmap = bitmap, .at = {51, 51}, .flags = flags, .value = value, .pivot = {16, 10}, .calibration = thrust_dial};
}

// Depths: 1 index marker, 2 needle (day); 3 dial, 4 index marker, 5 needle (night).
template <const ThrustEngine& E, auto& St>
constexpr auto thrust_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 30224, .at = {0, 0}, .flags = face},
      index_marker<E>(30256, part),
      needle(30080, part, day_needle<St>),
      kit::Icon{.bitmap = 30240, .at = {0, 0}, .flags = hidden_part},
      index_marker<E>(30272, hidden_part),
      needle(30208, hidden_part, night_needle<St>),
  };
}

template <const ThrustEngine& E, auto& Chain, auto& St>
void run_thrust_indicator() {
  St.thrust_shown_pct = services::token(E.speed_token);
  const bool at_night = night();
  for (size_t d : {3, 4, 5}) Chain.set_shown(d, at_night);
}

template <const ThrustEngine& E>
void index_down() {
  uint32_t& index = aircraft_state.*E.index;
  if (index > 0) --index;
}

template <const ThrustEngine& E>
void index_up() {
  uint32_t& index = aircraft_state.*E.index;
  if (index < thrust_index_max) ++index;
}

template <const ThrustEngine& E>
constexpr auto index_boxes() {
  return kit::boxes(nullptr,
                    kit::Box{.at = {84, 82},
                             .size = {16, 34},
                             .cursor = CURSOR_DOWNARROW,
                             .flags = MOUSE_LEFT_REPEAT,
                             .function = kit::mouse<index_down<E>>},
                    kit::Box{.at = {100, 82},
                             .size = {16, 34},
                             .cursor = CURSOR_UPARROW,
                             .flags = MOUSE_LEFT_REPEAT,
                             .function = kit::mouse<index_up<E>>});
}

}  // namespace tarnopel::engines
