// fuel_temp_left_vx: the left fuel temperature dial, from the engine 1 oil temperature (token
// 0x231).

#include "fuel/fuel_temp.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuel_temp_left_vx, TARNOPEL_FUEL_TEMP_DIAL_STATE)

namespace {

constinit auto chain = fuel::fuel_temp_chain<state.fuel_temp_shown_c>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_fuel_temp_left_vx =
    kit::header(GaugeId::fuel_temp_left_vx, chain, boxes,
                kit::on_update<fuel::fuel_temp_update<fuel::left_fuel_temp, chain, state.fuel_temp_shown_c>>);

}  // namespace tarnopel
