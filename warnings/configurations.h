// The switch positions that bring the whole aircraft into one configuration at once: cold and
// dark, or ready to start its engines on ground power and run. The start-up configuration of
// toggle_pan_fail and the items of the failures panel (failures_vx) put them in place; each
// list is data, a field of the shared record and the position it takes.
#pragma once

#include <cstdint>
#include <span>

#include "module/aircraft_state.h"

namespace tarnopel::warnings {

struct Setting {
  uint8_t AircraftState::*field;
  uint8_t value;
};

inline void apply(std::span<const Setting> settings) {
  for (const Setting& s : settings) aircraft_state.*s.field = s.value;
}

using S = AircraftState;

// Cold and dark: cocks shut, every booster pump off, the master selector at "COUPE", the
// converters off, the TADG guard up and its switch off, the air-conditioning valves, the
// synchronizer, the pitot heat and the cabin signs off. The valves the crew normally leaves
// open (fuel and hydraulic isolation valves) stay open, the breakers at "NORMAL" under closed
// guards, PP.11 on the onboard batteries.
inline constexpr Setting cold_configuration[] = {
    {&S::hp_cock_open_1, 0},
    {&S::hp_cock_open_2, 0},
    {&S::pump_left_a_switch, 0},
    {&S::pump_left_b_switch, 0},
    {&S::pump_left_c_switch, 0},
    {&S::pump_left_d_switch, 0},
    {&S::pump_right_a_switch, 0},
    {&S::pump_right_b_switch, 0},
    {&S::pump_right_c_switch, 0},
    {&S::pump_right_d_switch, 0},
    {&S::pp11_supply_switch, 1},
    {&S::elec_master_selector, 0},
    {&S::gen1_breaker_guard_open, 0},
    {&S::gen2_breaker_guard_open, 0},
    {&S::gen1_breaker_switch, 1},
    {&S::gen2_breaker_switch, 1},
    {&S::standby_converter_switch, 0},
    {&S::main_converter_selector, 0},
    {&S::converter2_switch, 0},
    {&S::tadg_guard_open, 1},
    {&S::tadg_switch, 0},
    {&S::individual_vent_switch, 0},
    {&S::fuel_valve_left_1, 1},
    {&S::fuel_valve_left_2, 1},
    {&S::fuel_valve_right_1, 1},
    {&S::fuel_valve_right_2, 1},
    {&S::hyd_valve_blue1_open, 1},
    {&S::hyd_valve_blue2_open, 1},
    {&S::hyd_valve_green1_open, 1},
    {&S::hyd_valve_green2_open, 1},
    {&S::yellow_selector, 0},
    {&S::aircond_valve_switch_left, 0},
    {&S::aircond_valve_switch_right, 0},
    {&S::synchronizer_switch, 0},
    {&S::pitot_heat_switch_1, 0},
    {&S::pitot_heat_switch_2, 0},
    {&S::pitot_heat_switch_3, 0},
    {&S::passenger_sign_switch_1, 0},
    {&S::passenger_sign_switch_2, 0},
};

// The electrical network on ground power: PP.11 on the onboard batteries, the ground power unit
// asked for and the master selector at "PRISE PARC", the breakers at "NORMAL" under closed
// guards, the three converters on, the TADG on under its closed guard.
inline constexpr Setting electrical_on_ground_power[] = {
    {&S::pp11_supply_switch, 1},      {&S::ground_power_requested, 1},   {&S::elec_master_selector, 1},
    {&S::gen1_breaker_guard_open, 0}, {&S::gen2_breaker_guard_open, 0},  {&S::gen1_breaker_switch, 1},
    {&S::gen2_breaker_switch, 1},     {&S::standby_converter_switch, 1}, {&S::main_converter_selector, 1},
    {&S::converter2_switch, 1},       {&S::tadg_guard_open, 0},          {&S::tadg_switch, 1},
};

// Feed and hydraulics ready for the start: the fuel valves open, on each side pumps A and B in
// automatic, C off and D on, the four hydraulic isolation valves open, the yellow selector at
// its centre.
inline constexpr Setting feed_and_hydraulics_ready[] = {
    {&S::fuel_valve_left_1, 1},     {&S::fuel_valve_left_2, 1},    {&S::fuel_valve_right_1, 1},
    {&S::fuel_valve_right_2, 1},    {&S::pump_left_b_switch, 2},   {&S::pump_left_c_switch, 0},
    {&S::pump_left_d_switch, 1},    {&S::pump_left_a_switch, 2},   {&S::pump_right_b_switch, 2},
    {&S::pump_right_c_switch, 0},   {&S::pump_right_d_switch, 1},  {&S::pump_right_a_switch, 2},
    {&S::hyd_valve_blue1_open, 1},  {&S::hyd_valve_blue2_open, 1}, {&S::hyd_valve_green1_open, 1},
    {&S::hyd_valve_green2_open, 1}, {&S::yellow_selector, 0},
};

// The cabin and the outside of a running aircraft: individual ventilation on, navigation lights
// steady, the beacon on, the cabin signs on, the three pitot heaters on.
inline constexpr Setting cabin_and_lights_on[] = {
    {&S::individual_vent_switch, 1},  {&S::nav_lights_switch, 1},       {&S::beacon_lights_switch, 1},
    {&S::passenger_sign_switch_1, 1}, {&S::passenger_sign_switch_2, 1}, {&S::pitot_heat_switch_1, 1},
    {&S::pitot_heat_switch_2, 1},     {&S::pitot_heat_switch_3, 1},
};

// Both engines turning: the network on its generators ("RESEAU BORD"), the air-conditioning
// valves open, the synchronizer on.
inline constexpr Setting engines_running[] = {
    {&S::elec_master_selector, 2},
    {&S::aircond_valve_switch_left, 1},
    {&S::aircond_valve_switch_right, 1},
    {&S::synchronizer_switch, 1},
};

// Ready to fly: the radio altimeter and the autopilot's ready switch on.
inline constexpr Setting ready_to_fly[] = {
    {&S::ralt_switch_on, 1},
    {&S::ap_ready_switch, 1},
};

// In the air the cabin must not wait for its valves to open: the air-conditioning and main air
// valves stand fully open, both engines give bleed air, the cabin is at sea level.
inline constexpr Setting air_conditioning_running[] = {
    {&S::left_aircond_valve_pos, 255},   {&S::right_aircond_valve_pos, 255}, {&S::left_main_air_valve_pos, 100},
    {&S::right_main_air_valve_pos, 100}, {&S::engine_1_bleed_available, 1},  {&S::engine_2_bleed_available, 1},
};

}  // namespace tarnopel::warnings
