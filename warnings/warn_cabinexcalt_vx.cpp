// warn_cabinexcalt_vx: the ALTIT. CABINE lamp (cabin altitude) of the warning panel, lit on
// PP.11 while the cabin is above its excess altitude. The cabin pressure controller asks for the
// gong and clears its request; the lamp gives the gong back once the cabin is down again.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_cabinexcalt_vx)

namespace {

using warnings::on;

constinit auto chain = warnings::lamp_chain(25216, warnings::plain_lamp_image);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const AircraftState& s = aircraft_state;
  chain.set_shown(0, on(s.bus_pp11_powered) && on(s.cabin_excess_altitude));
  if (s.cabin_excess_altitude == 0) warnings::free_gong(warnings::gong::cabin_altitude);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_cabinexcalt_vx =
    kit::header(GaugeId::warn_cabinexcalt_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
