// warn_lhengfire_vx: the FEU MOT. G. lamp (engine 1 fire) of the warning panel. Its frame also
// keeps the host's engine 1 in line with the fire and the extinguisher, and stops the fire bell
// once both fire lamps are dark.

#include "engines/engine_fire.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(warn_lhengfire_vx, engines::fire_lamp_1, FIRE_LAMP_1_STATE)

namespace {

constinit auto chain = engines::fire_lamp_chain(engines::lamp_1);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  engines::keep_host_engine_1();
  engines::light_fire_lamp<engines::lamp_1, chain>();
  engines::stop_bell_when_dark();
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_lhengfire_vx =
    kit::header(GaugeId::warn_lhengfire_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
