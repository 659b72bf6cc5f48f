// nozzle_2_vx: the engine 2 nozzle light, lit with the throttle past 0.98; under the night
// lighting it has window 10050 redrawn when it changes.

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(nozzle_2_vx, TARNOPEL_NOZZLE_LIGHT_STATE)

namespace {

constinit auto chain = engines::nozzle_chain();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_nozzle_light<engines::engine_2_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_nozzle_2_vx = kit::header(GaugeId::nozzle_2_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
