// eng2_extinct_vx: the engine 2 fire extinguisher, an invisible push area. Discharged into the
// fire with both engine 2 cocks shut, it puts the fire out; the bottle is then ready again.

#include "engines/engine_fire.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(eng2_extinct_vx)

namespace {

constinit auto chain = engines::extinguisher_chain();
constinit auto boxes = engines::extinguisher_boxes<engines::extinguisher_2>();

}  // namespace

constinit GAUGEHDR gauge_header_eng2_extinct_vx =
    kit::header(GaugeId::eng2_extinct_vx, chain, boxes, kit::on_update<engines::put_out_fire<engines::extinguisher_2>>);

}  // namespace tarnopel
