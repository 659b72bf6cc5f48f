// deice_stall_vx: the stall-vane heating light; the whole gauge is the amber lamp. It shows
// while the third pitot heat switch is on and the generator bus is powered.

#include "environment/ice_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_stall_vx)

namespace {

constinit kit::Chain chain{environment::light(environment::amber_lamp, 0, 0)};
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const AircraftState& s = aircraft_state;
  chain.set_shown(0, s.pitot_heat_switch_3 == 1 && kit::on(s.bus_generators_powered));
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_stall_vx =
    kit::header(GaugeId::deice_stall_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
