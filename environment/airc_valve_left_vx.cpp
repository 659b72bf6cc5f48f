// airc_valve_left_vx: the left air-conditioning valve, fed by engine 1. This panel also keeps
// the landing latch that holds both valves shut after touch-down.

#include "environment/aircond_valve.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(airc_valve_left_vx)

namespace {

using S = AircraftState;

constexpr environment::AircondValveSide side{
    .valve_switch = &S::aircond_valve_switch_left,
    .valve = &S::left_aircond_valve_pos,
    .overheat = &S::aircond_overheat_left,
    .hp_cock = &S::hp_cock_open_1,
    .throttle_token = environment::throttle_1_token,
    .keeps_landing_latch = true,
    .asks_for_gong = false,
    .face = 21264,
    .switch_off = {106, 94},
    .switch_on = {106, 107},
    .closed_light = {28, 103},
    .open_light = {64, 103},
    .overheat_light = {105, 50},
    .switch_box_x = 94,
    .test_box = {82, 22},
};

constinit auto chain = environment::aircond_valve_chain(side);
constinit auto boxes = environment::aircond_valve_boxes<side>();

}  // namespace

constinit GAUGEHDR gauge_header_airc_valve_left_vx = kit::header(
    GaugeId::airc_valve_left_vx, chain, boxes, kit::on_update<environment::aircond_valve_update<side, chain>>);

}  // namespace tarnopel
