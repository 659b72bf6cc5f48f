// hydrau_lowflow_g_vx: the low-flow lamps of the green system's two engine pumps.

#include "hydraulics/lowflow.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(hydrau_lowflow_g_vx)

namespace {

constexpr hydraulics::LowFlowPanel panel{
    .pump1_pressure = &AircraftState::hyd_pump_green1_press,
    .pump2_pressure = &AircraftState::hyd_pump_green2_press,
    .background = 1792,
    .pump1_lamp = {0, 52},
    .pump2_lamp = {71, 60},
    .overload_lamp = {42, 0},
};

constinit auto chain = hydraulics::lowflow_chain(panel);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_lowflow_g_vx =
    kit::header(GaugeId::hydrau_lowflow_g_vx, chain, boxes, kit::on_update<hydraulics::lowflow_update<panel, chain>>);

}  // namespace tarnopel
