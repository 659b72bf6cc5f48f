// fuelflow_2_vx: the engine 2 fuel flow dial, kg per hour.

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuelflow_2_vx, TARNOPEL_FUEL_FLOW_DIAL_STATE)

namespace {

constinit auto chain = engines::fuel_flow_chain<state>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_fuel_flow_dial<engines::engine_2_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_fuelflow_2_vx =
    kit::header(GaugeId::fuelflow_2_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
