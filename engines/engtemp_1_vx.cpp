// engtemp_1_vx: the engine 1 exhaust gas temperature dial, degrees Celsius.

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(engtemp_1_vx, TARNOPEL_EGT_DIAL_STATE)

namespace {

constinit auto chain = engines::egt_chain<engines::engine_1_dials, state>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_egt_dial<engines::engine_1_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_engtemp_1_vx = kit::header(GaugeId::engtemp_1_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
