// warn_elec_vx: the GENE. lamp (generators) of the warning panel, on the onboard-battery bus. It
// lights while an electrical fault is signalled (a generator or converter overheat or trip) and
// asks for the gong; the warning clears and the gong is given back once the fault is gone.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_elec_vx)

namespace {

using warnings::on;

constinit auto chain = warnings::lamp_chain(25344, warnings::plain_lamp_image);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  AircraftState& s = aircraft_state;
  const bool lit = on(s.bus_bat_bord_powered) && on(s.elec_fault_warning);
  if (lit) warnings::raise(s.warn_state_elec);
  chain.set_shown(0, lit);
  if (s.elec_fault_warning != 0) return;
  warnings::clear_rung(s.warn_state_elec);
  warnings::free_gong(warnings::gong::generators);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_elec_vx = kit::header(GaugeId::warn_elec_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
