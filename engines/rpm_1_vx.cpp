// rpm_1_vx: the engine 1 turbine speed dial, fine and coarse hands, from "leftTurbineRPM".

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(rpm_1_vx, TARNOPEL_RPM_DIAL_STATE)

namespace {

constinit auto chain = engines::rpm_chain<state>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_rpm_dial<engines::engine_1_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_rpm_1_vx = kit::header(GaugeId::rpm_1_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
