// hydrau_brakes_stby_vx: the standby brake pressures, on the red system: the left and right
// brakes and the red accumulator. Its brake values are shared: the red-brake warning lamp
// reads them.

#include "hydraulics/brake_gauge.h"

namespace tarnopel {

#define BRAKES_STBY_STATE(X) X(uint16_t, stby_brake_accumulator, 0)
TARNOPEL_GAUGE_STATE(hydrau_brakes_stby_vx, BRAKES_STBY_STATE)

namespace {

constexpr hydraulics::BrakeGauge gauge{.left = &aircraft_state.stby_brake_pressure_left,
                                       .right = &aircraft_state.stby_brake_pressure_right,
                                       .accumulator = &state.stby_brake_accumulator,
                                       .supply = &AircraftState::hyd_press_red,
                                       .source = hydraulics::standby_brake_source,
                                       .squeal = nullptr};

constinit auto chain = hydraulics::brake_chain<gauge>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_brakes_stby_vx =
    kit::header(GaugeId::hydrau_brakes_stby_vx, chain, boxes, kit::on_update<hydraulics::run_brake_gauge<gauge>>);

}  // namespace tarnopel
