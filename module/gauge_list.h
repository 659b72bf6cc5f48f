// The gauge table: every gauge the module offers, in the order the host sees them in Linkage.
//
// Each row: index, short name, default width in millimetres, what its callback does, and
// whether the gauge is built in its own unit (BUILT) or still a placeholder (STUB) that shows a
// single element and has no box. A BUILT gauge's unit defines gauge_header_<name> and
// gauge_fields_<name>; the placeholders are generated in gauge_stubs.cpp.
//
// Callback kinds: CALLBACK_NONE (the header has no callback), CALLBACK_IGNORES (a callback that
// ignores every service), CALLBACK_ACTS (a callback that does the gauge's per-frame work).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/field_table.h"
#include "platform/panel.h"

// clang-format off
#define TARNOPEL_GAUGE_LIST(X) \
  X(0, testgauge2k, 36, CALLBACK_IGNORES, BUILT) \
  X(1, toggle_pan_start, 70, CALLBACK_ACTS, BUILT) \
  X(2, toggle_pan_clock, 70, CALLBACK_ACTS, BUILT) \
  X(3, toggle_pan_gps, 70, CALLBACK_ACTS, BUILT) \
  X(4, toggle_pan_ap, 70, CALLBACK_ACTS, BUILT) \
  X(5, toggle_pan_geardoors, 100, CALLBACK_ACTS, BUILT) \
  X(6, toggle_pan_hyd, 77, CALLBACK_ACTS, BUILT) \
  X(7, toggle_pan_hyd2, 204, CALLBACK_ACTS, BUILT) \
  X(8, toggle_pan_elec, 96, CALLBACK_ACTS, BUILT) \
  X(9, toggle_pan_elec2, 63, CALLBACK_ACTS, BUILT) \
  X(10, toggle_pan_up2, 85, CALLBACK_ACTS, BUILT) \
  X(11, toggle_pan_up22, 127, CALLBACK_ACTS, BUILT) \
  X(12, toggle_pan_up3, 85, CALLBACK_ACTS, BUILT) \
  X(13, toggle_pan_up32, 70, CALLBACK_ACTS, BUILT) \
  X(14, toggle_pan_ped2, 78, CALLBACK_ACTS, BUILT) \
  X(15, elec_mas_sw_vx, 120, CALLBACK_ACTS, BUILT) \
  X(16, elec_ext_pwr_vx, 84, CALLBACK_ACTS, BUILT) \
  X(17, elec_bus_bat_vx, 410, CALLBACK_ACTS, BUILT) \
  X(18, elec_bus_gen_vx, 312, CALLBACK_ACTS, BUILT) \
  X(19, elec_ac_sw_vx, 130, CALLBACK_ACTS, BUILT) \
  X(20, elec_break_reset_vx, 237, CALLBACK_ACTS, BUILT) \
  X(21, elec_breaker_vx, 251, CALLBACK_ACTS, BUILT) \
  X(22, elec_dcvolt_sel_vx, 122, CALLBACK_ACTS, BUILT) \
  X(23, elec_amp_batnorm_vx, 137, CALLBACK_NONE, BUILT) \
  X(24, elec_amp_batstby_vx, 137, CALLBACK_NONE, BUILT) \
  X(25, elec_amp_gen1_vx, 137, CALLBACK_NONE, BUILT) \
  X(26, elec_amp_gen2_vx, 137, CALLBACK_NONE, BUILT) \
  X(27, elec_volt_dc_vx, 137, CALLBACK_NONE, BUILT) \
  X(28, elec_volt_ac_vx, 137, CALLBACK_NONE, BUILT) \
  X(29, elec_panlight_vx, 209, CALLBACK_IGNORES, BUILT) \
  X(30, elec_recorder_vx, 116, CALLBACK_ACTS, BUILT) \
  X(31, commut_batt_vx, 97, CALLBACK_ACTS, BUILT) \
  X(32, tadg_sw_vx, 97, CALLBACK_ACTS, BUILT) \
  X(33, hydrau_level_vx, 295, CALLBACK_ACTS, BUILT) \
  X(34, hydrau_gbvalves_vx, 317, CALLBACK_ACTS, BUILT) \
  X(35, hydrau_lowflow_g_vx, 105, CALLBACK_ACTS, BUILT) \
  X(36, hydrau_lowflow_b_vx, 142, CALLBACK_ACTS, BUILT) \
  X(37, hydrau_pump_yellow_vx, 130, CALLBACK_ACTS, BUILT) \
  X(38, hydrau_pump_red_vx, 147, CALLBACK_ACTS, BUILT) \
  X(39, hydrau_lum1_vx, 93, CALLBACK_NONE, BUILT) \
  X(40, hydrau_lum2_vx, 93, CALLBACK_NONE, BUILT) \
  X(41, hydrau_lum3_vx, 93, CALLBACK_NONE, BUILT) \
  X(42, hydrau_lum4_vx, 93, CALLBACK_NONE, BUILT) \
  X(43, hydrau_lum5_vx, 93, CALLBACK_NONE, BUILT) \
  X(44, hydrau_press_green_vx, 140, CALLBACK_NONE, BUILT) \
  X(45, hydrau_press_blue_vx, 140, CALLBACK_NONE, BUILT) \
  X(46, hydrau_press_yellow_vx, 140, CALLBACK_NONE, BUILT) \
  X(47, hydrau_press_red_vx, 140, CALLBACK_NONE, BUILT) \
  X(48, hydrau_brakes_norm_vx, 174, CALLBACK_ACTS, BUILT) \
  X(49, hydrau_brakes_stby_vx, 174, CALLBACK_ACTS, BUILT) \
  X(50, callsigns_vx, 135, CALLBACK_ACTS, BUILT) \
  X(51, servos_vx, 411, CALLBACK_ACTS, BUILT) \
  X(52, emerg_lev_vx, 339, CALLBACK_ACTS, BUILT) \
  X(53, panelnight_vx, 1279, CALLBACK_ACTS, BUILT) \
  X(54, elec_conv_vx, 160, CALLBACK_ACTS, BUILT) \
  X(55, ias_vx, 206, CALLBACK_ACTS, BUILT) \
  X(56, fdadi_vx, 188, CALLBACK_ACTS, BUILT) \
  X(57, pdi_vx, 225, CALLBACK_ACTS, BUILT) \
  X(58, alti_old_vx, 192, CALLBACK_ACTS, BUILT) \
  X(59, ralt_vx, 210, CALLBACK_ACTS, BUILT) \
  X(60, vor_vx, 201, CALLBACK_ACTS, BUILT) \
  X(61, adf_vx, 201, CALLBACK_ACTS, BUILT) \
  X(62, vsi_vx, 181, CALLBACK_ACTS, BUILT) \
  X(63, turn_vx, 181, CALLBACK_ACTS, BUILT) \
  X(64, horiz_sec_vx, 419, CALLBACK_ACTS, BUILT) \
  X(65, mach_vx, 185, CALLBACK_ACTS, BUILT) \
  X(66, rpm_1_vx, 114, CALLBACK_ACTS, BUILT) \
  X(67, rpm_2_vx, 114, CALLBACK_ACTS, BUILT) \
  X(68, nozzle_1_vx, 15, CALLBACK_ACTS, BUILT) \
  X(69, nozzle_2_vx, 15, CALLBACK_ACTS, BUILT) \
  X(70, engtemp_1_vx, 114, CALLBACK_ACTS, BUILT) \
  X(71, engtemp_2_vx, 114, CALLBACK_ACTS, BUILT) \
  X(72, fuelflow_1_vx, 102, CALLBACK_ACTS, BUILT) \
  X(73, fuelflow_2_vx, 102, CALLBACK_ACTS, BUILT) \
  X(74, oilpress_1_vx, 108, CALLBACK_ACTS, BUILT) \
  X(75, oilpress_2_vx, 108, CALLBACK_ACTS, BUILT) \
  X(76, oiltemp_1_vx, 108, CALLBACK_ACTS, BUILT) \
  X(77, oiltemp_2_vx, 108, CALLBACK_ACTS, BUILT) \
  X(78, tat_vx, 181, CALLBACK_ACTS, BUILT) \
  X(79, omi_vx, 86, CALLBACK_ACTS, BUILT) \
  X(80, airbrakes_ind_vx, 76, CALLBACK_ACTS, BUILT) \
  X(81, airbrakes_warn_vx, 35, CALLBACK_ACTS, BUILT) \
  X(82, synch_sw_vx, 58, CALLBACK_ACTS, BUILT) \
  X(83, synch_light_vx, 78, CALLBACK_ACTS, BUILT) \
  X(84, jptreg_sw_vx, 32, CALLBACK_ACTS, BUILT) \
  X(85, parachute_vx, 52, CALLBACK_ACTS, BUILT) \
  X(86, fuel_press_vx, 108, CALLBACK_ACTS, BUILT) \
  X(87, fuel_valves_lh_vx, 66, CALLBACK_ACTS, BUILT) \
  X(88, fuel_valves_rh_vx, 66, CALLBACK_ACTS, BUILT) \
  X(89, fuel_crossfeed_vx, 28, CALLBACK_ACTS, BUILT) \
  X(90, fuel_pumps_lh_vx, 70, CALLBACK_ACTS, BUILT) \
  X(91, fuel_pumps_rh_vx, 70, CALLBACK_ACTS, BUILT) \
  X(92, fuel_qtty_main_left_vx, 110, CALLBACK_ACTS, BUILT) \
  X(93, fuel_qtty_main_right_vx, 110, CALLBACK_ACTS, BUILT) \
  X(94, fuel_qtty_aux_left_vx, 110, CALLBACK_ACTS, BUILT) \
  X(95, fuel_qtty_aux_right_vx, 110, CALLBACK_ACTS, BUILT) \
  X(96, fuel_testsw_main_left_vx, 20, CALLBACK_IGNORES, BUILT) \
  X(97, fuel_testsw_aux_left_vx, 20, CALLBACK_IGNORES, BUILT) \
  X(98, fuel_testsw_aux_right_vx, 20, CALLBACK_IGNORES, BUILT) \
  X(99, fuelused_1_vx, 108, CALLBACK_ACTS, BUILT) \
  X(100, fuelused_2_vx, 108, CALLBACK_ACTS, BUILT) \
  X(101, pedestnight_vx, 516, CALLBACK_ACTS, BUILT) \
  X(102, thr_hpbp_left_vx, 100, CALLBACK_ACTS, BUILT) \
  X(103, thr_hpbp_right_vx, 100, CALLBACK_ACTS, BUILT) \
  X(104, spdbrk_lev_vx, 48, CALLBACK_ACTS, BUILT) \
  X(105, flaps_lev_vx, 65, CALLBACK_ACTS, BUILT) \
  X(106, gear_lev_vx, 45, CALLBACK_ACTS, BUILT) \
  X(107, parkb_lev_vx, 71, CALLBACK_ACTS, BUILT) \
  X(108, fd_frs_vx, 132, CALLBACK_ACTS, BUILT) \
  X(109, ap_ready_vx, 99, CALLBACK_ACTS, BUILT) \
  X(110, ap_vx, 216, CALLBACK_ACTS, BUILT) \
  X(111, engstart_vx, 192, CALLBACK_ACTS, BUILT) \
  X(112, engstart_lights_vx, 60, CALLBACK_ACTS, BUILT) \
  X(113, eng_relight_vx, 40, CALLBACK_IGNORES, BUILT) \
  X(114, engstart_volt_vx, 137, CALLBACK_NONE, BUILT) \
  X(115, engstart_test_vx, 66, CALLBACK_IGNORES, BUILT) \
  X(116, lights_nac_vx, 150, CALLBACK_ACTS, BUILT) \
  X(117, lights_taxi_vx, 101, CALLBACK_ACTS, BUILT) \
  X(118, lights_beacon_vx, 135, CALLBACK_ACTS, BUILT) \
  X(119, lights_nav_vx, 113, CALLBACK_ACTS, BUILT) \
  X(120, lights_land_vx, 101, CALLBACK_ACTS, BUILT) \
  X(121, decal_trimpa_vx, 106, CALLBACK_ACTS, BUILT) \
  X(122, radio_navcom1_vx, 243, CALLBACK_ACTS, BUILT) \
  X(123, radio_navcom2_vx, 243, CALLBACK_ACTS, BUILT) \
  X(124, radio_delest_vx, 139, CALLBACK_ACTS, BUILT) \
  X(125, eclairsup_vx, 243, CALLBACK_IGNORES, BUILT) \
  X(126, radio_selcal_vx, 239, CALLBACK_ACTS, BUILT) \
  X(127, radar_set_vx, 244, CALLBACK_ACTS, BUILT) \
  X(128, radio_adf1_vx, 243, CALLBACK_ACTS, BUILT) \
  X(129, radio_adf2_vx, 243, CALLBACK_ACTS, BUILT) \
  X(130, radio_tsp_vx, 224, CALLBACK_ACTS, BUILT) \
  X(131, toggle_atc_vx, 118, CALLBACK_NONE, BUILT) \
  X(132, apseul_vx, 216, CALLBACK_ACTS, BUILT) \
  X(133, gearind_vx, 186, CALLBACK_ACTS, BUILT) \
  X(134, doors_ind_vx, 186, CALLBACK_ACTS, BUILT) \
  X(135, fuel_heat_vx, 144, CALLBACK_ACTS, BUILT) \
  X(136, fuel_temp_left_vx, 110, CALLBACK_ACTS, BUILT) \
  X(137, fuel_temp_right_vx, 110, CALLBACK_ACTS, BUILT) \
  X(138, deice_pitotsw_vx, 186, CALLBACK_ACTS, BUILT) \
  X(139, deice_pitotlights_vx, 184, CALLBACK_ACTS, BUILT) \
  X(140, deice_stall_vx, 16, CALLBACK_ACTS, BUILT) \
  X(141, deice_watersep_vx, 85, CALLBACK_ACTS, BUILT) \
  X(142, deice_win_in_vx, 158, CALLBACK_ACTS, BUILT) \
  X(143, deice_win_out_vx, 140, CALLBACK_ACTS, BUILT) \
  X(144, airc_valve_left_vx, 146, CALLBACK_ACTS, BUILT) \
  X(145, airc_valve_right_vx, 142, CALLBACK_ACTS, BUILT) \
  X(146, vent_indiv_vx, 230, CALLBACK_ACTS, BUILT) \
  X(147, vent_fog_vx, 114, CALLBACK_ACTS, BUILT) \
  X(148, airc_temp_light1_vx, 230, CALLBACK_NONE, BUILT) \
  X(149, airc_temp_light2_vx, 109, CALLBACK_NONE, BUILT) \
  X(150, aircondtemp_ctrl_vx, 238, CALLBACK_ACTS, BUILT) \
  X(151, airductemp_cockpit_vx, 108, CALLBACK_ACTS, BUILT) \
  X(152, airductemp_cabin_vx, 108, CALLBACK_ACTS, BUILT) \
  X(153, aircondtemp_cockpit_vx, 108, CALLBACK_ACTS, BUILT) \
  X(154, aircondtemp_cabin_vx, 108, CALLBACK_ACTS, BUILT) \
  X(155, air_mainvalves_vx, 144, CALLBACK_ACTS, BUILT) \
  X(156, deice_eng_fort_vx, 119, CALLBACK_ACTS, BUILT) \
  X(157, deice_eng_sw1_vx, 88, CALLBACK_ACTS, BUILT) \
  X(158, deice_eng_sw2_vx, 88, CALLBACK_ACTS, BUILT) \
  X(159, deice_eng_vm1_vx, 84, CALLBACK_ACTS, BUILT) \
  X(160, deice_eng_vm2_vx, 84, CALLBACK_ACTS, BUILT) \
  X(161, deice_eng_light_vx, 43, CALLBACK_ACTS, BUILT) \
  X(162, deice_eng_half1_vx, 95, CALLBACK_ACTS, BUILT) \
  X(163, deice_eng_half2_vx, 95, CALLBACK_ACTS, BUILT) \
  X(164, deice_wing_sw_vx, 234, CALLBACK_ACTS, BUILT) \
  X(165, deice_wing_valves_vx, 95, CALLBACK_ACTS, BUILT) \
  X(166, deice_wing_ctrl_vx, 143, CALLBACK_ACTS, BUILT) \
  X(167, deice_wing_ductemp_vx, 108, CALLBACK_ACTS, BUILT) \
  X(168, deice_wing_temp_vx, 108, CALLBACK_ACTS, BUILT) \
  X(169, pressu_cabinxs_vx, 277, CALLBACK_ACTS, BUILT) \
  X(170, toggle_pan_pressu, 70, CALLBACK_ACTS, BUILT) \
  X(171, pressu_light1_vx, 5, CALLBACK_NONE, BUILT) \
  X(172, pressu_light2_vx, 5, CALLBACK_NONE, BUILT) \
  X(173, pressu_light3_vx, 241, CALLBACK_NONE, BUILT) \
  X(174, pressunight_vx, 277, CALLBACK_ACTS, BUILT) \
  X(175, pressu_cabinctrl_vx, 203, CALLBACK_ACTS, BUILT) \
  X(176, pressu_alti_vx, 198, CALLBACK_ACTS, BUILT) \
  X(177, pressu_vsi_vx, 137, CALLBACK_ACTS, BUILT) \
  X(178, pressu_psi_vx, 137, CALLBACK_ACTS, BUILT) \
  X(179, surf_elev_vx, 121, CALLBACK_ACTS, BUILT) \
  X(180, surf_ail_vx, 121, CALLBACK_ACTS, BUILT) \
  X(181, surf_rud_vx, 121, CALLBACK_ACTS, BUILT) \
  X(182, flapsind_vx, 181, CALLBACK_ACTS, BUILT) \
  X(183, th_val_vx, 123, CALLBACK_ACTS, BUILT) \
  X(184, montre_vx, 256, CALLBACK_ACTS, BUILT) \
  X(185, raltmini_vx, 210, CALLBACK_ACTS, BUILT) \
  X(186, iasmini_vx, 206, CALLBACK_ACTS, BUILT) \
  X(187, fdadimini_vx, 188, CALLBACK_ACTS, BUILT) \
  X(188, warn_stall_vx, 76, CALLBACK_ACTS, BUILT) \
  X(189, warn_vno_vx, 78, CALLBACK_ACTS, BUILT) \
  X(190, warn_servo_vx, 81, CALLBACK_ACTS, BUILT) \
  X(191, warn_hydlvl_vx, 80, CALLBACK_ACTS, BUILT) \
  X(192, warn_lhoilpress_vx, 75, CALLBACK_ACTS, BUILT) \
  X(193, warn_rhoilpress_vx, 73, CALLBACK_ACTS, BUILT) \
  X(194, warn_lhfuelpress_vx, 76, CALLBACK_ACTS, BUILT) \
  X(195, warn_rhfuelpress_vx, 73, CALLBACK_ACTS, BUILT) \
  X(196, warn_lhfueltemp_vx, 78, CALLBACK_ACTS, BUILT) \
  X(197, warn_ice_vx, 73, CALLBACK_ACTS, BUILT) \
  X(198, warn_cabinexcalt_vx, 73, CALLBACK_ACTS, BUILT) \
  X(199, warn_elec_vx, 73, CALLBACK_ACTS, BUILT) \
  X(200, warn_redbrake_vx, 73, CALLBACK_ACTS, BUILT) \
  X(201, warn_lhengfire_vx, 139, CALLBACK_ACTS, BUILT) \
  X(202, warn_rhengfire_vx, 144, CALLBACK_ACTS, BUILT) \
  X(203, eng1_extinct_vx, 32, CALLBACK_ACTS, BUILT) \
  X(204, eng2_extinct_vx, 32, CALLBACK_ACTS, BUILT) \
  X(205, toggle_pan_fail, 70, CALLBACK_ACTS, BUILT) \
  X(206, failures_vx, 1179, CALLBACK_ACTS, BUILT) \
  X(207, dmeinst_vx, 124, CALLBACK_ACTS, BUILT) \
  X(208, hfbox_vx, 243, CALLBACK_NONE, BUILT) \
  X(209, ap_off_light_rq, 47, CALLBACK_ACTS, BUILT) \
  X(210, panel_display, 1280, CALLBACK_IGNORES, BUILT) \
  X(211, panel_overview, 539, CALLBACK_ACTS, BUILT) \
  X(212, panload, 539, CALLBACK_ACTS, BUILT) \
  X(213, thrust_1_vx, 116, CALLBACK_ACTS, BUILT) \
  X(214, thrust_2_vx, 116, CALLBACK_ACTS, BUILT) \
  X(215, ilsind_vx, 157, CALLBACK_ACTS, BUILT)
