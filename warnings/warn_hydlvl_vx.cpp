// warn_hydlvl_vx: the B. NIV. HYDR. lamp (low hydraulic level) of the warning panel, on the
// onboard-battery bus. A low level in the green or the blue reservoir raises that system's
// alarm; the crew acknowledges it with the system's alarm switch on the hydraulic panel (the
// alarm then stands at 2 and keeps the lamp dark), and it clears once the level is back. The lamp
// lights while either alarm stands raised and unacknowledged, and asks for the gong.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_hydlvl_vx)

namespace {

using warnings::on;

constexpr uint8_t alarm_clear = 0, alarm_raised = 1;

constexpr warnings::Warning warning{.state = &AircraftState::warn_state_hyd_level,
                                    .code = warnings::gong::hydraulic_level};

constinit auto chain = warnings::lamp_chain(25440);
constinit auto boxes = kit::boxes(nullptr);

void follow_alarm(uint8_t& alarm, uint8_t low_level) {
  if (on(aircraft_state.bus_bat_bord_powered) && on(low_level)) {
    if (alarm == alarm_clear) alarm = alarm_raised;
  } else if (low_level == 0) {
    alarm = alarm_clear;
  }
}

void frame() {
  AircraftState& s = aircraft_state;
  follow_alarm(s.hyd_level_alarm_ack_green, s.hyd_low_level_green);
  follow_alarm(s.hyd_level_alarm_ack_blue, s.hyd_low_level_blue);
  const bool raised = s.hyd_level_alarm_ack_green == alarm_raised || s.hyd_level_alarm_ack_blue == alarm_raised;
  warnings::latch(chain, raised && on(s.bus_bat_bord_powered), warning);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_hydlvl_vx =
    kit::header(GaugeId::warn_hydlvl_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
