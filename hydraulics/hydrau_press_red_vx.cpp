// hydrau_press_red_vx: the red (emergency brake) accumulator pressure, 0..5000 psi.

#include "hydraulics/pressure_gauge.h"

namespace tarnopel {
namespace {

// The hydrau_pump_red_vx update writes this field; its pump regulates to 2500 psi, or to 1500
// while feeding an emergency gear extension and 1000 while feeding the flaps.
constinit auto chain = hydraulics::pressure_chain<&AircraftState::hyd_press_red>(1920, hydraulics::red_pressure_pivot,
                                                                                 hydraulics::red_pressure_dial);
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_press_red_vx = kit::header(GaugeId::hydrau_press_red_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(hydrau_press_red_vx)

}  // namespace tarnopel