// clang-format on

namespace tarnopel {

// The enumerator names must match the words in the list's fourth column letter for letter, because
// the table builder writes CallbackKind:: in front of that word. A misspelt kind in a row
// therefore fails to compile instead of picking a default. CALLBACK_NONE comes first and so has
// the value 0, which is also what a value-initialised entry holds.
enum class CallbackKind : uint8_t { CALLBACK_NONE, CALLBACK_IGNORES, CALLBACK_ACTS };

// A gauge's identifier is its row index, so GaugeId::testgauge2k is 0 and GaugeId::montre_vx is
// 184. The enum is scoped, which keeps more than two hundred short names, some as plain as
// panload, out of the surrounding namespace; code has to write GaugeId:: and cast when it needs a
// number. Two rows with the same name fail to compile here, but two rows with the same index do
// not: both names would quietly share one value, so the numbers must be kept unique by hand.
enum class GaugeId : uint16_t {
// Takes only the first two columns of a row and drops the width, callback kind and status. Every
// macro handed to the list must accept all five arguments, even those it ignores, so a new column
// means changing each of these expansions together. The row X(53, panelnight_vx, 1279,
// CALLBACK_ACTS, BUILT) becomes "panelnight_vx = 53,". The trailing comma after the last row is
// legal in an enum.
#define TARNOPEL_GAUGE_ID(n, name, mm, kind, status) name = n,
  TARNOPEL_GAUGE_LIST(TARNOPEL_GAUGE_ID)
#undef TARNOPEL_GAUGE_ID
};

// One row of the table in a form that code can read at compile time or at run time. The entries
// are filled by position, so the member order here must stay the same as the order of values in
// TARNOPEL_GAUGE_ENTRY. Swapping the two string members would still compile and would exchange the
// names without any error. The index is not stored, since the position in the array carries it,
// and neither is the BUILT or STUB status.
struct GaugeListEntry {
  // The list's name column turned into text, without a prefix, for example "mach_vx". It points to
  // a string literal, so it stays valid for the whole run and must not be freed or written to.
  const char* short_name;
  // Differs from short_name by the "quarnelo " prefix, including its single space: row 65 gives
  // "quarnelo mach_vx". Row 0 is the exception, where both strings read "testgauge2k". Code that
  // compares against this member has to use the full prefixed text, and compare characters rather
  // than pointers.
  const char* name_string;  // what the panel configuration names the gauge by
  // Millimetres, not pixels. The values in the list run from 5 for pressu_light1_vx to 1280 for
  // panel_display, so code that scales by this width has to cope with a wide range.
  int32_t width_mm;
  // Only a label copied from the row; nothing in this header ties it to the callback a gauge
  // header really has. When a gauge gains or loses a callback, its row has to be changed as well.
  CallbackKind callback;
};

// "quarnelo " and the short name, except for the debug gauge, which has no prefix.
#define TARNOPEL_NAME_STRING(name) (std::string_view(#name) == "testgauge2k" ? #name : "quarnelo " #name)

// Rows land in the array in the order they are written, and the index column is not used here. Row
// n must therefore stand at position n, or gauge_entry returns another gauge's data. GAUGE_COUNT
// must equal the number of rows, 216 for indices 0 to 215. Too many rows is a compile error, but
// too few is accepted: the leftover entries get null strings, width 0 and CALLBACK_NONE. Being
// inline, the array is one shared object across all units that include this header.
inline constexpr std::array<GaugeListEntry, GAUGE_COUNT> gauge_list{{
#define TARNOPEL_GAUGE_ENTRY(n, name, mm, kind, status) {#name, TARNOPEL_NAME_STRING(name), mm, CallbackKind::kind},
    TARNOPEL_GAUGE_LIST(TARNOPEL_GAUGE_ENTRY)
#undef TARNOPEL_GAUGE_ENTRY
}};

// Looks the entry up directly by position, with no search: GaugeId::ias_vx is 55 and yields
// gauge_list[55]. The cast is needed because a scoped enum does not convert to an index by itself.
// There is no bounds check at run time, so an id made by casting a number must be below
// GAUGE_COUNT before it gets here. The returned reference points into the static table and stays
// valid for the whole run.
constexpr const GaugeListEntry& gauge_entry(GaugeId id) { return gauge_list[static_cast<size_t>(id)]; }

// Every gauge's header and named private state, defined by its unit or by the placeholders.
#define TARNOPEL_GAUGE_EXTERN(n, name, mm, kind, status) \
  extern GAUGEHDR gauge_header_##name;                   \
  extern const FIELD_GROUP gauge_fields_##name;
// Row 65 declares gauge_header_mach_vx and gauge_fields_mach_vx. The macro supplies its own
// semicolons, so the list needs no separators. The header object is not const, while the field
// group is. A const object at namespace scope is private to its unit unless an extern declaration
// comes first, so a unit that defines a field group should include this header or write extern
// itself. Definitions must sit in namespace tarnopel with the same types. A new row without its
// two definitions still compiles, and the error appears at link time once something refers to
// them.
TARNOPEL_GAUGE_LIST(TARNOPEL_GAUGE_EXTERN)
#undef TARNOPEL_GAUGE_EXTERN

}  // namespace tarnopel
