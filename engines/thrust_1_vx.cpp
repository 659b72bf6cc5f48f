// thrust_1_vx: the engine 1 thrust indicator (turbine speed in percent) with its index marker.

#include "engines/thrust_indicator.h"

namespace tarnopel {

#define THRUST_1_STATE(X) TARNOPEL_THRUST_INDICATOR_STATE(X)
TARNOPEL_GAUGE_STATE(thrust_1_vx, THRUST_1_STATE)

namespace {

using engines::engine_1_thrust;

constinit auto chain = engines::thrust_chain<engine_1_thrust, state>();
constinit auto boxes = engines::index_boxes<engine_1_thrust>();

void frame() { engines::run_thrust_indicator<engine_1_thrust, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_thrust_1_vx = kit::header(GaugeId::thrust_1_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
