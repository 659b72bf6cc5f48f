// The shared aircraft state: every simulated variable that more than one system touches, with
// the value it holds when the module is loaded. One list declares the record and generates the
// field table, so the two cannot drift apart.
//
// Flags hold 0 or 1 and are tested for exactly 1; switch positions are small integers; timers
// are host tick counts. Nothing resets the record but the systems' own logic.
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

namespace tarnopel {

using SoundHandle = SOUND_BUFFER*;

// X(type, name, initial value) /* meaning */
// clang-format off
#define TARNOPEL_AIRCRAFT_STATE(X) \
  /* Sound bank and playback */ \
  X(SoundHandle, sound_aircond, nullptr) /* sound buffer of the "AIRCOND" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_aircondent, nullptr) /* sound buffer of the "AIRCONDENT" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_aircondsort, nullptr) /* sound buffer of the "AIRCONDSORT" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_brakessnd, nullptr) /* sound buffer of the "BRAKESSND" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_cachemetal, nullptr) /* sound buffer of the "CACHEMETAL" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_click, nullptr) /* sound buffer of the "CLICK" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_crecelle, nullptr) /* sound buffer of the "CRECELLE" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_gongmono, nullptr) /* sound buffer of the "GONGMONO" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_hi, nullptr) /* sound buffer of the "HI" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_klaxoncont, nullptr) /* sound buffer of the "KLAXONCONT" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_klaxongear, nullptr) /* sound buffer of the "KLAXONGEAR" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_lo, nullptr) /* sound buffer of the "LO" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_sonnerie, nullptr) /* sound buffer of the "SONNERIE" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_v1kts, nullptr) /* sound buffer of the "V1KTS" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_v80kts, nullptr) /* sound buffer of the "V80KTS" sound (none if it failed to load); set at install, released at kill */ \
  X(SoundHandle, sound_vrkts, nullptr) /* sound buffer of the "VRKTS" sound (none if it failed to load); set at install, released at kill */ \
  X(int16_t, volume_aircond, -1000) /* volume of the "AIRCOND" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_aircondent, -1000) /* volume of the "AIRCONDENT" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_aircondsort, -1000) /* volume of the "AIRCONDSORT" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_brakessnd, -1500) /* volume of the "BRAKESSND" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_cachemetal, -1000) /* volume of the "CACHEMETAL" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_click, -2000) /* volume of the "CLICK" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_crecelle, -1500) /* volume of the "CRECELLE" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_gongmono, -1500) /* volume of the "GONGMONO" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_hi, -2600) /* volume of the "HI" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_klaxoncont, -800) /* volume of the "KLAXONCONT" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_klaxongear, -1500) /* volume of the "KLAXONGEAR" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_lo, -2600) /* volume of the "LO" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_sonnerie, -1500) /* volume of the "SONNERIE" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_v1kts, -1000) /* volume of the "V1KTS" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_v80kts, -1000) /* volume of the "V80KTS" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  X(int16_t, volume_vrkts, -1000) /* volume of the "VRKTS" sound in hundredths of a decibel (0 = full, -10000 = silent) */ \
  /* Hydraulic-loss effects on host controls */ \
  X(uint8_t, brake_pressure_lost, 0) /* brake pressure loss state: 0 normal, 1 brakes lost (green at 1750 psi or less and red below 950 psi; key 0x10306 sent), 2 after a pedal application while lost */ \
  X(uint8_t, flight_controls_unpowered, 0) /* 1 while green and blue are at 1750 psi or less and both yellow pumps below 1900 psi (flight controls without hydraulic power) */ \
  /* Panel windows, overview and load panels */ \
  X(uint8_t, atc_window_shown, 0) /* the host's ATC window is shown, as far as the module has asked for it: 1 shown, 0 hidden */ \
  X(uint8_t, geardoors_panel_cycle, 0) /* step of the gear-indicator / doors-indicator window cycle: 0, 1, 2 */ \
  X(uint8_t, overview_mode, 2) /* overview panel behaviour: 2 at load (first hover of the top strip opens it and makes 0), 0 a choice on the overview closes it, 1 the overview stays open after a choice, 10 the top strip is disabled */ \
  X(uint8_t, start_config_choice, 0) /* start configuration chosen on the panload panel: 0 none yet, 1 "COLD START", 2 "EASY START" (applied by the start-up configuration) */ \
  /* DC network: battery, master switch, external power, generators and bus distribution */ \
  X(int8_t, batnorm_ammeter_value, 0) /* amperes shown by elec_amp_batnorm_vx (copy of battery_current) */ \
  X(int32_t, batstby_ammeter_value, 0) /* amperes shown by elec_amp_batstby_vx (battery_current while the safety batteries are connected or the commutator is at start) */ \
  X(uint32_t, battery_capacity, 1800) /* full battery charge in charge units: 1800 (both battery sets usable) or 900; recomputed every frame */ \
  X(int16_t, battery_charge, 1800) /* remaining battery charge in charge units; 0 or less = flat */ \
  X(uint8_t, battery_commutator, 1) /* battery commutator of commut_batt_vx: 0 centre (off), 1 normal (safety batteries on their bus), 2 start */ \
  X(int8_t, battery_current, 0) /* battery current in amperes, negative = discharge (-120, -50, -10, 0..+50) */ \
  X(uint32_t, battery_timer_elapsed_s, 0) /* whole seconds since battery_timer_start_s */ \
  X(uint8_t, bus_bat_bord_powered, 0) /* onboard-battery bus ("BARRE BAT. BORD") powered */ \
  X(uint8_t, bus_bat_secu_powered, 0) /* safety-battery bus ("BARRE BATTERIE SECURITE") powered */ \
  X(uint8_t, bus_generators_powered, 0) /* generator bus ("BARRE GENERATRICES") powered by a generator or by ground power */ \
  X(uint8_t, bus_pp11_hyd_powered, 0) /* copy of bus_pp11_powered read by the hydraulic level and low-flow indicators */ \
  X(uint8_t, bus_pp11_powered, 0) /* bus PP.11 powered (fed through the "SECOURS" switch; the supply most panel gauges need) */ \
  X(uint8_t, bus_pp21_powered, 0) /* bus PP.21 (safety section) powered */ \
  X(uint8_t, bus_pp22_powered, 0) /* bus PP.22 (safety section) powered */ \
  X(uint8_t, bus_pp23_powered, 0) /* bus PP.23 (safety section, radio side 1) powered */ \
  X(uint8_t, bus_pp24_powered, 0) /* bus PP.24 (safety section, radio side 2) powered */ \
  X(uint8_t, bus_pp31_powered, 0) /* bus PP.31 (normal section) powered */ \
  X(uint8_t, bus_pp41_powered, 0) /* bus PP.41 (normal section) powered */ \
  X(uint8_t, bus_pp42_powered, 0) /* bus PP.42 (normal section) powered */ \
  X(uint8_t, dc_voltmeter_value, 0) /* volts shown by elec_volt_dc_vx for the source chosen on elec_dcvolt_sel_vx (0, 24 or 28) */ \
  X(uint8_t, elec_master_selector, 2) /* master selector of elec_mas_sw_vx: 0 off ("COUPE"), 1 ground power ("PRISE PARC"), 2 onboard network ("RESEAU BORD") */ \
  X(uint8_t, extinguisher_supply_powered, 0) /* fire-extinguisher supply: set to 1 once PP.11 has been powered and never cleared */ \
  X(uint8_t, gen1_current, 0) /* left generator current in amperes (0, 13, 25, 26 or 45) */ \
  X(uint8_t, gen2_current, 0) /* right generator current in amperes (0, 13, 25, 26 or 45) */ \
  X(uint8_t, ground_power_available, 0) /* ground power unit plugged in (requested and permitted) */ \
  X(uint8_t, ground_power_connected, 0) /* ground power feeding the network (available and elec_master_selector at 1) */ \
  X(uint8_t, ground_power_permitted, 0) /* conditions allow a ground power unit (aircraft on the ground, not both engines at 40 % or more, stationary) */ \
  X(uint8_t, ground_power_requested, 0) /* ground power unit asked for (toggled on elec_ext_pwr_vx; cleared when not permitted) */ \
  X(uint8_t, pp11_supply_switch, 1) /* "SECOURS" switch of elec_bus_bat_vx choosing the supply of bus PP.11: 1 from the onboard-battery bus, 2 from the safety-battery bus */ \
  X(uint8_t, tadg_guard_open, 0) /* red guard over the TADG switch: 0 closed, 1 open */ \
  X(uint8_t, tadg_supply_on, 1) /* TADG supply (flight-instrument and autopilot power) live: TADG switch on and PP.11 or AC phase A or C powered */ \
  X(uint8_t, tadg_switch, 1) /* guarded TADG switch of tadg_sw_vx: 1 on, 0 off */ \
  X(uint8_t, gen1_online, 0) /* left generator on line, supplying the generator bus */ \
  X(uint8_t, gen2_online, 0) /* right generator on line, supplying the generator bus */ \
  X(uint8_t, master_on_network, 0) /* elec_master_selector at "RESEAU BORD" (2) */ \
  X(uint8_t, safety_batteries_connected, 0) /* safety batteries on their bus: battery_commutator at 1 and elec_master_selector at 2 */ \
  X(uint8_t, bus_pp32_powered, 0) /* bus PP.32 (sheddable section of the generator bus) powered */ \
  X(uint8_t, bus_pp33_powered, 0) /* bus PP.33 (sheddable section of the generator bus) powered */ \
  X(uint8_t, host_switches_synced, 0) /* the host's battery, master, avionics and generator switches have once been aligned: the alignment is over */ \
  /* AC network, converters, breakers and electrical meters */ \
  X(uint8_t, ac_26v_powered, 0) /* 26 V AC instrument supply available (same value as ac_main_powered) */ \
  X(uint8_t, ac_main_instr_powered, 0) /* second consumer group of the main converter AC (same value as ac_main_powered) */ \
  X(uint8_t, ac_main_powered, 0) /* AC from a main converter (converter 1, or converter 2 switched to the main side) available */ \
  X(uint8_t, ac_phase_a_powered, 0) /* AC phase A available (main converter or standby converter) */ \
  X(uint8_t, ac_phase_c_powered, 0) /* AC phase C available (main converter or standby converter) */ \
  X(uint8_t, converter2_switch, 1) /* converter 2 switch of elec_conv_vx: 1 on, 0 off */ \
  X(uint8_t, dc_voltmeter_selector, 0) /* source selector of elec_dcvolt_sel_vx */ \
  X(uint8_t, elec_fault_warning, 0) /* electrical fault warning for the warning panel: set while a "SURCHAUFFE" or "DECLENCHE" light is lit by a fault */ \
  X(uint8_t, gen1_breaker_guard_open, 0) /* guard over the left main breaker switch: 0 closed, 1 open */ \
  X(uint8_t, gen1_breaker_switch, 1) /* left main breaker switch ("DISJONCT. PRINC.") of elec_breaker_vx: 1 "NORMAL" (generator may connect), 0 "COUPE" */ \
  X(uint8_t, gen1_overheat_fault, 0) /* left generator overheat fault: 0 none, 1 active (set by the failures panel), 2 active and acknowledged by setting the breaker to "COUPE"; only the failures panel returns it to 0 */ \
  X(uint8_t, gen2_breaker_guard_open, 0) /* guard over the right main breaker switch: 0 closed, 1 open */ \
  X(uint8_t, gen2_breaker_switch, 1) /* right main breaker switch of elec_breaker_vx: 1 "NORMAL", 0 "COUPE" */ \
  X(uint8_t, gen2_overheat_fault, 0) /* right generator overheat fault, as gen1_overheat_fault */ \
  X(uint8_t, main_converter_selector, 1) /* main converter selector of elec_conv_vx: 1 converter 1 feeds the main AC side, 2 converter 2 does, 0 neither */ \
  X(uint8_t, reserve_battery_button_hold, 0) /* hold counter of the "TENSION BAT. RESERVE" button of elec_dcvolt_sel_vx (non-zero while pressed) */ \
  X(uint8_t, standby_converter_switch, 1) /* standby converter switch of elec_conv_vx: 1 automatic, 2 forced on, 0 off */ \
  X(uint8_t, converter1_running, 0) /* converter 1 running: main converter selector at 1 and the generator bus powered (0 or 1) */ \
  X(uint8_t, converter2_state, 0) /* converter 2: 0 stopped, 1 running on its own side, 2 running as the main converter */ \
  X(uint8_t, standby_converter_state, 0) /* standby converter: 0 stopped, 1 running (automatic take-over), 2 running (forced) */ \
  X(uint8_t, ac_phase_selector, 1) /* AC voltmeter phase switch of elec_ac_sw_vx: 1 "PHASE A", 2 "PHASE C" */ \
  X(uint8_t, transformer_26v_selector, 1) /* "TRANSFO. 26V" switch of elec_ac_sw_vx: 1 or 2; moves only its image */ \
  X(uint8_t, ac_voltmeter_value, 0) /* volts shown by elec_volt_ac_vx for the phase chosen on elec_ac_sw_vx: 0 or 115 */ \
  /* Hydraulic generation and distribution */ \
  X(uint8_t, hyd_level_alarm_ack_blue, 0) /* set to 2 when the blue alarm switch is put to "A" */ \
  X(uint8_t, hyd_level_alarm_ack_green, 0) /* set to 2 when the green alarm switch is put to "A" (read by the warning panel) */ \
  X(uint8_t, hyd_low_level_blue, 0) /* blue "BAIS. NIVEAU" lamp lit */ \
  X(uint8_t, hyd_low_level_green, 0) /* green "BAISSE NIVEAU" lamp lit */ \
  X(uint16_t, hyd_press_blue, 0) /* blue system pressure, psi (the higher of its two engine pumps) */ \
  X(uint16_t, hyd_press_green, 0) /* green system pressure, psi (the higher of its two engine pumps) */ \
  X(uint16_t, hyd_press_red, 2500) /* red (emergency brake) system pressure, psi */ \
  X(uint8_t, hyd_valve_blue1_open, 1) /* isolation valve of the blue pump on engine 1 */ \
  X(uint8_t, hyd_valve_blue2_open, 1) /* isolation valve of the blue pump on engine 2 */ \
  X(uint8_t, hyd_valve_green1_open, 1) /* isolation valve of the green pump on engine 1: 1 open ("O"), 0 shut ("F") */ \
  X(uint8_t, hyd_valve_green2_open, 1) /* isolation valve of the green pump on engine 2 */ \
  X(uint8_t, red_pump_switch, 0) /* "POMPE ROUGE" switch: 0 "ARRET", 1 pump 1, 2 pump 2 */ \
  X(uint16_t, yellow_pump1_press, 0) /* pressure of yellow pump 1, psi */ \
  X(uint16_t, yellow_pump2_press, 0) /* pressure of yellow pump 2, psi */ \
  X(uint16_t, hyd_pump_green1_press, 0) /* pressure of the green pump on engine 1, psi */ \
  X(uint16_t, hyd_pump_green2_press, 0) /* pressure of the green pump on engine 2, psi */ \
  X(uint16_t, hyd_pump_blue1_press, 0) /* pressure of the blue pump on engine 1, psi */ \
  X(uint16_t, hyd_pump_blue2_press, 0) /* pressure of the blue pump on engine 2, psi */ \
  X(uint16_t, hyd_press_yellow, 0) /* yellow system pressure, psi: yellow pump 2's pressure when it is not 0, else pump 1's */ \
  X(uint16_t, hyd_level_green, 60) /* green reservoir level (20 or less: the green pumps stop) */ \
  X(uint16_t, hyd_level_blue, 60) /* blue reservoir level (constant) */ \
  X(uint16_t, hyd_level_red, 40) /* red reservoir level (constant) */ \
  X(uint16_t, hyd_level_yellow_a, 40) /* yellow reservoir level of pump 1 (constant) */ \
  X(uint16_t, hyd_level_yellow_b, 40) /* yellow reservoir level of pump 2 (constant) */ \
  X(uint8_t, hyd_valve_green1_travel, 30) /* travel of the green 1 isolation valve: 0 shut .. 30 fully open */ \
  X(uint8_t, hyd_valve_green2_travel, 30) /* travel of the green 2 isolation valve: 0 shut .. 30 fully open */ \
  X(uint8_t, hyd_valve_blue1_travel, 30) /* travel of the blue 1 isolation valve: 0 shut .. 30 fully open */ \
  X(uint8_t, hyd_valve_blue2_travel, 30) /* travel of the blue 2 isolation valve: 0 shut .. 30 fully open */ \
  X(uint8_t, hyd_valve_guard_open, 0) /* guard over the four isolation valve switches: 0 closed, 1 open */ \
  X(uint8_t, hyd_alarm_switch_green, 0) /* green level alarm switch of hydrau_level_vx: 0 "NORM", 1 "A" */ \
  X(uint8_t, hyd_alarm_switch_blue, 0) /* blue level alarm switch of hydrau_level_vx: 0 "NORM", 1 "A" */ \
  X(uint8_t, hyd_level_test_green, 0) /* green "ESSAI" test latch */ \
  X(uint8_t, hyd_level_test_blue, 0) /* blue "ESSAI" test latch */ \
  X(uint8_t, yellow_pump_selector, 1) /* "POMPE JAUNE" selector of hydrau_pump_yellow_vx: 1 or 2 (moves its image only) */ \
  X(uint8_t, red_pump_speed, 0) /* red pump run-up, 0..30 (delivers from 25) */ \
  X(uint8_t, flaps_moving_on_red, 0) /* flaps seen moving while the emergency flap lever is used */ \
  /* Brakes, gear, flaps, speed-brake, parachute and emergency levers */ \
  X(uint8_t, flaps_emergency_bypass, 0) /* "SECOURS MOTEUR" lever: 0 "NORMAL", 1 "BY PASSE" */ \
  X(uint8_t, flaps_emergency_lever, 0) /* "SECOURS VOLETS" lever: 0 "ARRET", 1 "RENTREE", 2 extend */ \
  X(uint8_t, gear_emergency_lever, 0) /* "SORTIE SECOURS TRAIN" lever: 0 "ARRET", 1 extend */ \
  X(uint8_t, gear_horn_silenced, 0) /* gear warning horn silenced (set by the horn-silence button of the start panel, cleared when the horn cause goes away) */ \
  X(uint8_t, gear_hyd_lost, 0) /* 1 while the gear has no normal hydraulic operation (green at 1750 psi or less in flight, outside a running emergency extension); read by the gear indicator */ \
  X(uint8_t, parking_brake_lever, 0) /* parking brake lever of parkb_lev_vx: 0 released, 1 intermediate, 2 set */ \
  X(uint16_t, stby_brake_pressure_left, 0) /* left brake pressure value shown by the standby brake gauge hydrau_brakes_stby_vx (0..2000 scale of its dial) */ \
  X(uint16_t, stby_brake_pressure_right, 0) /* right brake pressure value shown by the standby brake gauge hydrau_brakes_stby_vx (0..2000 scale of its dial) */ \
  X(uint8_t, chute_deployed, 0) /* brake parachute of parachute_vx deployed ("Chute_deploy" set to 1.0) */ \
  /* Servo controls and position indicators */ \
  X(uint16_t, airbrake_threshold_low, 1000) /* speed-brake position above which a speed brake counts as moving: 1000 with green above 1750 psi, else 2000 (also read by the airspeed indicator) */ \
  X(uint8_t, blue_low_pressure_warning, 0) /* "BAISSE PRESSION BLEU" lit from blue at 1400 psi or less (read by the warning panel) */ \
  X(uint8_t, forward_door_command, 0) /* forward door open command from doors_ind_vx (also written by the failures panel) */ \
  X(double, forward_door_open_value, 0.0) /* last value of the named variable "forward_door_open" read by doors_ind_vx (refreshed only on the ground; read by the easy start of the failures panel) */ \
  X(uint8_t, green_low_pressure_warning, 0) /* "BAISSE PRESSION VERT" lit from green at 1400 psi or less (read by the warning panel) */ \
  X(uint8_t, stairs_request, 0) /* airport stairs requested from doors_ind_vx (also written by the failures panel) */ \
  X(uint8_t, yellow_pump1_command, 0) /* yellow pump 1 command: 0 off, 3 selected but unpowered, 1 running */ \
  X(uint8_t, yellow_pump2_command, 0) /* yellow pump 2 command: 0 off, 3 selected but unpowered, 1 running */ \
  X(uint8_t, yellow_selector, 0) /* "SELECTEUR JAUNE" of servos_vx: 0 centre, 1 upper "A", 2 upper "M", 3 lower "A", 4 lower "M" */ \
  X(uint16_t, airbrake_threshold_high, 8000) /* speed-brake position from which a speed brake counts as out */ \
  X(uint8_t, surface_indicators_shown, 0) /* the three control-surface dials are shown (toggled by a click on any of them) */ \
  /* Engine start and relight */ \
  X(uint8_t, start_bus_voltage, 0) /* volts offered to the starters: 0, 112 (ground power) or 130 (batteries in start position); the start voltmeter shows it */ \
  X(uint8_t, start_master_switch, 0) /* start master switch: 1 on, 0 off */ \
  X(uint8_t, start_selector, 0) /* engine start selector: 0 centre (no engine), 1 engine 1, 2 engine 2 */ \
  X(uint8_t, starter_engaged_1, 0) /* engine 1 start sequence active (start lights lit, starter load on the electrical network) */ \
  X(uint8_t, starter_engaged_2, 0) /* engine 2 start sequence active (start lights lit, starter load on the electrical network) */ \
  X(uint8_t, warning_horn_test, 0) /* warning horn test switch: 1 test on (horn sounds), 0 off */ \
  X(uint8_t, start_request_1, 0) /* a start of engine 1 has been asked for on the start push-button and is running */ \
  X(uint8_t, start_request_2, 0) /* a start of engine 2 has been asked for on the start push-button and is running */ \
  X(uint8_t, start_timer_armed_1, 0) /* the 55-second start attempt timer of engine 1 is set */ \
  X(uint8_t, start_timer_armed_2, 0) /* the 55-second start attempt timer of engine 2 is set */ \
  X(uint32_t, start_end_tick_1, 0) /* host tick (token 0x1) at which the start attempt of engine 1 ends */ \
  X(uint32_t, start_end_tick_2, 0) /* host tick (token 0x1) at which the start attempt of engine 2 ends */ \
  X(uint8_t, relight_counter_1, 0) /* frames of relight attempt left for engine 1 (relight push-button) */ \
  X(uint8_t, relight_counter_2, 0) /* frames of relight attempt left for engine 2 (relight push-button) */ \
  /* Throttles, HP/LP cocks, thrust and synchronisation */ \
  X(uint8_t, hp_cock_open_1, 1) /* engine 1 HP cock lever: 1 open, 0 shut */ \
  X(uint8_t, hp_cock_open_2, 1) /* engine 2 HP cock lever: 1 open, 0 shut */ \
  X(uint8_t, lp_cock_open_1, 1) /* engine 1 LP cock lever: 1 open, 0 shut */ \
  X(uint8_t, synchronizer_switch, 0) /* engine synchronizer switch (image only): 1 on, 0 off */ \
  X(uint8_t, lp_cock_open_2, 1) /* engine 2 LP cock lever: 1 open, 0 shut */ \
  X(uint32_t, throttle_lever_pos_1, 0) /* drawing position of the engine 1 throttle lever: 0 full forward, 100 idle, 110 pulled back past idle (HP cock shut) */ \
  X(uint32_t, throttle_lever_pos_2, 0) /* drawing position of the engine 2 throttle lever: 0 full forward, 100 idle, 110 pulled back past idle (HP cock shut) */ \
  X(uint8_t, synch_light_selector, 90) /* synchronisation light selector knob of synch_light_vx: 150, 90 (off) or 20 */ \
  X(uint8_t, jpt_regulator_switch, 1) /* jet-pipe temperature regulator switch of jptreg_sw_vx (image only): 1 up, 0 down */ \
  X(uint32_t, thrust_index_1, 7) /* index marker setting of the engine 1 thrust indicator, 0..90 */ \
  X(uint32_t, thrust_index_2, 7) /* index marker setting of the engine 2 thrust indicator, 0..90 */ \
  /* Engine fire warning and extinguishers */ \
  X(uint8_t, engine_1_fire_active, 0) /* engine 1 fire warning active (1 while engine_1_fire_state is 1) */ \
  X(uint8_t, engine_1_fire_state, 0) /* engine 1 fire: 0 none, 1 burning, 3 put out by the extinguisher */ \
  X(uint8_t, engine_2_fire_active, 0) /* engine 2 fire: 1 burning, 0 none */ \
  X(uint8_t, extinguisher_1_fired, 0) /* engine 1 fire extinguisher discharged */ \
  X(uint8_t, fire_bell_active, 0) /* fire bell ringing (an engine fire warning is lit) */ \
  X(uint8_t, extinguisher_2_fired, 0) /* engine 2 fire extinguisher discharged; re-armed once the engine 2 fire is out */ \
  /* Fuel pumps, valves, crossfeed and pressure */ \
  X(uint8_t, engine_1_tank_selector, 0) /* copy of the host fuel tank selector of engine 1 (token 0x133), refreshed every frame: 0 off, 2/3/4/5 the host values, 6 any other */ \
  X(uint8_t, engine_2_tank_selector, 0) /* copy of the host fuel tank selector of engine 2 (token 0x38a), refreshed every frame: 0 off, 2/3/4/5 the host values, 6 any other */ \
  X(int16_t, fuel_press_left, 200) /* left fuel system pressure in tenths of psi (normal 250) */ \
  X(int16_t, fuel_press_right, 200) /* right fuel system pressure in tenths of psi (normal 250) */ \
  X(uint8_t, fuel_valve_left_1, 1) /* left fuel valve switch 1 (fuel_valves_lh_vx, left lever): 1 open, 0 closed; both left levers always move together */ \
  X(uint8_t, fuel_valve_left_2, 1) /* left fuel valve switch 2 (fuel_valves_lh_vx, right lever): 1 open, 0 closed; the one the fuel logic uses */ \
  X(uint8_t, fuel_valve_right_1, 1) /* right fuel valve switch 1 (fuel_valves_rh_vx): 1 open */ \
  X(uint8_t, fuel_valve_right_2, 1) /* right fuel valve switch 2 (fuel_valves_rh_vx): 1 open; the one the fuel logic uses */ \
  X(uint8_t, pump_left_a_switch, 2) /* left pump A switch: 0 off, 1 on, 2 automatic (pressure-controlled) */ \
  X(uint8_t, pump_left_b_switch, 2) /* left pump B switch: 0 off, 1 on, 2 automatic (main tank contents below 200 kg) */ \
  X(uint8_t, pump_left_c_switch, 0) /* left pump C switch: 1 on, 0 off */ \
  X(uint8_t, pump_left_d_switch, 1) /* left pump D switch: 1 on, 0 off */ \
  X(uint8_t, pump_right_a_switch, 2) /* right pump A switch (mirror of pump_left_a_switch) */ \
  X(uint8_t, pump_right_b_switch, 2) /* right pump B switch (mirror of pump_left_b_switch) */ \
  X(uint8_t, pump_right_c_switch, 0) /* right pump C switch (mirror of pump_left_c_switch) */ \
  X(uint8_t, pump_right_d_switch, 1) /* right pump D switch (mirror of pump_left_d_switch) */ \
  X(uint8_t, fuel_crossfeed_open, 0) /* crossfeed lever of fuel_crossfeed_vx: 1 open (the two feed sides joined), 0 closed */ \
  X(int16_t, fuel_press_left_shown, 0) /* left fuel pressure the dial of fuel_press_vx shows, tenths of psi; follows fuel_press_left while the 26 V AC is live */ \
  X(int16_t, fuel_press_right_shown, 0) /* right fuel pressure the dial of fuel_press_vx shows, tenths of psi */ \
  X(uint8_t, fuel_draw_left, 0) /* an engine draws on the left side: engine 1 above 20 %, or engine 2 through the open crossfeed */ \
  X(uint8_t, fuel_draw_right, 0) /* an engine draws on the right side: engine 2 above 20 %, or engine 1 through the open crossfeed */ \
  X(uint8_t, pump_left_a_running, 0) /* left booster pump A running */ \
  X(uint8_t, pump_left_b_running, 0) /* left booster pump B running */ \
  X(uint8_t, pump_left_c_running, 0) /* left booster pump C running */ \
  X(uint8_t, pump_left_d_running, 1) /* left booster pump D running */ \
  X(uint8_t, pump_right_a_running, 0) /* right booster pump A running */ \
  X(uint8_t, pump_right_b_running, 0) /* right booster pump B running */ \
  X(uint8_t, pump_right_c_running, 0) /* right booster pump C running */ \
  X(uint8_t, pump_right_d_running, 1) /* right booster pump D running */ \
  X(uint8_t, fuel_low_press_left, 0) /* left low fuel pressure light condition (at or below 11 psi; latched while pump D is switched on) */ \
  X(uint8_t, fuel_low_press_right, 0) /* right low fuel pressure light condition */ \
  /* Fuel quantity, gauge test and fuel used */ \
  X(double, fuel_qty_main_left_kg, 200.0) /* left main tank contents in kg, from the host tank tokens */ \
  X(double, fuel_qty_main_right_kg, 200.0) /* right main tank contents in kg, from the host tank tokens */ \
  /* Fuel heating and temperature */ \
  X(uint8_t, fuel_temp_cold_test_left, 0) /* left fuel temperature alarm test, cold button (toggles 0/1) */ \
  X(uint8_t, fuel_temp_cold_test_right, 0) /* right fuel temperature alarm test, cold button: 10-frame countdown (10..0) */ \
  X(uint8_t, fuel_temp_hot_test_left, 0) /* left fuel temperature alarm test, hot button latch (1 until reset) */ \
  X(uint8_t, fuel_temp_hot_test_right, 0) /* right fuel temperature alarm test, hot button latch (1 until reset) */ \
  X(float, fuel_temp_left_c, 15.0f) /* left fuel temperature in degrees Celsius */ \
  X(float, fuel_temp_right_c, 15.0f) /* right fuel temperature in degrees Celsius */ \
  /* Navigation indicators */ \
  X(uint32_t, heading_bug_deg, 0) /* selected heading (heading bug) 0..359 */ \
  X(uint8_t, nav1_code_glideslope, 0) /* NAV1 station code bit 0x40 set */ \
  X(uint8_t, nav1_code_localizer, 0) /* NAV1 station code bit 0x80 set */ \
  /* Altimeters, radio altimeter, vertical speed and turn */ \
  X(uint8_t, ralt_switch_on, 0) /* radio altimeter switch on (set by easy start, cleared by cold start, power loss, 5000 ft) */ \
  X(double, vertical_speed_fpm, 0.0) /* vertical speed fpm shown by vsi_vx, limited +-6000 */ \
  /* Clock and total air temperature */ \
  X(double, flap_indication_left_deg, 0.0) /* left flap angle shown (tat_vx copy of token 0x38b), deg 0..35 */ \
  X(double, flap_indication_right_deg, 0.0) /* right flap angle shown (tat_vx copy of token 0x38c), deg 0..35 */ \
  /* Flight director mode selector */ \
  X(uint8_t, fd_heading_engaged, 0) /* FD HEADING push-button engaged */ \
  X(uint8_t, fd_lever_position, 0) /* FD ILS-VOR lever 0 centre, 1 right, 2 left */ \
  X(uint8_t, fd_mode_selector, 3) /* FD mode selector position 1..6 */ \
  X(double, fd_pitch_wheel, 0.0) /* FD pitch wheels setting -23..23 */ \
  /* Autopilot */ \
  X(uint8_t, ap_gong_state, 0) /* AP disconnect gong request 0 none, 1 requested, 2 given (OMI) */ \
  X(uint8_t, ap_ready_switch, 0) /* autopilot ready switch on (ap_ready_vx); also written by the failures panel */ \
  X(uint8_t, ap_available, 0) /* the autopilot may be used: ready switch on, PP.42, main AC, instrument AC and TADG supply live, green or blue above 1400 psi */ \
  X(uint8_t, ap_was_engaged, 0) /* the autopilot has been engaged (ENGAGE, or the host autopilot seen on); cleared by ENGAGE to disengage and at the end of a disconnect warning */ \
  X(uint8_t, ap_glide_path_latched, 0) /* GLIDE P. was pressed to engage; the disconnect monitor watches the glide path while it is set */ \
  X(uint8_t, ap_pitch_hold, 0) /* pitch attitude hold active */ \
  X(uint8_t, ap_alt_hold, 0) /* altitude hold of the HOLD push-button active */ \
  X(uint8_t, ap_alt_soft, 0) /* altitude hold of the SOFT push-button active */ \
  X(uint8_t, ap_alt_capture, 0) /* altitude capture: 0 not started, 1 capturing, 2 captured */ \
  X(int32_t, ap_vs_command, 0) /* vertical speed sent to the host autopilot, ft/min */ \
  X(int32_t, ap_altitude_reference, 0) /* altitude held, ft */ \
  X(double, ap_pitch_reference, 0.0) /* pitch attitude held, deg nose up (minus token 0x4e) */ \
  X(double, ap_pitch_error, 0.0) /* pitch attitude minus the reference, deg */ \
  X(uint8_t, ap_pitch_settled, 0) /* the pitch error has come within 0.1 deg once since the reference was taken */ \
  X(uint8_t, ap_heading_select, 0) /* HDG SEL active */ \
  X(uint8_t, ap_nav_mode, 0) /* LOC-VOR mode: 0 off, 1 VOR, 2 GPS, 3 localizer */ \
  X(uint8_t, ap_glide_path, 0) /* GLIDE P. active */ \
  X(uint8_t, ap_go_around, 0) /* go-around in progress: throttles advanced during an ILS approach */ \
  X(uint8_t, ap_turn_knob_off_centre, 0) /* the turn knob is out of its centre detent */ \
  X(int32_t, ap_turn_knob_bank, 0) /* bank selected with the turn knob, deg, -30..30 in steps of 5 */ \
  X(int32_t, ap_aileron_base, 0) /* aileron position that holds the selected bank */ \
  X(int32_t, ap_bank_whole, 0) /* present bank in whole degrees, -180..180 */ \
  X(uint8_t, ap_rudder_coordination, 0) /* the autopilot is engaged and coordinates turns with the rudder */ \
  X(uint8_t, ap_rudder_state, 5) /* rudder coordination: 0 idle, 1 active, 2 returning the rudder to neutral; 5 at load, idle */ \
  X(int32_t, ap_rudder_value, 0) /* rudder position sent to the host */ \
  X(double, auto_coordination_result, 0.0) /* the host's own auto-coordination, "(A:AUTO COORDINATION,bool)" */ \
  X(int32_t, ap_ground_trim_value, 0) /* elevator trim sent on the ground in GLIDE P. */ \
  X(uint8_t, ap_wheel_up_clicked, 0) /* the pitch wheel of ap_vx was rolled up (its image shows it) */ \
  X(uint8_t, ap_wheel_down_clicked, 0) /* the pitch wheel of ap_vx was rolled down */ \
  X(uint8_t, ap_wheel_image_timer_on, 0) /* the wheel image of ap_vx shows a rolled position */ \
  X(uint32_t, ap_wheel_image_until_tick, 0) /* tick (token 0x1) until which it shows it */ \
  X(uint8_t, ap_disconnect_cause, 0) /* disconnect monitor: 0 none, 1 autopilot lost, 2 glide path lost */ \
  X(uint8_t, ap_gong_inhibited, 0) /* 2 after a disconnect warning that ended with GLIDE P. on: no gong request until GLIDE P. is pressed again; else 0 */ \
  X(uint8_t, ap_disconnect_warning, 0) /* disconnect warning running */ \
  X(uint8_t, ap_disconnect_timer_on, 0) /* the disconnect warning's timer runs */ \
  X(uint32_t, ap_disconnect_until_tick, 0) /* tick (token 0x1) at which the disconnect warning ends */ \
  /* Flight director computer */ \
  X(uint8_t, fd_approach_pitch_state, 0) /* pitch bar follower state in APPROACH */ \
  X(double, fd_approach_vs, -850.0) /* approach vertical speed from airspeed (raw host units) */ \
  X(uint8_t, fd_course_ahead, 0) /* heading within 90 deg of the selected course */ \
  X(double, fd_drift_corrected_course, 0.0) /* NAV1 course corrected for drift, deg */ \
  X(double, fd_flare_vs_average, -850.0) /* mean of the three flare samples */ \
  X(double, fd_flare_vs_sample_202, -850.0) /* vertical speed (token 0x41 raw) sampled above 202 m RA */ \
  X(double, fd_flare_vs_sample_220, -850.0) /* vertical speed (token 0x41 raw) sampled above 220 m RA */ \
  X(double, fd_flare_vs_sample_240, -850.0) /* vertical speed (token 0x41 raw) sampled above 240 m RA */ \
  X(double, fd_glideslope_pitch_command, 0.0) /* FD pitch command in APPROACH */ \
  X(uint8_t, fd_glideslope_state, 0) /* glide slope 0 not armed, 1 armed, 2 captured */ \
  X(double, fd_gs_timer_a, 0.0) /* tick of next glide-slope target recomputation (A) */ \
  X(uint8_t, fd_gs_timer_a_done, 0) /* timer A fired last */ \
  X(double, fd_gs_timer_b, 0.0) /* tick of next glide-slope target recomputation (B) */ \
  X(uint8_t, fd_gs_timer_b_done, 0) /* timer B fired last */ \
  X(int32_t, fd_heading_bank_step, 0) /* heading-mode target bank step */ \
  X(double, fd_heading_error, 0.0) /* heading bug minus heading, deg */ \
  X(double, fd_heading_roll_command, 0.0) /* heading-mode roll command (0 stands the bar at its centre, 6) */ \
  X(int32_t, fd_intercept_angle, 0) /* intercept angle deg */ \
  X(double, fd_nav_band_1, 0.0) /* D1 */ \
  X(double, fd_nav_band_2, 0.0) /* D2 */ \
  X(double, fd_nav_band_3, 0.0) /* D3 */ \
  X(double, fd_nav_band_4, 0.0) /* D4 */ \
  X(double, fd_nav_band_5, 0.0) /* D5 */ \
  X(int32_t, fd_nav_bank_step, 0) /* navigation target bank step */ \
  X(double, fd_nav_full_scale, 0.0) /* deviation full scale D */ \
  X(double, fd_nav_heading_error, 0.0) /* NAV target heading minus heading */ \
  X(uint8_t, fd_nav_inner_state, 0) /* capture state narrowing D5 */ \
  X(uint8_t, fd_nav_middle_state, 0) /* capture state narrowing D4 */ \
  X(double, fd_nav_roll_command, 0.0) /* navigation roll command (0 stands the bar at its centre, 6) */ \
  X(uint8_t, fd_nav_steering, 0) /* navigation steering active (read by AP) */ \
  X(int32_t, fd_nav_target_heading, 0) /* heading to fly to track the course (read by AP) */ \
  X(double, fd_pitch_bar_y, 6.0) /* pitch command bar position 0..12 */ \
  X(double, fd_pitch_command, 0.0) /* FD pitch command (attitude modes; 0 stands the bar at its centre, 6) */ \
  X(uint8_t, fd_pitch_state, 0) /* pitch bar follower state */ \
  X(double, fd_roll_bar_x, 6.0) /* roll command bar position 0..12 */ \
  X(uint8_t, fd_roll_state_approach, 0) /* follower state of the approach roll law */ \
  X(uint8_t, fd_roll_state_heading, 0) /* follower state of the heading roll law */ \
  X(uint8_t, fd_roll_state_nav, 0) /* follower state of the navigation roll law */ \
  X(uint8_t, fd_roll_state_reverse, 0) /* follower state of the reverse-sense navigation roll law */ \
  X(double, fd_target_vs, -850.0) /* target vertical speed of the glide-slope law (raw host units) */ \
  X(double, fd_vs_pitch_command, 0.0) /* FD pitch command of the glide-slope law */ \
  /* NAV/COM radio panels */ \
  X(uint8_t, nav1_receiver_selector, 3) /* NAV 1 receiver on/off selector of radio_navcom1_vx: 0 off, 2 on (mouse); any non-zero value counts as on */ \
  X(uint8_t, nav2_receiver_selector, 3) /* NAV 2 receiver on/off selector of radio_navcom2_vx: 0 off, 2 on (mouse); any non-zero value counts as on */ \
  X(uint8_t, com1_audio_selector, 1) /* COM 1 audio selector of radio_navcom1_vx: 1 selected, 0 not selected (read by radio_navcom2_vx) */ \
  X(uint8_t, com2_audio_selector, 1) /* COM 2 audio selector of radio_navcom2_vx: 1 selected, 0 not selected */ \
  /* ADF receivers */ \
  X(uint8_t, adf1_mode_selector, 1) /* ADF 1 function selector of radio_adf1_vx, positions 0 (off) to 4; any value of 1 or more counts as on */ \
  X(uint8_t, adf2_mode_selector, 1) /* ADF 2 function selector of radio_adf2_vx, positions 0 (off) to 4; any value of 1 or more counts as on */ \
  /* Transponder, marker, weather radar, load shedding and cabin sign panels */ \
  X(uint8_t, marker_audio_selector, 1) /* marker switch of radio_selcal_vx: 1 and 2 marker receiver on (1 also gives the host marker audio), 0 off */ \
  X(uint8_t, passenger_sign_switch_1, 0) /* first passenger-sign switch of callsigns_vx: positions 1, 0 and 2 */ \
  X(uint8_t, passenger_sign_switch_2, 0) /* second passenger-sign switch of callsigns_vx: positions 1 and 0 */ \
  X(uint8_t, radio_load_shed_switch, 1) /* radio load-shedding selector of radio_delest_vx: 1 radio side 1 keeps power when only the safety battery feeds the radios, 0 side 2 */ \
  /* Cabin pressurization */ \
  X(float, cabin_altitude_ft, 0.0f) /* cabin pressure altitude, feet (integrated by pressu_alti_vx) */ \
  X(float, cabin_differential_psi, 0.0f) /* cabin differential pressure, psi (outside minus cabin altitude effect), set by pressu_psi_vx; 0 when PP.11 is unpowered */ \
  X(uint8_t, cabin_excess_altitude, 0) /* 1 when PP.11 is powered and cabin_altitude_ft exceeds 10500 ft */ \
  X(int16_t, cabin_rate_selector_fpm, 500) /* cabin rate selected on pressu_cabinctrl_vx, feet per minute, 50..2000 in steps of 50 */ \
  X(uint8_t, warn_state_cabin_alt, 0) /* gong state of the cabin excess-altitude warning: 0 clear, 1 new (gong not yet rung), 2 gong rung */ \
  X(int16_t, cabin_altitude_selector_ft, 0) /* cabin altitude selected on pressu_cabinctrl_vx, feet, -1000..10000 in steps of 100 */ \
  X(int16_t, cabin_rate_fpm, 0) /* commanded cabin rate, feet per minute, negative for descent (decided by pressu_vsi_vx) */ \
  X(uint8_t, cabin_pressure_limit_mode, 0) /* differential limiting: 0 normal, 1 above the maximum (cabin must climb), 2 at the maximum (cabin holds), 3 below the minimum (cabin must descend) */ \
  X(uint8_t, cabin_equalizing, 0) /* 1 from the moment the cabin is pressurized until it is back at the outside altitude or the door has been opened */ \
  /* Air conditioning and ventilation */ \
  X(uint8_t, aircond_valve_switch_left, 1) /* left air-conditioning valve switch of airc_valve_left_vx: 1 on, 0 off */ \
  X(uint8_t, aircond_valve_switch_right, 1) /* right air-conditioning valve switch of airc_valve_right_vx: 1 on, 0 off */ \
  X(uint8_t, engine_1_bleed_available, 0) /* 1 when engine 1 turbine speed (token 0x271) is 30 % or more */ \
  X(uint8_t, engine_2_bleed_available, 0) /* 1 when engine 2 turbine speed (token 0x284) is 30 % or more */ \
  X(uint8_t, individual_vent_switch, 0) /* individual-ventilation switch of vent_indiv_vx: 0 off, 1 on */ \
  X(uint8_t, left_aircond_valve_pos, 0) /* left air-conditioning valve opening, 0 closed .. 255 fully open */ \
  X(uint8_t, left_main_air_valve_pos, 0) /* left main air (bleed) valve opening, 0 closed .. 100 fully open */ \
  X(uint8_t, right_aircond_valve_pos, 0) /* right air-conditioning valve opening, 0 closed .. 255 fully open */ \
  X(uint8_t, right_main_air_valve_pos, 0) /* right main air (bleed) valve opening, 0 closed .. 100 fully open */ \
  X(uint8_t, warn_state_aircond, 0) /* gong state of the air-conditioning overheat warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, main_air_valve_switch_left, 1) /* left main air valve switch of air_mainvalves_vx: 1 open, 0 shut */ \
  X(uint8_t, main_air_valve_switch_right, 1) /* right main air valve switch of air_mainvalves_vx: 1 open, 0 shut */ \
  X(uint8_t, aircond_landing_latch, 0) /* 1 airborne or PP.11 unpowered; 2 on the ground since then, air-conditioning valves held shut; 0 on the ground once below 25 kt */ \
  X(uint8_t, aircond_overheat_left, 0) /* left air-conditioning overheat warning: 0 off, 2 set by the test button */ \
  X(uint8_t, aircond_overheat_right, 0) /* right air-conditioning overheat warning: 0 off, 2 set by the test button */ \
  X(uint8_t, aircond_warning_lit, 0) /* an air-conditioning overheat light is lit (written by the left valve panel, then by the right one) */ \
  X(float, cockpit_zone_temp_c, 15.0f) /* cockpit zone air temperature, degrees Celsius */ \
  X(float, cabin_zone_temp_c, 15.0f) /* cabin zone air temperature, degrees Celsius */ \
  X(float, cockpit_duct_temp_c, 15.0f) /* cockpit supply duct temperature, degrees Celsius */ \
  X(float, cabin_duct_temp_c, 15.0f) /* cabin supply duct temperature, degrees Celsius */ \
  /* Ice and rain protection */ \
  X(uint8_t, icing_detected, 0) /* icing detected and an engine de-icing switch is off (warning lamp condition) */ \
  X(uint8_t, pitot_heat_switch_1, 0) /* first pitot heat switch of deice_pitotsw_vx (drives the host pitot heat): 1 on, 0 off */ \
  X(uint8_t, pitot_heat_switch_2, 0) /* second pitot heat switch: 1 on, 0 off */ \
  X(uint8_t, pitot_heat_switch_3, 0) /* third pitot heat switch (stall-vane heating light): 1 on, 0 off */ \
  X(uint8_t, engine_1_deice_switch, 0) /* engine 1 air-intake de-icing switch of deice_eng_sw1_vx: 1 on, 0 off */ \
  X(uint8_t, engine_2_deice_switch, 0) /* engine 2 air-intake de-icing switch of deice_eng_sw2_vx: 1 on, 0 off */ \
  X(uint8_t, engine_1_deice_valve_pos, 0) /* engine 1 air-intake de-icing valve opening, 0 shut .. 100 fully open */ \
  X(uint8_t, engine_2_deice_valve_pos, 0) /* engine 2 air-intake de-icing valve opening, 0 shut .. 100 fully open */ \
  X(uint8_t, left_wing_deice_valve_pos, 0) /* left wing de-icing valve opening, 0 shut .. 100 fully open */ \
  X(uint8_t, right_wing_deice_valve_pos, 0) /* right wing de-icing valve opening, 0 shut .. 100 fully open */ \
  X(uint8_t, engine_deice_power_switch, 1) /* engine de-icing power switch of deice_eng_fort_vx: 1 or 2 (at 2 the engine de-icing lights need the throttle above 0.95) */ \
  /* Exterior lights, panel lighting and night modes */ \
  X(uint8_t, beacon_lights_switch, 0) /* anti-collision light switch of lights_beacon_vx: 0 "A", 1 "M" (also set by the easy start) */ \
  X(uint8_t, nav_lights_switch, 0) /* navigation lights switch of lights_nav_vx: 0 "A" (off), 1 "FIXE" (steady), 2 "CLIGNOT." (flashing); the gear indicator uses the dimmed lamp images while it is not 0 */ \
  X(uint8_t, panel_night_lighting_on, 0) /* panel night lighting on: panel-light selector at 3 or more and PP.42 or PP.11 powered; gauges then show their night images */ \
  X(uint8_t, panel_toggle_icons_shown, 0) /* the clickable panel-toggle icons (toggle_pan_* gauges and a few others) are shown; toggled by the lamp area of decal_trimpa_vx */ \
  /* Warning light panel */ \
  X(uint8_t, gong_owner, 0) /* code of the warning whose gong has been given and not yet released (0 = gong free) */ \
  X(uint8_t, overspeed_warning, 0) /* overspeed warning active (VNO light, warning horn): 1 active */ \
  X(uint8_t, warn_state_ice, 0) /* icing warning gong state (0/1/2) */ \
  X(uint8_t, warn_state_servo, 0) /* gong state of the servo-control warning (SERVO. COMM): 0 clear, 1 new (gong not yet rung), 2 gong rung */ \
  X(uint8_t, warn_state_elec, 0) /* gong state of the generators warning (GENE.): 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_fuel_temp_left, 0) /* gong state of the left fuel temperature warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_fuel_temp_right, 0) /* gong state of the right fuel temperature warning (it lights no lamp): 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_oil_press_left, 0) /* gong state of the engine 1 low oil pressure warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_oil_press_right, 0) /* gong state of the engine 2 low oil pressure warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_red_brake, 0) /* gong state of the red brake warning (FREIN ROUGE): 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_hyd_level, 0) /* gong state of the low hydraulic level warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_fuel_press_left, 0) /* gong state of the left low fuel pressure warning: 0 clear, 1 new, 2 gong rung */ \
  X(uint8_t, warn_state_fuel_press_right, 0) /* gong state of the right low fuel pressure warning: 0 clear, 1 new, 2 gong rung */ \
  /* Failures and easy-start panel */ \
  X(uint8_t, fail_sel_engine_1_fail, 0) /* failures panel item engine 1 fail: 0 off, 2 selected, 1 active */ \
  X(uint8_t, hyd_green_leak, 0) /* green hydraulic leak (typical failure events 1): the green level drops with every flap movement */ \
  X(uint8_t, hyd_green_low_level_failure, 0) /* green hydraulic circuit failure: green level forced low */ \
  X(uint8_t, hyd_green_pump1_failed, 0) /* green hydraulic pump 1 failed (set by random failures) */ \
  X(uint8_t, hyd_green_pump2_failed, 0) /* green hydraulic pump 2 failed (set by random failures) */ \
  X(uint8_t, hyd_blue_pump1_failed, 0) /* blue hydraulic pump 1 failed (nothing sets it yet: an input for a failures panel) */ \
  X(uint8_t, hyd_blue_pump2_failed, 0) /* blue hydraulic pump 2 failed (as hyd_blue_pump1_failed) */ \
  X(uint8_t, hyd_yellow_pump1_failed, 0) /* yellow pump 1 failed (as hyd_blue_pump1_failed) */ \
  X(uint8_t, hyd_yellow_pump2_failed, 0) /* yellow pump 2 failed (as hyd_blue_pump1_failed) */ \
  X(uint8_t, hyd_red_pump_failed, 0) /* red pump failed (as hyd_blue_pump1_failed) */ \
  X(uint8_t, startup_sequence_step, 0) /* start-up configuration step counter of toggle_pan_fail: 0 waiting, 1..9 applying, 10 closing windows, 11 done */
// clang-format on

struct AircraftState {
#define TARNOPEL_STATE_FIELD(type, name, initial) type name = initial;
  TARNOPEL_AIRCRAFT_STATE(TARNOPEL_STATE_FIELD)
#undef TARNOPEL_STATE_FIELD
};

extern constinit AircraftState aircraft_state;

}  // namespace tarnopel
