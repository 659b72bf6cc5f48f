// warn_lhfueltemp_vx: the TEMP. CARB. G. lamp (fuel temperature) of the warning panel. Fuel
// colder than 3 or hotter than 53 degrees Celsius on either side, or a side's alarm test (cold
// or hot button), asks for the gong while PP.11 is live. Only the left side lights the lamp, on
// the onboard-battery bus; the right side only rings. Both sides share one stroke of the gong,
// and the gong is given back as soon as neither side waits for it.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_lhfueltemp_vx)

namespace {

using warnings::on;
using S = AircraftState;

constexpr float too_cold_below_c = 3.0f;
constexpr float too_hot_above_c = 53.0f;

struct FuelTemperatureSide {
  float S::*temperature_c;
  warnings::Flag cold_test;  // the right side's countdown counts only in its last frame, at 1
  warnings::Flag hot_test;
  warnings::Flag state;
};

constexpr FuelTemperatureSide left{.temperature_c = &S::fuel_temp_left_c,
                                   .cold_test = &S::fuel_temp_cold_test_left,
                                   .hot_test = &S::fuel_temp_hot_test_left,
                                   .state = &S::warn_state_fuel_temp_left};
constexpr FuelTemperatureSide right{.temperature_c = &S::fuel_temp_right_c,
                                    .cold_test = &S::fuel_temp_cold_test_right,
                                    .hot_test = &S::fuel_temp_hot_test_right,
                                    .state = &S::warn_state_fuel_temp_right};

constinit auto chain = warnings::lamp_chain(25424);
constinit auto boxes = kit::boxes(nullptr);

bool testing(const FuelTemperatureSide& side) {
  return on(aircraft_state.*side.cold_test) || on(aircraft_state.*side.hot_test);
}

bool out_of_limits(const FuelTemperatureSide& side) {
  const float t = aircraft_state.*side.temperature_c;
  return (t < too_cold_below_c || t > too_hot_above_c || testing(side)) && on(aircraft_state.bus_pp11_powered);
}

void ask_for_gong(const FuelTemperatureSide& side, bool warned) {
  if (warned) warnings::raise(aircraft_state.*side.state);
}

void release(const FuelTemperatureSide& side, bool warned) {
  if (!warned && !testing(side)) warnings::clear_rung(aircraft_state.*side.state);
}

void frame() {
  const AircraftState& s = aircraft_state;
  const bool left_warned = out_of_limits(left);
  const bool right_warned = out_of_limits(right);
  ask_for_gong(left, left_warned);
  ask_for_gong(right, right_warned);
  chain.set_shown(0, (left_warned || testing(left)) && on(s.bus_bat_bord_powered));
  release(left, left_warned);
  release(right, right_warned);
  if (s.*left.state != warnings::gong_new && s.*right.state != warnings::gong_new)
    warnings::free_gong(warnings::gong::fuel_temperature);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_lhfueltemp_vx =
    kit::header(GaugeId::warn_lhfueltemp_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
