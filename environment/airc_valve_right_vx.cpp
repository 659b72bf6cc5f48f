// airc_valve_right_vx: the right air-conditioning valve, fed by engine 2. This panel also asks
// for the overheat gong and frees it.

#include "environment/aircond_valve.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(airc_valve_right_vx)

namespace {

using S = AircraftState;

constexpr environment::AircondValveSide side{
    .valve_switch = &S::aircond_valve_switch_right,
    .valve = &S::right_aircond_valve_pos,
    .overheat = &S::aircond_overheat_right,
    .hp_cock = &S::hp_cock_open_2,
    .throttle_token = environment::throttle_2_token,
    .keeps_landing_latch = false,
    .asks_for_gong = true,
    .face = 21280,
    .switch_off = {23, 94},
    .switch_on = {23, 107},
    .closed_light = {99, 103},
    .open_light = {63, 103},
    .overheat_light = {21, 50},
    .switch_box_x = 11,
    .test_box = {37, 22},
};

constinit auto chain = environment::aircond_valve_chain(side);
constinit auto boxes = environment::aircond_valve_boxes<side>();

}  // namespace

constinit GAUGEHDR gauge_header_airc_valve_right_vx = kit::header(
    GaugeId::airc_valve_right_vx, chain, boxes, kit::on_update<environment::aircond_valve_update<side, chain>>);

}  // namespace tarnopel
