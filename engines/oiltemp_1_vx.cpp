// oiltemp_1_vx: the engine 1 oil temperature dial, degrees Celsius.

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(oiltemp_1_vx, TARNOPEL_OIL_TEMPERATURE_DIAL_STATE)

namespace {

constinit auto chain = engines::oil_temperature_chain<state>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_oil_temperature_dial<engines::engine_1_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_oiltemp_1_vx = kit::header(GaugeId::oiltemp_1_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
