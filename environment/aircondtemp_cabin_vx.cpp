// aircondtemp_cabin_vx: the thermometer of the cabin air.

#include "environment/thermometer.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(aircondtemp_cabin_vx, TARNOPEL_THERMOMETER_STATE)

namespace {

constexpr auto thermometer = environment::zone_thermometer(&AircraftState::cabin_zone_temp_c);
constinit auto chain = environment::thermometer_chain<thermometer, state>();

}  // namespace

constinit GAUGEHDR gauge_header_aircondtemp_cabin_vx =
    kit::header(GaugeId::aircondtemp_cabin_vx, chain, environment::no_boxes,
                kit::on_update<environment::thermometer_update<thermometer, state>>);

}  // namespace tarnopel
