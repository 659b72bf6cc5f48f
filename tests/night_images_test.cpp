// The night images of the cockpit: while panel_night_lighting_on is 1 every gauge that has a
// night image set shows it. One row per gauge (two where a gauge draws different images by
// position), each gauge alone on a fresh copy of tarnopel.gau with the host's aircraft model
// off. A row sets what the gauge needs to stand still (buses, switches, tokens) and names its
// depths: shown by day only, at night only, at both, and hidden at both. Each row is run by day,
// at night and by day again, so that each set is seen to come and go.
//
// The night engine's own overlay (panelnight_vx) follows the flag it computes: its row asks for
// night through the panel lighting and PP.11 instead of setting the flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cockpit.h"

namespace {

// An input a row holds: a state variable by name, or a host token.
struct Input {
  // A null pointer here marks the input as a token, and set_inputs branches on exactly that. The
  // struct keeps the pointer and not a copy of the text, so the name must outlive the row; the
  // string literals in the table do.
  const char* field;
  // Read only when field is null. F fills it with 0, which set_inputs never looks at.
  uint32_t token;
  double value;
};
// F and T are the two ways the table builds an Input. Each fills one of the two keys and
// neutralises the other, so an input addresses either a variable or a token and never both.
Input F(const char* field, double value) { return Input{field, 0, value}; }
Input T(uint32_t token, double value) { return Input{nullptr, token, value}; }

// All depths from `first` to `last`.
std::vector<int> span(int first, int last) {
  // Both ends are included: span(2, 6) gives 2, 3, 4, 5, 6. If first is greater than last the loop
  // does not run and the list comes back empty.
  std::vector<int> out;
  for (int d = first; d <= last; ++d) out.push_back(d);
  return out;
}
// Appends the lists in the order given, without sorting or dropping repeats. The repeats matter: a
// depth named in two lists of a row has to survive here so that the completeness test can fail on
// it.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const std::vector<int>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One gauge in one fixed state. The four depth lists are meant to split the gauge's depths between
// them with no overlap and no gap, which the second test checks. For the stowed parachute row that
// is day 0, night 2, always none and never 1 and 3, together 0 to 3.
struct NightRow {
  const char* gauge;
  // Used only in the failure trace, where it tells apart the rows that share a gauge. It has no
  // effect on the run.
  const char* what;
  // Applied in the order listed, and again before each change between day and night.
  std::vector<Input> inputs;
  std::vector<int> day;     // shown by day, hidden at night
  std::vector<int> night;   // shown at night, hidden by day
  std::vector<int> always;  // shown at both
  std::vector<int> never;   // hidden at both
  // Chooses how to_mode asks for night. Being the last member with a default, it can be left out
  // of a row; only the panelnight_vx row gives it as true.
  bool sets_own_flag = false;
};

// Rows are filled by position: gauge, what, inputs, day, night, always, never. An empty list must
// therefore still be written as {} to keep the later ones in their place. In the thrust_1_vx row
// the first {} means no inputs and the second no day-only images, then 3, 4, 5 appear at night and
// 0, 1, 2 stay throughout. Each call builds a new table.
std::vector<NightRow> night_rows() {
  // Shared by the rows that expect their lamps or lights out, or that keep PP.11 out of the
  // picture. Rows that need the bus set it to 1 themselves.
  const Input no_pp11 = F("bus_pp11_powered", 0);
  return {
      // The electrical network
      {"elec_conv_vx",
       "switches up, lamps out",
       {no_pp11, F("standby_converter_switch", 1), F("main_converter_selector", 1), F("converter2_switch", 1)},
       {1, 4, 7},
       {10, 11, 14, 17},
       {0},
       {2, 3, 5, 6, 8, 9, 12, 13, 15, 16, 18, 19, 20, 21}},
      {"elec_conv_vx",
       "standby forced on, its blue lamp lit",
       {F("bus_pp11_powered", 1), F("bus_generators_powered", 1), F("standby_converter_switch", 2),
        F("main_converter_selector", 0), F("converter2_switch", 0)},
       {3, 5, 8, 9},
       {10, 13, 15, 18, 19},
       {0},
       {1, 2, 4, 6, 7, 11, 12, 14, 16, 17, 20, 21}},
      // The levers
      {"parachute_vx", "stowed", {F("chute_deployed", 0)}, {0}, {2}, {}, {1, 3}},
      {"parachute_vx", "deployed", {F("chute_deployed", 1)}, {1}, {3}, {}, {0, 2}},
      {"spdbrk_lev_vx", "in", {T(0x145, 0.0)}, {2}, {4}, {0}, {1, 3}},
      {"flaps_lev_vx", "up", {F("flap_lever_position", 0.0)}, {3}, {6}, {0}, {1, 2, 4, 5}},
      {"flaps_lev_vx", "first detent", {F("flap_lever_position", 1.5)}, {2}, {5}, {0}, {1, 3, 4, 6}},
      {"gear_lev_vx", "neutral, on the ground", {T(0x3c, 1.0)}, {1}, {3}, {0}, {2, 4}},
      {"gear_lev_vx", "up, on the ground", {T(0x3c, 1.0), T(0x14d, 16383.0)}, {2}, {4}, {0}, {1, 3}},
      {"parkb_lev_vx",
       "released, lamps off",
       {F("bus_pp11_powered", 1), T(0x143, 0.0), T(0x37f, 0.0)},
       {1, 3, 11},
       {5, 7, 14},
       {0},
       {2, 4, 6, 8, 9, 10, 12, 13}},
      // The position indicators
      {"gearind_vx", "lamps out", {no_pp11}, {}, {1}, {0}, span(2, 16)},
      {"doors_ind_vx", "lamps out", {no_pp11}, {}, {1}, {0}, {2, 3, 4, 5}},
      // By night the dials' day parts stay as they were.
      {"surf_elev_vx", "shown", {F("surface_indicators_shown", 1)}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"surf_ail_vx", "shown", {F("surface_indicators_shown", 1)}, {}, {2, 3}, {0, 1}, {}},
      {"surf_rud_vx", "shown", {F("surface_indicators_shown", 1)}, {}, {2, 3}, {0, 1}, {}},
      {"flapsind_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      // The pedestal and the engine instruments
      {"thr_hpbp_left_vx",
       "cocks open, start selector centred, master off",
       {F("hp_cock_open_1", 1), F("lp_cock_open_1", 1), F("start_selector", 0), F("start_master_switch", 0)},
       join({{2, 5}, span(11, 15), {17}}),
       join({{7, 10}, span(18, 22), {24}}),
       {0},
       {1, 3, 4, 6, 8, 9, 16, 23}},
      {"thr_hpbp_right_vx",
       "cocks open, start lights out",
       {no_pp11, F("hp_cock_open_2", 1), F("lp_cock_open_2", 1)},
       join({span(3, 7), {9}}),
       join({span(10, 14), {16}}),
       {0},
       {1, 2, 8, 15}},
      {"thrust_1_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"thrust_2_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"synch_sw_vx", "off", {F("synchronizer_switch", 0)}, {1}, {3}, {0}, {2, 4}},
      {"synch_light_vx", "light out", {no_pp11}, {2}, {3}, {0}, {1}},
      {"jptreg_sw_vx", "up", {F("jpt_regulator_switch", 1)}, {1}, {3}, {0}, {2, 4}},
      {"rpm_1_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"rpm_2_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"engtemp_1_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"engtemp_2_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuelflow_1_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuelflow_2_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"oilpress_1_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"oilpress_2_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"oiltemp_1_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"oiltemp_2_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      // The fuel panels
      {"fuel_press_vx", "", {}, {}, {3, 4, 5}, {0, 1, 2}, {}},
      {"fuel_pumps_lh_vx",
       "A and B automatic, C and D on, lights out",
       {no_pp11, F("bus_bat_secu_powered", 0), F("pump_left_a_switch", 2), F("pump_left_b_switch", 2),
        F("pump_left_c_switch", 1), F("pump_left_d_switch", 1)},
       {1, 4, 8, 10},
       {11, 14, 18, 20},
       {0},
       {2, 3, 5, 6, 7, 9, 12, 13, 15, 16, 17, 19, 21, 22, 23, 24}},
      {"fuel_pumps_rh_vx",
       "A and B off, C and D off, lights out",
       {no_pp11, F("bus_bat_secu_powered", 0), F("pump_right_a_switch", 0), F("pump_right_b_switch", 0),
        F("pump_right_c_switch", 0), F("pump_right_d_switch", 0)},
       {2, 5, 7, 9},
       {12, 15, 17, 19},
       {0},
       {1, 3, 4, 6, 8, 10, 11, 13, 14, 16, 18, 20, 21, 22, 23, 24}},
      {"fuel_qtty_main_left_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuel_qtty_main_right_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuel_qtty_aux_left_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuel_qtty_aux_right_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuelused_1_vx", "reset button released", {}, {7}, join({span(8, 13), {15}}), span(0, 5), {6, 14}},
      {"fuelused_2_vx", "reset button released", {}, {7}, join({span(8, 13), {15}}), span(0, 5), {6, 14}},
      {"fuel_temp_left_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fuel_temp_right_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      // The flight instruments
      {"ias_vx", "speed card off", {F("speed_card_on", 0)}, {}, span(5, 9), span(0, 4), span(10, 19)},
      {"iasmini_vx", "", {}, {}, span(5, 9), span(0, 4), {10, 11}},
      {"mach_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"fdadi_vx",
       "on its supply: the gyro flag stowed",
       {F("tadg_supply_on", 1), T(0x120, 0.0), T(0x114, 0.0)},
       {0, 10},
       {11, 12},
       {1, 2, 3, 4, 7, 8, 9},
       {5, 6}},
      {"horiz_sec_vx",
       "unpowered: the failure flag in view",
       {F("ac_phase_a_powered", 0), F("panel_toggle_icons_shown", 0)},
       {4},
       {5, 6, 7, 8, 9},
       {0, 1, 2, 3},
       {10}},
      {"horiz_sec_vx",
       "powered: the flag stowed",
       {F("ac_phase_a_powered", 1), F("ac_phase_c_powered", 1), F("tadg_supply_on", 1), T(0x120, 0.0), T(0x114, 0.0)},
       {},
       {5, 6, 7, 8},
       {0, 1, 2, 3},
       {4, 9, 10}},
      {"pdi_vx",
       "unpowered: both flags in view",
       {F("ac_phase_a_powered", 0)},
       {12, 13},
       {14, 15},
       {0, 1, 2, 5, 6, 7, 8, 9, 10},
       {3, 4, 11}},
      {"vor_vx", "no main AC: the heading flag in view", {F("ac_main_powered", 0)}, {6}, {7}, {0, 1, 2, 3, 4, 5}, {}},
      {"adf_vx",
       "counter away, no main AC",
       {F("adf_knob_moved", 0), F("ac_main_powered", 0)},
       {9},
       {10},
       {0, 1, 2, 3, 4, 5},
       {6, 7, 8}},
      {"dmeinst_vx",
       "DME 1 without data",
       {F("dme_source", 1), F("bus_pp23_powered", 0)},
       {2, 3, 4, 8, 10},
       {1, 5, 6, 7, 9, 11},
       {0},
       {12, 13}},
      {"dmeinst_vx",
       "DME 2 with data",
       {F("dme_source", 2), F("bus_pp24_powered", 1), F("nav2_receiver_selector", 2), F("tadg_supply_on", 1),
        T(0x23, 12.0)},
       {2, 3, 4, 12},
       {1, 5, 6, 7, 13},
       {0},
       {8, 9, 10, 11}},
      {"ilsind_vx",
       "no signal: both flags in view",
       {F("ac_main_powered", 0), no_pp11},
       span(0, 5),
       span(6, 11),
       {},
       {12}},
      {"ilsind_vx",
       "localizer and glide slope received",
       {F("ac_main_powered", 1), F("nav1_code_glideslope", 1), T(0x31, 1.0), no_pp11},
       span(0, 3),
       span(6, 9),
       {},
       {4, 5, 10, 11, 12}},
      {"ralt_vx", "switched off: the flag in view", {F("ralt_switch_on", 0)}, {1, 3}, {4, 5, 6, 7}, {0, 2}, {}},
      {"raltmini_vx", "the flag in view", {F("ralt_flag_shown", 1)}, {1, 3}, {4, 5, 6, 7}, {0, 2}, {}},
      {"raltmini_vx", "the flag stowed", {F("ralt_flag_shown", 0)}, {3}, {4, 6, 7}, {0, 2}, {1, 5}},
      // Flight guidance
      {"fd_frs_vx",
       "ILS-VOR, the lever centred, the wheels at rest",
       {F("fd_mode_selector", 3), F("fd_lever_position", 0)},
       {1, 7, 9},
       {13, 14, 20, 22},
       {0},
       join({span(2, 6), {8}, span(10, 12), span(15, 19), {21}, span(23, 25)})},
      {"ap_ready_vx", "switch off", {F("ap_ready_switch", 0)}, {3}, {6}, {0}, {1, 2, 4, 5}},
      {"ap_vx", "the wheel at rest, disengaged", {}, {9, 4}, {1, 10, 7}, {0, 2}, join({{3, 5, 6, 8}, span(11, 16)})},
      {"vsi_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"turn_vx", "", {}, {}, span(4, 7), span(0, 3), {}},
      {"tat_vx", "temperature face", {F("tat_flaps_shown", 0), T(0x38b, 0.0)}, {}, {2, 3}, {0, 1}, span(4, 9)},
      // By night the flap face's day images stay as they were.
      {"tat_vx",
       "flap face",
       {F("tat_flaps_shown", 1), F("tat_flaps_zero_done", 1), T(0x38b, 0.0)},
       {},
       {2, 3, 7, 8, 9},
       {0, 1, 4, 5, 6},
       {}},
      // The cabin pressure dials
      {"pressu_alti_vx", "setting window away", {}, {}, {5, 6, 7, 8}, {0, 1, 2, 3}, {4, 9}},
      {"pressu_vsi_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      {"pressu_psi_vx", "", {}, {}, {2, 3}, {0, 1}, {}},
      // The night overlays
      {"pedestnight_vx", "", {}, {}, {0}, {}, {}},
      {"pressunight_vx", "", {}, {}, {0}, {}, {}},
      {"panelnight_vx",
       "night asked on PP.11",
       {F("bus_pp11_powered", 1), F("bus_pp42_powered", 0)},
       {},
       {0},
       {},
       {},
       true},
  };
}

// Writes through set or token according to which key the input carries. Nothing is run here, so
// the values reach the gauge only with the frames that to_mode asks for afterwards.
void set_inputs(tarnopel_test::Cockpit& k, const NightRow& row) {
  for (const Input& in : row.inputs) {
    if (in.field != nullptr)
      k.set(in.field, in.value);
    else
      k.token(in.token, in.value);
  }
}

// Puts the cockpit into day or night for one row. The order is inputs, then the lighting request,
// then the frames, so that the images are drawn from the complete state. A row with its own flag
// gets panel_light_state 3 for night or 1 for day, and panel_night_lighting_on is left for the
// engine to work out.
void to_mode(tarnopel_test::Cockpit& k, const NightRow& row, bool night) {
  // Repeated at each change of mode, so the row's values are put back even if the frames of the
  // previous mode altered them.
  set_inputs(k, row);
  if (row.sets_own_flag)
    k.set("panel_light_state", night ? 3 : 1);
  else
    k.set("panel_night_lighting_on", night ? 1 : 0);
  // Must come after the writes above: expect_images reads what these frames leave behind.
  k.frames(2);
}

// Compares each listed depth with the mode. For the flaps lever at its first detent, depth 2 must
// be shown by day and 5 hidden; at night the two swap, while 0 stays shown and 1, 3, 4 and 6 stay
// hidden. The checks are EXPECT and not ASSERT, so one wrong image does not hide the others.
void expect_images(const tarnopel_test::Cockpit& k, const NightRow& row, bool night) {
  const char* when = night ? "at night" : "by day";
  for (int d : row.day) EXPECT_EQ(k.shown(row.gauge, d), !night) << "day image " << d << " " << when;
  for (int d : row.night) EXPECT_EQ(k.shown(row.gauge, d), night) << "night image " << d << " " << when;
  for (int d : row.always) EXPECT_TRUE(k.shown(row.gauge, d)) << d << " " << when;
  for (int d : row.never) EXPECT_FALSE(k.shown(row.gauge, d)) << d << " " << when;
}

// The closing return to day catches what a single change would miss, such as a night image that
// stays on or a day image that does not come back.
TEST(CockpitNightImages, EveryGaugeShowsItsNightSetWhileThePanelNightLightingIsOn) {
  for (const NightRow& row : night_rows()) {
    // Lasts until the end of the loop pass, so every failure inside the helpers is reported with
    // its row.
    SCOPED_TRACE(testing::Message() << row.gauge << " " << row.what);
    // A new cockpit for each row keeps the inputs of one row from leaking into the next.
    tarnopel_test::Cockpit k{row.gauge};
    to_mode(k, row, false);
    expect_images(k, row, false);
    to_mode(k, row, true);
    // For most rows this shows that the flag written by to_mode still stands after the frames. For
    // the row with sets_own_flag it is the real proof that the lighting request turned into night.
    EXPECT_EQ(k.get("panel_night_lighting_on"), 1);
    expect_images(k, row, true);
    to_mode(k, row, false);
    expect_images(k, row, false);
  }
}

// Every depth of a row's gauge is named once, so that no image of a night set is left out.
TEST(CockpitNightImages, EachRowNamesEveryDepthOfItsGaugeOnce) {
  for (const NightRow& row : night_rows()) {
    SCOPED_TRACE(testing::Message() << row.gauge << " " << row.what);
    tarnopel_test::Cockpit k{row.gauge};
    // The order of the lists does not matter here, since the result is sorted before the
    // comparison.
    std::vector<int> named = join({row.day, row.night, row.always, row.never});
    std::vector<int> seen;
    // The loop has no upper limit of its own. It counts up from 0 and relies on element throwing
    // std::runtime_error at the first depth the gauge does not have; any other exception type
    // would leave the test.
    for (int depth = 0;; ++depth) {
      try {
        // Called only to see whether it throws; the result is not used.
        k.element(row.gauge, depth);
      } catch (const std::runtime_error&) {
        break;
      }
      // Reached only when element returned, so seen holds 0, 1, 2 and so on without gaps, already
      // in ascending order.
      seen.push_back(depth);
    }
    // The lists join in table order, so the ap_vx row starts 9, 4, 1, 10, 7 and must be sorted to
    // 0 to 16 before it can match.
    std::sort(named.begin(), named.end());
    // Whole vectors are compared, so a depth left out, one named twice and one the gauge does not
    // have each fail the row.
    EXPECT_EQ(named, seen);
  }
}

}  // namespace
