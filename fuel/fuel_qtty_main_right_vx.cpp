// fuel_qtty_main_right_vx: the right main tank contents, 0 to 7000 kg. The dial has the test
// logic of the others, but the panel carries no test push-button for it. The contents it works
// out feed the right pump automation and the right low-contents light.

#include "fuel/fuel_qtty.h"

namespace tarnopel {

TARNOPEL_GAUGE_STATE(fuel_qtty_main_right_vx, FUEL_QTTY_MAIN_STATE)

namespace {

constexpr fuel::Dial dial{.tanks = fuel::Tanks::main,
                          .a = {.capacity_token = 0x129, .level_token = 0x12a},
                          .b = {.capacity_token = 0x12b, .level_token = 0x12c},
                          .published = &AircraftState::fuel_qty_main_right_kg,
                          .face = 13360,
                          .night_face = 13376,
                          .calibration = fuel::main_scale,
                          .full_scale_kg = 7000.0,
                          .test_rise_kg = 100.0};

constinit auto chain = fuel::qtty_chain<dial, state>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_fuel_qtty_main_right_vx =
    kit::header(GaugeId::fuel_qtty_main_right_vx, chain, boxes, kit::on_update<fuel::qtty_update<dial, state, chain>>);

}  // namespace tarnopel
