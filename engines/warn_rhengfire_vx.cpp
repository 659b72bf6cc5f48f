// warn_rhengfire_vx: the FEU MOT. D. lamp (engine 2 fire) of the warning panel. It asks for the
// fire bell while lit; the engine 1 lamp stops the bell for both.

#include "engines/engine_fire.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(warn_rhengfire_vx, engines::fire_lamp_2, FIRE_LAMP_2_STATE)

namespace {

constinit auto chain = engines::fire_lamp_chain(engines::lamp_2);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_warn_rhengfire_vx = kit::header(
    GaugeId::warn_rhengfire_vx, chain, boxes, kit::on_update<engines::light_fire_lamp<engines::lamp_2, chain>>);

}  // namespace tarnopel
