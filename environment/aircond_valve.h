// The two air-conditioning valve panels, airc_valve_left_vx and airc_valve_right_vx: the valve
// switch, the amber closed and green open lights, and the red overheat light with its test
// button.
//
// On the ground the valve runs fast (5 a frame, about 2.8 s end to end) and shuts while the HP
// cock is shut, the throttle is at take-off power (above 0.95) or the switch is off. Just after
// touch-down the valves are held shut until the aircraft has slowed below 25 kt: the left panel
// keeps that landing latch for both. In flight the valve moves slowly (1 a frame, about 14 s),
// and only once the start-up configuration is over; take-off power still shuts it fast. Without
// PP.11 the valve stays where it is and the lights are dark.
//
// The overheat state is only ever set by the test button; it shuts nothing. Each frame the left
// panel, then the right one, writes whether an overheat light is lit, and the right panel asks
// the warning panel for the gong while one is, and frees the gong once none is.
//
// A twin's unit is its data:
//
//   constexpr environment::AircondValveSide side{...};
//   constinit auto chain = environment::aircond_valve_chain(side);
//   constinit auto boxes = environment::aircond_valve_boxes<side>();
//   ... kit::on_update<environment::aircond_valve_update<side, chain>>
#pragma once

#include <cstdint>

#include "environment/environment_panel.h"

namespace tarnopel::environment {

using Byte = uint8_t AircraftState::*;

struct AircondValveSide {
  Byte valve_switch;
  Byte valve;  // 0 shut .. 255 fully open
  Byte overheat;
  Byte hp_cock;
  uint32_t throttle_token;
  bool keeps_landing_latch;  // the left panel: reads the airspeed and moves the latch
  bool asks_for_gong;        // the right panel
  uint32_t face;
  PIXPOINT switch_off, switch_on, closed_light, open_light, overheat_light;
  int32_t switch_box_x;
  PIXPOINT test_box;
};

inline constexpr uint8_t aircond_gong_code = 15;
inline constexpr double take_off_power = 0.95;
inline constexpr double latch_release_kt = 25.0;
inline constexpr int ground_step = 5;
inline constexpr int flight_step = 1;

namespace aircond_valve_depth {
constexpr size_t switch_off = 1, switch_on = 2, closed_light = 3, open_light = 4, overheat_light = 5;
}

constexpr auto aircond_valve_chain(const AircondValveSide& side) {
  return kit::Chain{
      kit::StaticImage{.bitmap = side.face, .flags = face},
      kit::Icon{.bitmap = 20784, .at = side.switch_off, .flags = part},        // 1 switch off
      kit::Icon{.bitmap = 20736, .at = side.switch_on, .flags = hidden_part},  // 2 switch on
      kit::Icon{.bitmap = 368, .at = side.closed_light, .flags = lamp},        // 3 closed, amber
      kit::Icon{.bitmap = 384, .at = side.open_light, .flags = lamp},          // 4 open, green
      kit::Icon{.bitmap = 512, .at = side.overheat_light, .flags = lamp},      // 5 overheat, red
  };
}

// Switch down: off, and the overheat warning of the side is cancelled.
template <const AircondValveSide& Side>
void aircond_switch_off() {
  kit::select_position(aircraft_state.*Side.valve_switch, 0);
  aircraft_state.*Side.overheat = 0;
}

template <const AircondValveSide& Side>
void aircond_overheat_test() {
  aircraft_state.*Side.overheat = 2;
}

template <const AircondValveSide& Side>
constexpr auto aircond_valve_boxes() {
  return kit::boxes(
      nullptr,  //
      box({Side.switch_box_x, 81}, {37, 29}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<aircond_switch_off<Side>>),
      kit::position_box<Side.valve_switch, 1>({Side.switch_box_x, 110}, {37, 29}, CURSOR_UPARROW),
      box(Side.test_box, {24, 24}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<aircond_overheat_test<Side>>));
}

// 1.-3. The valve's travel.
template <const AircondValveSide& Side>
void move_aircond_valve() {
  AircraftState& s = aircraft_state;
  uint8_t& valve = s.*Side.valve;
  const bool on_ground = services::token(on_ground_token) == 1.0;
  const bool take_off = services::token(Side.throttle_token) > take_off_power;
  const bool engine_shut = s.*Side.hp_cock != 1;
  const uint8_t position = s.*Side.valve_switch;

  if (on_ground && pp11()) {
    if (Side.keeps_landing_latch) {
      if (services::token(airspeed_token) < latch_release_kt) s.aircond_landing_latch = 0;
      if (s.aircond_landing_latch == 1) {
        s.aircond_landing_latch = 2;  // just landed: nothing else this frame
        return;
      }
    } else if (s.aircond_landing_latch == 1) {
      return;
    }
    if (s.aircond_landing_latch == 2 || position == 0 || engine_shut || take_off)
      valve = closed_by(valve, ground_step);
    else
      valve = opened_by(valve, ground_step, aircond_valve_open);
    return;
  }

  if (Side.keeps_landing_latch) s.aircond_landing_latch = 1;
  if (!pp11() || s.startup_sequence_step <= 10) return;
  if (engine_shut || take_off)
    valve = closed_by(valve, ground_step);
  else if (position == 0)
    valve = closed_by(valve, flight_step);
  else if (position == 1)
    valve = opened_by(valve, flight_step, aircond_valve_open);
}

template <const AircondValveSide& Side, auto& Chain>
void aircond_valve_update() {
  namespace d = aircond_valve_depth;
  AircraftState& s = aircraft_state;
  move_aircond_valve<Side>();

  // 4. The switch.
  if (s.*Side.valve_switch == 0) {
    Chain.show_only({d::switch_off, d::switch_on}, d::switch_off);
    s.*Side.overheat = 0;
    s.aircond_warning_lit = 0;
  } else if (s.*Side.valve_switch == 1) {
    Chain.show_only({d::switch_off, d::switch_on}, d::switch_on);
  }

  // 5. The lights.
  const uint8_t valve = s.*Side.valve;
  Chain.set_shown(d::closed_light, pp11() && valve == 0);
  Chain.set_shown(d::open_light, pp11() && valve == aircond_valve_open);
  const bool overheat_lit = pp11() && s.*Side.overheat >= 1;
  Chain.set_shown(d::overheat_light, overheat_lit);
  if (overheat_lit) s.aircond_warning_lit = 1;

  // The overheat gong.
  if (Side.asks_for_gong) {
    if (s.aircond_warning_lit == 1) {
      if (s.warn_state_aircond == 0 && pp11()) s.warn_state_aircond = 1;
    } else {
      s.warn_state_aircond = 0;
      if (s.gong_owner == aircond_gong_code) s.gong_owner = 0;
    }
  }
}

}  // namespace tarnopel::environment
