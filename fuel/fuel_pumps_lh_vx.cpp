// fuel_pumps_lh_vx: the left booster pump switches, the left low-pressure and low-contents
// lights, and the feed of engine 1. Suction feed holds up to 17000 ft on this side. The panel
// also keeps the copies of both engines' host tank selectors.

#include "fuel/fuel_pumps.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_pumps_lh_vx)

namespace {

using S = AircraftState;

constexpr fuel::PumpSide side{
    .a_switch = &S::pump_left_a_switch,
    .b_switch = &S::pump_left_b_switch,
    .c_switch = &S::pump_left_c_switch,
    .d_switch = &S::pump_left_d_switch,
    .a_running = &S::pump_left_a_running,
    .b_running = &S::pump_left_b_running,
    .c_running = &S::pump_left_c_running,
    .d_running = &S::pump_left_d_running,
    .low_pressure = &S::fuel_low_press_left,
    .pressure = &S::fuel_press_left,
    .other_pressure = &S::fuel_press_right,
    .valve = &S::fuel_valve_left_2,
    .other_valve = &S::fuel_valve_right_2,
    .hp_cock = &S::hp_cock_open_1,
    .main_contents = &S::fuel_qty_main_left_kg,
    .own_selector = &S::engine_1_tank_selector,
    .other_selector = &S::engine_2_tank_selector,
    .engine_speed_token = 0x271,
    .suction_ceiling_ft = 17000.0,
    .pumped_tank = 2,
    .suction_tank = 4,
    .other_pumped_tank = 3,
    .other_suction_tank = 5,
    .selector_event_base = 0x101a3,
    .keeps_host_selector_copies = true,
    .a = {.image_x = 44, .box_x = 37},
    .b = {.image_x = 13, .box_x = 6},
    .c = {.image_x = 13, .box_x = 6},
    .d = {.image_x = 44, .box_x = 37},
    .amber_light = {12, 96},
    .red_light = {46, 96},
};

constinit auto chain = fuel::pumps_chain(side);
constinit auto boxes = fuel::pump_boxes<side>();

}  // namespace

constinit GAUGEHDR gauge_header_fuel_pumps_lh_vx =
    kit::header(GaugeId::fuel_pumps_lh_vx, chain, boxes, kit::on_update<fuel::pumps_update<side, chain>>);

}  // namespace tarnopel
