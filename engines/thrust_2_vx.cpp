// thrust_2_vx: the engine 2 thrust indicator (turbine speed in percent) with its index marker.

#include "engines/thrust_indicator.h"

namespace tarnopel {

#define THRUST_2_STATE(X) TARNOPEL_THRUST_INDICATOR_STATE(X)
TARNOPEL_GAUGE_STATE(thrust_2_vx, THRUST_2_STATE)

namespace {

using engines::engine_2_thrust;

constinit auto chain = engines::thrust_chain<engine_2_thrust, state>();
constinit auto boxes = engines::index_boxes<engine_2_thrust>();

void frame() { engines::run_thrust_indicator<engine_2_thrust, chain, state>(); }

}  // namespace

constinit GAUGEHDR gauge_header_thrust_2_vx = kit::header(GaugeId::thrust_2_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
