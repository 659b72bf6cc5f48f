// warn_redbrake_vx: the FREIN ROUGE lamp (red brake) of the warning panel, on the safety-battery
// bus. It lights while the red pump is selected to a pump and either standby brake holds more
// than 200 on its gauge's scale, and asks for the gong.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_redbrake_vx)

namespace {

using warnings::on;

constexpr uint16_t braking_above = 200;

constexpr warnings::Warning warning{.state = &AircraftState::warn_state_red_brake, .code = warnings::gong::red_brake};

constinit auto chain = warnings::lamp_chain(25616);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const AircraftState& s = aircraft_state;
  const bool braking = s.stby_brake_pressure_left > braking_above || s.stby_brake_pressure_right > braking_above;
  warnings::latch(chain, braking && s.red_pump_switch != 0 && on(s.bus_bat_secu_powered), warning);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_redbrake_vx =
    kit::header(GaugeId::warn_redbrake_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
