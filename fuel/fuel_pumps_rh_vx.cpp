// fuel_pumps_rh_vx: the right booster pump switches, the right low-pressure and low-contents
// lights, and the feed of engine 2. The panel is the mirror image of the left one; suction feed
// holds up to 20000 ft on this side.

#include "fuel/fuel_pumps.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_pumps_rh_vx)

namespace {

using S = AircraftState;

constexpr fuel::PumpSide side{
    .a_switch = &S::pump_right_a_switch,
    .b_switch = &S::pump_right_b_switch,
    .c_switch = &S::pump_right_c_switch,
    .d_switch = &S::pump_right_d_switch,
    .a_running = &S::pump_right_a_running,
    .b_running = &S::pump_right_b_running,
    .c_running = &S::pump_right_c_running,
    .d_running = &S::pump_right_d_running,
    .low_pressure = &S::fuel_low_press_right,
    .pressure = &S::fuel_press_right,
    .other_pressure = &S::fuel_press_left,
    .valve = &S::fuel_valve_right_2,
    .other_valve = &S::fuel_valve_left_2,
    .hp_cock = &S::hp_cock_open_2,
    .main_contents = &S::fuel_qty_main_right_kg,
    .own_selector = &S::engine_2_tank_selector,
    .other_selector = &S::engine_1_tank_selector,
    .engine_speed_token = 0x284,
    .suction_ceiling_ft = 20000.0,
    .pumped_tank = 3,
    .suction_tank = 5,
    .other_pumped_tank = 2,
    .other_suction_tank = 4,
    .selector_event_base = 0x103d4,
    .keeps_host_selector_copies = false,
    .a = {.image_x = 13, .box_x = 6},
    .b = {.image_x = 44, .box_x = 37},
    .c = {.image_x = 44, .box_x = 37},
    .d = {.image_x = 13, .box_x = 6},
    .amber_light = {44, 96},
    .red_light = {10, 96},
};

constinit auto chain = fuel::pumps_chain(side);
constinit auto boxes = fuel::pump_boxes<side>();

}  // namespace

constinit GAUGEHDR gauge_header_fuel_pumps_rh_vx =
    kit::header(GaugeId::fuel_pumps_rh_vx, chain, boxes, kit::on_update<fuel::pumps_update<side, chain>>);

}  // namespace tarnopel
