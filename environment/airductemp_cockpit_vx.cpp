// airductemp_cockpit_vx: the thermometer of the cockpit supply duct.

#include "environment/thermometer.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(airductemp_cockpit_vx, TARNOPEL_THERMOMETER_STATE)

namespace {

// In automatic, aircondtemp_ctrl_vx drives this duct toward target minus zone plus 35: selector 30
// gives a target of 22, so a zone at 15 asks for 42 degrees. Without conditioned air the reading
// holds.
constexpr auto thermometer = environment::duct_thermometer(&AircraftState::cockpit_duct_temp_c);
constinit auto chain = environment::thermometer_chain<thermometer, state>();

}  // namespace

constinit GAUGEHDR gauge_header_airductemp_cockpit_vx =
    kit::header(GaugeId::airductemp_cockpit_vx, chain, environment::no_boxes,
                kit::on_update<environment::thermometer_update<thermometer, state>>);

}  // namespace tarnopel
