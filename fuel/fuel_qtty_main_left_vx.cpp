// fuel_qtty_main_left_vx: the left main tank contents, 0 to 7000 kg, with its test push-button
// fuel_testsw_main_left_vx. The contents it works out feed the left pump automation and the
// left low-contents light.

#include "fuel/fuel_qtty.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuel_qtty_main_left_vx, FUEL_QTTY_MAIN_STATE)

namespace {

constexpr fuel::Dial dial{.tanks = fuel::Tanks::main,
                          .a = {.capacity_token = 0x123, .level_token = 0x124},
                          .b = {.capacity_token = 0x125, .level_token = 0x126},
                          .published = &AircraftState::fuel_qty_main_left_kg,
                          .face = 13360,
                          .night_face = 13376,
                          .calibration = fuel::main_scale,
                          .full_scale_kg = 7000.0,
                          .test_rise_kg = 100.0};

constinit auto chain = fuel::qtty_chain<dial, state>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

void fuel::request_main_left_test() { state.qtty_test_request = 1; }

constinit GAUGEHDR gauge_header_fuel_qtty_main_left_vx =
    kit::header(GaugeId::fuel_qtty_main_left_vx, chain, boxes, kit::on_update<fuel::qtty_update<dial, state, chain>>);

}  // namespace tarnopel
