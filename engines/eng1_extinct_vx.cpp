// eng1_extinct_vx: the engine 1 fire extinguisher, an invisible push area. Discharged into the
// fire with both engine 1 cocks shut, it puts the fire out for good; the bottle stays empty.

#include "engines/engine_fire.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(eng1_extinct_vx)

namespace {

constinit auto chain = engines::extinguisher_chain();
constinit auto boxes = engines::extinguisher_boxes<engines::extinguisher_1>();

}  // namespace

constinit GAUGEHDR gauge_header_eng1_extinct_vx =
    kit::header(GaugeId::eng1_extinct_vx, chain, boxes, kit::on_update<engines::put_out_fire<engines::extinguisher_1>>);

}  // namespace tarnopel
