// oilpress_2_vx: the engine 2 oil pressure dial.

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(oilpress_2_vx, TARNOPEL_OIL_PRESSURE_DIAL_STATE)

namespace {

// Built from this gauge's own state with no engine named, so engine_2_dials in frame() is what
// ties the dial to engine 2.
constinit auto chain = engines::oil_pressure_chain<state>();
// No box follows the nullptr, so the dial has no click areas.
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_oil_pressure_dial<engines::engine_2_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_oilpress_2_vx =
    kit::header(GaugeId::oilpress_2_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
