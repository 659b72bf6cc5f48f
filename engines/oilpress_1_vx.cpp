// oilpress_1_vx: the engine 1 oil pressure dial.

#include "engines/engine_dials.h"

namespace tarnopel {

// Comes before the chain and frame(), because both take the state declared here as a template
// argument.
TARNOPEL_GAUGE_STATE(oilpress_1_vx, TARNOPEL_OIL_PRESSURE_DIAL_STATE)

namespace {

constinit auto chain = engines::oil_pressure_chain<state>();
constinit auto boxes = kit::boxes(nullptr);

// Only this call picks engine 1; the chain is built without an engine argument.
void frame() { engines::run_oil_pressure_dial<engines::engine_1_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_oilpress_1_vx =
    kit::header(GaugeId::oilpress_1_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
