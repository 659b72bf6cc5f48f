// The low-flow lamps ("BAISSE DEBIT") of one system's two engine pumps, "g" for the pump on
// engine 1 and "d" for the pump on engine 2: what hydrau_lowflow_g_vx (green) and
// hydrau_lowflow_b_vx (blue) share. On PP.11 a lamp lights while its pump gives less than
// 1400 psi. The third lamp, "SURC." (overload), has nothing to report and stays out.
//
// A panel's unit is its data:
//
//   constexpr hydraulics::LowFlowPanel panel{...};
//   constinit auto chain = hydraulics::lowflow_chain(panel);
//   ... kit::on_update<hydraulics::lowflow_update<panel, chain>>
#pragma once

#include <cstdint>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel::hydraulics {

struct LowFlowPanel {
  uint16_t AircraftState::*pump1_pressure;
  uint16_t AircraftState::*pump2_pressure;
  uint32_t background;
  PIXPOINT pump1_lamp, pump2_lamp, overload_lamp;
};

inline constexpr uint16_t low_flow_below = 1400;

namespace lowflow_depth {
constexpr size_t pump1 = 1, pump2 = 2, overload = 3;
}

constexpr auto lowflow_chain(const LowFlowPanel& panel) {
  return kit::Chain{
      face(panel.background), icon(512, panel.pump1_lamp.x, panel.pump1_lamp.y, lamp),  // 1 "g"
      icon(512, panel.pump2_lamp.x, panel.pump2_lamp.y, lamp),                          // 2 "d"
      icon(512, panel.overload_lamp.x, panel.overload_lamp.y, lamp),                    // 3 "SURC."
  };
}

template <const LowFlowPanel& Panel, auto& Chain>
void lowflow_update() {
  const AircraftState& s = aircraft_state;
  const bool powered = on(s.bus_pp11_hyd_powered);
  Chain.set_shown(lowflow_depth::pump1, powered && s.*Panel.pump1_pressure < low_flow_below);
  Chain.set_shown(lowflow_depth::pump2, powered && s.*Panel.pump2_pressure < low_flow_below);
  Chain.hide(lowflow_depth::overload);
}

}  // namespace tarnopel::hydraulics
