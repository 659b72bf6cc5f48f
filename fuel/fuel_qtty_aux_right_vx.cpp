// fuel_qtty_aux_right_vx: the right auxiliary tank contents, 0 to 12000 kg, with its test
// push-button fuel_testsw_aux_right_vx.

#include "fuel/fuel_qtty.h"

namespace tarnopel {

// Each frame the update refreshes the contents kept here, then moves the needle value while
// instrument supply is present; the contents persist for frames when no tank gives a reading.
TARNOPEL_GAUGE_STATE(fuel_qtty_aux_right_vx, FUEL_QTTY_AUX_STATE)

namespace {

// A null published is fine because only the main-tank branch dereferences it. A test from zero
// takes 12000 / 250 = 48 rising frames.
constexpr fuel::Dial dial{.tanks = fuel::Tanks::auxiliary,
                          .a = {.capacity_token = 0x129, .level_token = 0x12a},
                          .b = {.capacity_token = 0x12b, .level_token = 0x12c},
                          .published = nullptr,
                          .face = 13328,
                          .night_face = 13344,
                          .calibration = fuel::aux_scale,
                          .full_scale_kg = 12000.0,
                          .test_rise_kg = 250.0};

constinit auto chain = fuel::qtty_chain<dial, state>();
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

// drive_needle clears the request once the needle is back at the contents, so asking again
// mid-test changes nothing.
void fuel::request_aux_right_test() { state.qtty_test_request = 1; }

constinit GAUGEHDR gauge_header_fuel_qtty_aux_right_vx =
    kit::header(GaugeId::fuel_qtty_aux_right_vx, chain, boxes, kit::on_update<fuel::qtty_update<dial, state, chain>>);

}  // namespace tarnopel
