// One throttle lever of the pedestal with its HP (high-pressure) and LP (low-pressure) cock
// levers: what thr_hpbp_left_vx (engine 1) and thr_hpbp_right_vx (engine 2) share.
//
// The host owns the throttle and the fuel cut-off lever (its mixture lever); the levers here
// step the host's throttle by key events and keep the host's fuel lever on only while both
// cocks of the engine are open. Pulling the lever back past idle shuts the HP cock, which
// needs the throttle at idle unless the engine is on fire; the LP cock can only be shut
// behind a shut HP cock. The lever drawing follows the host throttle: 0 full forward, 100 idle,
// 110 pulled back past idle with the HP cock shut.
//
// A twin's unit holds its chain and boxes and passes its engine and the depths of its images:
//
//   constinit auto boxes = engines::cock_boxes<engines::engine_1_cocks>(...);
//   void frame() { engines::run_throttle_and_cocks<engines::engine_1_cocks, chain, drawing>(); ... }
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engines/engine_panel.h"

namespace tarnopel::engines {

// One engine's tokens, key events and shared fields.
struct CockEngine {
  uint32_t throttle_token;        // this engine's throttle, 1.0 full, below 0 in reverse
  uint32_t other_throttle_token;  // the other engine's throttle
  uint32_t fuel_lever_token;      // this engine's fuel cut-off lever, 0.5 or more fuel on
  uint32_t key_throttle_up;
  uint32_t key_throttle_down;
  uint32_t key_throttle_idle;
  uint32_t key_fuel_on;
  uint32_t key_fuel_off;
  uint8_t AircraftState::*hp_cock_open;
  uint8_t AircraftState::*lp_cock_open;
  uint8_t AircraftState::*fire_active;
  uint32_t AircraftState::*lever_position;
};

inline constexpr CockEngine engine_1_cocks{.throttle_token = 0x22e,
                                           .other_throttle_token = 0x238,
                                           .fuel_lever_token = 0x230,
                                           .key_throttle_up = 0x101ac,
                                           .key_throttle_down = 0x101ae,
                                           .key_throttle_idle = 0x101af,
                                           .key_fuel_on = 0x101bf,
                                           .key_fuel_off = 0x101c3,
                                           .hp_cock_open = &AircraftState::hp_cock_open_1,
                                           .lp_cock_open = &AircraftState::lp_cock_open_1,
                                           .fire_active = &AircraftState::engine_1_fire_active,
                                           .lever_position = &AircraftState::throttle_lever_pos_1};

inline constexpr CockEngine engine_2_cocks{.throttle_token = 0x238,
                                           .other_throttle_token = 0x22e,
                                           .fuel_lever_token = 0x23a,
                                           .key_throttle_up = 0x101b1,
                                           .key_throttle_down = 0x101b3,
                                           .key_throttle_idle = 0x101b4,
                                           .key_fuel_on = 0x101c4,
                                           .key_fuel_off = 0x101c8,
                                           .hp_cock_open = &AircraftState::hp_cock_open_2,
                                           .lp_cock_open = &AircraftState::lp_cock_open_2,
                                           .fire_active = &AircraftState::engine_2_fire_active,
                                           .lever_position = &AircraftState::throttle_lever_pos_2};

// Where a twin's lever images sit in its chain.
struct LeverDrawing {
  std::array<size_t, 5> day_parts;
  std::array<size_t, 5> night_parts;
  size_t lp_back_day;
  size_t lp_forward_day;
  size_t lp_back_night;
  size_t lp_forward_night;
};

inline constexpr double fuel_on_threshold = 0.5;
inline constexpr uint32_t lever_full_forward = 0;
inline constexpr uint32_t lever_idle = 100;
inline constexpr uint32_t lever_cut_off = 110;  // pulled back past idle: HP cock shut
inline constexpr double hp_shut_max_throttle = 0.02;

// The lever drawing for a throttle setting, within the lever's forward travel: a host throttle
// above full saturates at full forward instead of wrapping the unsigned position, and reverse
// (below 0) is drawn at idle instead of past it, where the drawing would alternate every frame
// between the cut-off position and idle.
inline uint32_t lever_for_throttle(double throttle) {
  return std::min(kit::saturate<uint32_t>(std::trunc(100.0 - 100.0 * throttle)), lever_idle);
}

// The next lever position while both cocks are open. Back from the cut-off position the lever
// stops one frame at idle. During a fire of this engine the lever follows the other engine's
// throttle while this throttle is open, and stands full forward once it is closed.
inline uint32_t next_lever_position(uint32_t position, bool on_fire, double throttle, double other_throttle) {
  if (position > lever_idle) return lever_idle;
  if (!on_fire) return lever_for_throttle(throttle);
  return throttle > 0.0 ? lever_for_throttle(other_throttle) : lever_full_forward;
}

// Steps 1 to 5 of the lever's frame: the host fuel lever, the lever position and the images.
template <const CockEngine& E, auto& Chain, const LeverDrawing& D>
void run_throttle_and_cocks() {
  AircraftState& s = aircraft_state;
  uint8_t& hp = s.*E.hp_cock_open;
  uint8_t& lp = s.*E.lp_cock_open;
  uint32_t& position = s.*E.lever_position;

  const double throttle = services::token(E.throttle_token);
  const double fuel_lever = services::token(E.fuel_lever_token);
  if (hp == 1) {
    if (fuel_lever < fuel_on_threshold && lp == 1) services::key_event(E.key_fuel_on, 0);
    if (lp == 1) {
      const bool on_fire = on(s.*E.fire_active);
      const double other = on_fire ? services::token(E.other_throttle_token) : 0.0;
      position = next_lever_position(position, on_fire, throttle, other);
    }
    // With the LP cock shut the lever drawing stays where it was.
  }
  if (hp == 0) {
    if (fuel_lever >= fuel_on_threshold) services::key_event(E.key_fuel_off, 0);
    position = lever_cut_off;
  }

  const bool at_night = night();
  for (size_t d : D.day_parts) Chain.set_shown(d, !at_night);
  for (size_t d : D.night_parts) Chain.set_shown(d, at_night);

  size_t lp_image;
  if (lp == 1) {
    lp_image = at_night ? D.lp_forward_night : D.lp_forward_day;
  } else {
    // The LP cock shut cuts the fuel whatever the HP cock says.
    if (services::token(E.fuel_lever_token) >= fuel_on_threshold) services::key_event(E.key_fuel_off, 0);
    lp_image = at_night ? D.lp_back_night : D.lp_back_day;
  }
  Chain.show_only({D.lp_back_day, D.lp_forward_day, D.lp_back_night, D.lp_forward_night}, lp_image);
}

// Values of the lever parts: they slide up and down with the lever position.
template <const CockEngine& E>
double lever_travel(ELEMENT_MOVING_IMAGE*) {
  return static_cast<double>(aircraft_state.*E.lever_position);
}

template <const CockEngine& E>
constexpr kit::MovingImage lever_part(uint32_t bitmap, PIXPOINT at, uint32_t flags) {
  return kit::MovingImage{.bitmap = bitmap,
                          .at = at,
                          .flags = flags,
                          .x = no_horizontal_travel,
                          .range_x = {0.0, 0.0},
                          .y = lever_travel<E>,
                          .range_y = {0.0, 110.0}};
}

// --- The levers under the hand. No lever makes a sound. -------------------------------------

// The throttle steps only while the HP cock is open.
template <const CockEngine& E>
void throttle_up() {
  if (aircraft_state.*E.hp_cock_open == 1) services::key_event(E.key_throttle_up, 0);
}

template <const CockEngine& E>
void throttle_down() {
  if (aircraft_state.*E.hp_cock_open == 1) services::key_event(E.key_throttle_down, 0);
}

template <const CockEngine& E>
void open_hp_cock() {
  aircraft_state.*E.hp_cock_open = 1;
}

// Pulling the lever back past idle: with the throttle still open the first pull only brings it
// to idle; at idle (0.02 or less) the HP cock shuts. On fire, both at once.
template <const CockEngine& E>
void shut_hp_cock() {
  AircraftState& s = aircraft_state;
  const double throttle = services::token(E.throttle_token);
  if (!on(s.*E.fire_active)) {
    if (throttle > hp_shut_max_throttle)
      services::key_event(E.key_throttle_idle, 0);
    else
      s.*E.hp_cock_open = 0;
  } else {
    services::key_event(E.key_throttle_idle, 0);
    s.*E.hp_cock_open = 0;
  }
}

template <const CockEngine& E>
void open_lp_cock() {
  aircraft_state.*E.lp_cock_open = 1;
}

// The LP cock can only be shut behind a shut HP cock.
template <const CockEngine& E>
void shut_lp_cock() {
  AircraftState& s = aircraft_state;
  if (s.*E.hp_cock_open == 0) s.*E.lp_cock_open = 0;
}

// The boxes of one lever, in the order the host tries them: throttle up and down (repeating
// while held), HP cock open and shut, LP cock open and shut.
template <const CockEngine& E>
constexpr auto cock_boxes(int32_t lever_x, PIXPOINT lp_open_at, PIXPOINT lp_shut_at) {
  return kit::boxes(nullptr,
                    kit::Box{.at = {lever_x, 64},
                             .size = {50, 86},
                             .cursor = CURSOR_UPARROW,
                             .flags = MOUSE_LEFT_REPEAT,
                             .function = kit::mouse<throttle_up<E>>},
                    kit::Box{.at = {lever_x, 150},
                             .size = {50, 86},
                             .cursor = CURSOR_DOWNARROW,
                             .flags = MOUSE_LEFT_REPEAT,
                             .function = kit::mouse<throttle_down<E>>},
                    kit::Box{.at = {lever_x, 236},
                             .size = {50, 37},
                             .cursor = CURSOR_UPARROW,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<open_hp_cock<E>>},
                    kit::Box{.at = {lever_x, 273},
                             .size = {50, 37},
                             .cursor = CURSOR_DOWNARROW,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<shut_hp_cock<E>>},
                    kit::Box{.at = lp_open_at,
                             .size = {55, 51},
                             .cursor = CURSOR_HAND,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<open_lp_cock<E>>},
                    kit::Box{.at = lp_shut_at,
                             .size = {55, 51},
                             .cursor = CURSOR_HAND,
                             .flags = MOUSE_LEFTSINGLE,
                             .function = kit::mouse<shut_lp_cock<E>>});
}

}  // namespace tarnopel::engines
