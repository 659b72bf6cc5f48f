// hydrau_brakes_norm_vx: the normal brake pressures, on the green system: the left and right
// brakes and the green accumulator. The gauge also plays the squeal of the brakes.

#include "hydraulics/brake_gauge.h"

namespace tarnopel {

#define BRAKES_NORM_STATE(X)       \
  X(uint16_t, norm_brake_left, 0)  \
  X(uint16_t, norm_brake_right, 0) \
  X(uint16_t, norm_brake_accumulator, 0)
TARNOPEL_GAUGE_STATE(hydrau_brakes_norm_vx, BRAKES_NORM_STATE)

namespace {

constinit sound::Loop squeal{};

constexpr hydraulics::BrakeGauge gauge{.left = &state.norm_brake_left,
                                       .right = &state.norm_brake_right,
                                       .accumulator = &state.norm_brake_accumulator,
                                       .supply = &AircraftState::hyd_press_green,
                                       .source = hydraulics::normal_brake_source,
                                       .squeal = &squeal};

constinit auto chain = hydraulics::brake_chain<gauge>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_brakes_norm_vx =
    kit::header(GaugeId::hydrau_brakes_norm_vx, chain, boxes, kit::on_update<hydraulics::run_brake_gauge<gauge>>);

}  // namespace tarnopel
