// rpm_2_vx: the engine 2 turbine speed dial, fine and coarse hands, from "rightTurbineRPM".

#include "engines/engine_dials.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(rpm_2_vx, TARNOPEL_RPM_DIAL_STATE)

namespace {

constinit auto chain = engines::rpm_chain<state>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { engines::run_rpm_dial<engines::engine_2_dials, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_rpm_2_vx = kit::header(GaugeId::rpm_2_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
