// hydrau_lowflow_b_vx: the low-flow lamps of the blue system's two engine pumps.

#include "hydraulics/lowflow.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(hydrau_lowflow_b_vx)

namespace {

constexpr hydraulics::LowFlowPanel panel{
    .pump1_pressure = &AircraftState::hyd_pump_blue1_press,
    .pump2_pressure = &AircraftState::hyd_pump_blue2_press,
    .background = 1664,
    .pump1_lamp = {41, 59},
    .pump2_lamp = {116, 68},
    .overload_lamp = {86, 5},
};

constinit auto chain = hydraulics::lowflow_chain(panel);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lowflow_b_vx =
    kit::header(GaugeId::hydrau_lowflow_b_vx, chain, boxes, kit::on_update<hydraulics::lowflow_update<panel, chain>>);

}  // namespace tarnopel
