// hydrau_press_green_vx: the green system pressure, 0..5000 psi.

#include "hydraulics/pressure_gauge.h"

namespace tarnopel {
namespace {

// The pressure field is a template argument, so the chain is bound to green at compile time.
constinit auto chain = hydraulics::pressure_chain<&AircraftState::hyd_press_green>(
    1904, hydraulics::system_pressure_pivot, hydraulics::system_pressure_dial);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

// Null stands where the pump gauges pass kit::on_update, so no update function is registered here.
constinit GAUGEHDR gauge_header_hydrau_press_green_vx =
    kit::header(GaugeId::hydrau_press_green_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_press_green_vx)

}  // namespace tarnopel
