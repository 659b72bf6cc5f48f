// warn_ice_vx: the GIVRAGE lamp (icing) of the warning panel, on PP.31. It lights while the
// icing detector finds icing with an engine de-icing switch left off, and asks for the gong;
// the detector asks for the same gong itself.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_ice_vx)

namespace {

using warnings::on;

constexpr warnings::Warning warning{.state = &AircraftState::warn_state_ice, .code = warnings::gong::icing};

constinit auto chain = warnings::lamp_chain(25456);
constinit auto boxes = kit::boxes(nullptr);

// The icing detector raises the warning again in every frame it finds icing, on PP.11 and
// whether PP.31 is live or not. So the warning stands, dark or not, until the icing has gone:
// cleared with PP.31 down it would be raised and rung again every other frame.
void frame() {
  const AircraftState& s = aircraft_state;
  const bool icing = on(s.icing_detected);
  warnings::latch(chain, icing && on(s.bus_pp31_powered), icing, warning);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_ice_vx = kit::header(GaugeId::warn_ice_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
