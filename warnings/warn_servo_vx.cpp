// warn_servo_vx: the SERVO. COMM lamp (servo controls) of the warning panel, on the
// onboard-battery bus. It watches the two servo-control channels: channel 1 fails with the
// green system's low-pressure warning and is backed by yellow pump 1, channel 2 with the blue
// one and yellow pump 2. A channel fault lights the lamp and asks for the gong in its first
// frame; after that it keeps the lamp lit only while its yellow pump gives 1900 psi or less.
//
// A channel's state: 0 no fault, 1 a fault the crew is warned of, 2 a fault the yellow pump
// covers. Without the bus a standing fault leaves its channel's state as it is, but the lamp
// goes dark with its bus.

#include "warnings/warning_lamp.h"

namespace tarnopel {

#define WARN_SERVO_STATE(X)            \
  X(uint8_t, servo_channel_1_state, 0) \
  X(uint8_t, servo_channel_2_state, 0)
TARNOPEL_GAUGE_STATE(warn_servo_vx, WARN_SERVO_STATE)

namespace {

using warnings::on;

constexpr uint16_t backed_above_psi = 1900;

namespace channel {
constexpr uint8_t no_fault = 0, warned = 1, backed = 2;
}  // namespace channel

constinit auto chain = warnings::lamp_chain(25632);
constinit auto boxes = kit::boxes(nullptr);

void follow_channel(uint8_t& channel_state, uint8_t fault, uint16_t backup_psi) {
  if (on(aircraft_state.bus_bat_bord_powered) && on(fault)) {
    if (channel_state == channel::no_fault)
      channel_state = channel::warned;
    else
      channel_state = backup_psi > backed_above_psi ? channel::backed : channel::warned;
  } else if (fault == 0) {
    channel_state = channel::no_fault;
  }
}

void frame() {
  AircraftState& s = aircraft_state;
  follow_channel(state.servo_channel_1_state, s.green_low_pressure_warning, s.yellow_pump1_press);
  follow_channel(state.servo_channel_2_state, s.blue_low_pressure_warning, s.yellow_pump2_press);
  const bool warned = state.servo_channel_1_state == channel::warned || state.servo_channel_2_state == channel::warned;

  chain.set_shown(0, warned && on(s.bus_bat_bord_powered));

  if (warned) {
    warnings::raise(s.warn_state_servo);
  } else {
    warnings::clear_rung(s.warn_state_servo);
    warnings::free_gong(warnings::gong::servo);
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_servo_vx =
    kit::header(GaugeId::warn_servo_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
