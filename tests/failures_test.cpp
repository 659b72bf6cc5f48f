// The failures and easy-start panel through a fresh copy of tarnopel.gau with the host's
// aircraft model off: the lines and their overlays, the timed failures (their minutes, their
// airspeed, the minutes shown and the saturated VALID time), the easy start, cold start and
// automatic modes as tables of the switches each sets, the typical events, cancel all, the
// seeded random failures, the generator overheat left acknowledged, the engine 1 failure kept
// in agreement with the fire lamp, and the start-up configuration of toggle_pan_fail. The
// cockpit sequences (VALID, the value areas, the start-up windows) are in
// tests/scenarios/fail_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

constexpr uint32_t time_token = 0x25c;
constexpr uint32_t airspeed_token = 0x3d;
constexpr uint32_t engine_1_failed = 0x234;
constexpr uint32_t engine_2_failed = 0x23e;
constexpr uint32_t engine_1_thrust_speed = 0x270;
constexpr uint32_t engine_1_speed = 0x271;
constexpr uint32_t engine_2_thrust_speed = 0x283;
constexpr uint32_t engine_2_speed = 0x284;
constexpr uint32_t main_exit = 0x364;
constexpr uint32_t flap_angle = 0x38b;
constexpr uint32_t height = 0x266;

constexpr uint32_t key_engine_1_failure = 0x10309;
constexpr uint32_t key_engine_2_failure = 0x1030a;
constexpr uint32_t key_engine_1_starter = 0x102fc;
constexpr uint32_t key_engine_2_starter = 0x102fd;
constexpr uint32_t key_cold_configuration = 0x101f5;
constexpr uint32_t key_open = 0x103cb;
constexpr uint32_t key_close = 0x103cc;

constexpr PIXPOINT valid_button{950, 700};

struct Cockpit : tarnopel_test::Cockpit {
  explicit Cockpit(const std::vector<std::string_view>& gauges = {"failures_vx"}) : tarnopel_test::Cockpit(gauges) {}
  explicit Cockpit(host::PanelConfig panel) : tarnopel_test::Cockpit(std::move(panel)) {}

  // Key events with this id and value.
  int keys(uint32_t id, int32_t value) const {
    int n = 0;
    for (const host::KeyEvent& e : host().key_events()) n += e.id == id && e.value == value ? 1 : 0;
    return n;
  }
  using tarnopel_test::Cockpit::keys;
  // Every key event.
  int keys() const { return static_cast<int>(host().key_events().size()); }

  // One frame in which the gauges read `seconds` of host time (the host's clock advances by a
  // tick before they run).
  void frame_at(double seconds) {
    token(time_token, seconds - 1.0 / 18.0);
    frames(1);
  }

  // The crew selects a line and confirms it with VALID at `seconds` of host time.
  void select_and_validate(PIXPOINT on, double seconds = 0.0) {
    click("failures_vx", on);
    frame_at(seconds);
    token(time_token, seconds);
    click("failures_vx", valid_button);
  }
};

// The centre of a 67 x 28 area.
constexpr PIXPOINT area(int x, int y) { return PIXPOINT{x + 30, y + 14}; }

// A field written and read back as a whole number.
struct Setting {
  const char* field;
  int value;
};

void expect_settings(const Cockpit& c, std::initializer_list<Setting> settings) {
  for (const Setting& s : settings) EXPECT_EQ(c.get(s.field), s.value) << s.field;
}

// ---------------------------------------------------------------------------------------------
// The named state, its types and its values at load.

TEST(FailuresFields, NamedWithTheirTypesAndLoadValues) {
  struct FieldCase {
    const char* name;
    const char* type;
    double initial;
  };
  const FieldCase cases[] = {
      {"fail_sel_engine_1_fail", "u8", 0},      {"fail_sel_easy_start", "u8", 0},
      {"fail_sel_cancel_all", "u8", 0},         {"fail_engine_1_fail_minutes", "u8", 0},
      {"fail_engine_2_fail_knots", "u8", 0},    {"fail_green_circuit_fail_shown", "u8", 0},
      {"fail_gen_2_fail_valid_s", "u16", 0},    {"fail_valid_pending", "u8", 0},
      {"fail_item_snapshot", "u8", 0},          {"fail_random_choice", "u8", 0},
      {"fail_random_next_s", "u32", 1080},      {"failures_random_seed", "u32", 0x2545f491},
      {"fail_events_2_latch", "u8", 0},         {"startup_sequence_step", "u8", 0},
      {"failures_vx.fail_sel_random", "u8", 0}, {"hyd_green_low_level_failure", "u8", 0},
  };
  Cockpit c;
  for (const FieldCase& f : cases) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(c.field(f.name).type_name(), f.type);
    EXPECT_EQ(c.get(f.name), f.initial);
  }
}

// ---------------------------------------------------------------------------------------------
// Each line's overlays show while it is selected or active, and only those; VALID lights while
// a selection waits. The overlays' images and places come with them.

struct LineCase {
  const char* item;
  PIXPOINT on, off;
  std::vector<int> depths;
};

const std::vector<LineCase>& lines() {
  static const std::vector<LineCase> cases = {
      {"fail_sel_easy_start", area(923, 93), area(990, 93), {25}},
      {"fail_sel_cold_start", area(923, 143), area(990, 143), {24}},
      {"fail_sel_engine_1_fail", area(763, 202), area(830, 202), {23, 22}},
      {"fail_sel_engine_1_fire", area(763, 230), area(830, 230), {23, 21}},
      {"fail_sel_engine_2_fail", area(763, 284), area(830, 284), {20, 19}},
      {"fail_sel_engines_autostart", area(923, 277), area(990, 277), {5}},
      {"fail_sel_gen_1_fail", area(763, 458), area(830, 458), {16, 15}},
      {"fail_sel_gen_2_fail", area(763, 486), area(830, 486), {16, 14}},
      {"fail_sel_elec_auto", area(923, 490), area(990, 490), {3}},
      {"fail_sel_green_circuit_fail", area(763, 561), area(830, 561), {13, 12}},
      {"fail_sel_hyd_air_auto", area(923, 605), area(990, 605), {2}},
      {"fail_sel_typical_events_1", area(610, 678), area(677, 678), {9}},
      {"fail_sel_typical_events_2", area(610, 706), area(677, 706), {8}},
      {"fail_sel_random", area(610, 734), area(677, 734), {7}},
      {"fail_sel_cancel_all", area(610, 783), area(677, 783), {6}},
  };
  return cases;
}

TEST(FailuresPanel, EachLineLightsItsOverlaysAndVALID) {
  for (const LineCase& line : lines()) {
    SCOPED_TRACE(line.item);
    Cockpit c;
    c.frames(1);
    ASSERT_TRUE(c.click("failures_vx", line.on));
    EXPECT_EQ(c.get(line.item), 2);
    c.frames(1);
    const std::set<int> lit(line.depths.begin(), line.depths.end());
    for (int d = 2; d <= 25; ++d) EXPECT_EQ(c.shown("failures_vx", d), lit.count(d) == 1) << "depth " << d;
    // The lines are drawn before the frame looks for a new selection: VALID lights a frame later.
    EXPECT_FALSE(c.shown("failures_vx", 1)) << "VALID";
    c.frames(1);
    EXPECT_TRUE(c.shown("failures_vx", 1)) << "VALID";
    c.click("failures_vx", line.off);
    EXPECT_EQ(c.get(line.item), 0);
    c.frames(1);
    for (int d = 2; d <= 25; ++d) EXPECT_FALSE(c.shown("failures_vx", d)) << "depth " << d;
    c.frames(1);
    EXPECT_FALSE(c.shown("failures_vx", 1)) << "VALID";
  }
}

TEST(FailuresPanel, PageOverlaysAndNumbersAsDeclared) {
  struct ElementCase {
    int depth;
    uint32_t bitmap;
    PIXPOINT at;
  };
  const ElementCase cases[] = {
      {0, 26432, {0, 0}},      {1, 26448, {908, 691}},  {2, 26960, {946, 581}},  {3, 26688, {946, 465}},
      {4, 26704, {946, 363}},  {5, 26720, {946, 249}},  {6, 26624, {105, 789}},  {7, 26992, {105, 738}},
      {8, 26928, {105, 713}},  {9, 26912, {105, 688}},  {10, 26976, {202, 619}}, {11, 26976, {202, 594}},
      {12, 26976, {202, 569}}, {13, 26944, {106, 571}}, {14, 26496, {202, 490}}, {15, 26480, {202, 465}},
      {16, 26672, {107, 467}}, {17, 26464, {105, 377}}, {18, 26752, {238, 314}}, {19, 26736, {238, 291}},
      {20, 26896, {107, 292}}, {21, 26752, {238, 232}}, {22, 26736, {238, 209}}, {23, 26880, {107, 210}},
      {24, 26640, {106, 149}}, {25, 26656, {107, 99}},
  };
  Cockpit c;
  for (const ElementCase& e : cases) {
    SCOPED_TRACE(e.depth);
    const ELEMENT_HEADER& h = *c.element("failures_vx", e.depth).element;
    EXPECT_EQ(h.resource_id, e.bitmap);
    EXPECT_EQ(h.position.x, e.at.x);
    EXPECT_EQ(h.position.y, e.at.y);
    EXPECT_EQ(h.image_flags, e.depth == 0 ? 0x5u : 0x40000006u);
  }
  // The nine numbers, "%3d", each from its own value.
  struct NumberCase {
    int depth;
    const char* field;
    PIXPOINT at;
  };
  const NumberCase numbers[] = {
      {26, "fail_engine_1_fail_shown", {360, 203}},      {27, "fail_engine_1_fail_knots", {567, 203}},
      {28, "fail_engine_1_fire_shown", {360, 229}},      {29, "fail_engine_1_fire_knots", {567, 229}},
      {30, "fail_engine_2_fail_shown", {360, 285}},      {31, "fail_engine_2_fail_knots", {567, 285}},
      {32, "fail_gen_2_fail_shown", {396, 485}},         {33, "fail_gen_1_fail_shown", {396, 459}},
      {34, "fail_green_circuit_fail_shown", {481, 564}},
  };
  int value = 7;
  for (const NumberCase& n : numbers) {
    // The shown minutes follow the minutes set while the line is off; set the knots directly.
    std::string source = n.field;
    if (source.ends_with("_shown")) source.replace(source.size() - 6, 6, "_minutes");
    c.set(source, value++);
  }
  c.frames(1);
  value = 7;
  for (const NumberCase& n : numbers) {
    SCOPED_TRACE(n.field);
    const auto& e = c.element("failures_vx", n.depth);
    EXPECT_EQ(e.element->element_type, static_cast<uint32_t>(ELEMENT_TYPE_STRING));
    EXPECT_EQ(e.element->position.x, n.at.x);
    EXPECT_EQ(e.element->position.y, n.at.y);
    EXPECT_EQ(e.value[0], value);
    const std::string digits = std::to_string(value);
    EXPECT_EQ(e.text, std::string(3 - digits.size(), ' ') + digits);
    ++value;
  }
  c.set("fail_engine_1_fail_knots", 255);
  c.frames(1);
  EXPECT_EQ(c.element("failures_vx", 27).text, "255");
}

// ---------------------------------------------------------------------------------------------
// The timed failures: due once their minutes have run from VALID, the engines only once the
// airspeed reaches the knots set, even after the time is due.

struct TimedCase {
  const char* name;
  PIXPOINT on;
  const char* minutes;
  const char* knots;  // none for the generators and the green circuit
  std::function<bool(const Cockpit&)> failed;
};

TEST(TimedFailures, DueAfterTheirMinutesAndAtTheirAirspeed) {
  const TimedCase cases[] = {
      {"engine 1 fail", area(763, 202), "fail_engine_1_fail_minutes", "fail_engine_1_fail_knots",
       [](const Cockpit& c) { return c.keys(key_engine_1_failure, 1) >= 1; }},
      {"engine 1 fire", area(763, 230), "fail_engine_1_fire_minutes", "fail_engine_1_fire_knots",
       [](const Cockpit& c) { return c.get("engine_1_fire_state") == 1; }},
      {"engine 2 fail", area(763, 284), "fail_engine_2_fail_minutes", "fail_engine_2_fail_knots",
       [](const Cockpit& c) { return c.keys(key_engine_2_failure, 1) >= 1; }},
      {"gen 1", area(763, 458), "fail_gen_1_fail_minutes", nullptr,
       [](const Cockpit& c) { return c.get("gen1_overheat_fault") == 1; }},
      {"gen 2", area(763, 486), "fail_gen_2_fail_minutes", nullptr,
       [](const Cockpit& c) { return c.get("gen2_overheat_fault") == 1; }},
      {"green circuit", area(763, 561), "fail_green_circuit_fail_minutes", nullptr,
       [](const Cockpit& c) { return c.get("hyd_green_low_level_failure") == 1; }},
  };
  for (const TimedCase& t : cases) {
    SCOPED_TRACE(t.name);
    {
      // 0 minutes and 0 knots: in the first frame after VALID.
      Cockpit c;
      c.select_and_validate(t.on, 500.3);
      EXPECT_FALSE(t.failed(c));
      c.frame_at(500.4);
      EXPECT_TRUE(t.failed(c));
    }
    Cockpit c;
    c.set(t.minutes, 2);
    if (t.knots != nullptr) c.set(t.knots, 150);
    c.select_and_validate(t.on, 100.7);  // VALID at 100 s: due at 220 s
    c.token(airspeed_token, 149.0);
    c.frame_at(219.9);
    EXPECT_FALSE(t.failed(c)) << "before its minutes";
    c.frame_at(220.1);
    if (t.knots != nullptr) {
      EXPECT_FALSE(t.failed(c)) << "149 kt of 150";
      c.frame_at(400.0);
      EXPECT_FALSE(t.failed(c)) << "still 149 kt";
      c.token(airspeed_token, 150.0);
      c.frame_at(400.1);
    }
    EXPECT_TRUE(t.failed(c));
  }
}

// An engine failure event toggles the host's failure: it goes out once a frame while the host's
// engine runs, never while it reads failed.
TEST(TimedFailures, EngineFailureEventsOnlyWhileTheHostEngineRuns) {
  Cockpit c;
  c.token(engine_1_failed, 1.0);
  c.token(engine_2_failed, 0.5);
  c.select_and_validate(area(763, 202));
  c.click("failures_vx", area(763, 284));
  c.frames(1);
  c.click("failures_vx", valid_button);
  c.frames(3);
  EXPECT_EQ(c.keys(key_engine_1_failure), 0);
  EXPECT_EQ(c.keys(key_engine_2_failure), 0);
  c.token(engine_1_failed, 0.0);
  c.token(engine_2_failed, 0.0);
  c.clear();
  c.frames(2);
  EXPECT_EQ(c.keys(key_engine_1_failure, 1), 2);
  EXPECT_EQ(c.keys(key_engine_2_failure, 1), 2);
  EXPECT_EQ(c.keys(key_engine_1_failure) + c.keys(key_engine_2_failure), 4);
}

// The minutes shown count down from VALID, a started minute counting as a whole one; they stop
// at 0 once due and show the minutes set again while the line is off.
TEST(TimedFailures, MinutesShownCountDownFromVALID) {
  Cockpit c;
  c.set("fail_engine_1_fail_minutes", 3);
  c.frame_at(50.0);
  EXPECT_EQ(c.get("fail_engine_1_fail_shown"), 3);
  c.select_and_validate(area(763, 202), 119.4);  // VALID at 119 s: due at 299 s
  EXPECT_EQ(c.get("fail_engine_1_fail_valid_s"), 119);
  const struct {
    double now;
    int shown;
  } steps[] = {{119.5, 3}, {178.0, 3}, {179.5, 2}, {240.0, 1}, {298.0, 1}, {298.9, 0}, {299.5, 0}, {400.0, 0}};
  for (const auto& s : steps) {
    c.frame_at(s.now);
    EXPECT_EQ(c.get("fail_engine_1_fail_shown"), s.shown) << "at " << s.now << " s";
  }
  EXPECT_EQ(c.element("failures_vx", 26).text, "  0");
  c.click("failures_vx", area(830, 202));  // OFF
  c.frame_at(401.0);
  EXPECT_EQ(c.get("fail_engine_1_fail_shown"), 3);
}

// The VALID time is the host time truncated to whole seconds in 16 bits: out of range it
// saturates, and a failure validated past its range is due at once rather than wrapping round.
TEST(TimedFailures, ValidTimeSaturates) {
  const struct {
    double now;
    double stored;
  } cases[] = {{7.9, 7}, {65535.5, 65535}, {70000.2, 65535}, {1e12, 65535}, {-5.0, 0}, {std::nan(""), 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.now);
    Cockpit c;
    c.set("fail_gen_1_fail_minutes", 1);
    c.click("failures_vx", area(763, 458));
    c.frames(1);
    c.token(time_token, t.now);
    c.click("failures_vx", valid_button);
    EXPECT_EQ(c.get("fail_gen_1_fail_valid_s"), t.stored);
    EXPECT_EQ(c.get("fail_sel_gen_1_fail"), 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The configurations, each as the table of switch positions it leaves.

// Every switch a configuration touches, put somewhere none of them leaves it.
const char* const configuration_fields[] = {
    "hp_cock_open_1",
    "hp_cock_open_2",
    "pump_left_a_switch",
    "pump_left_b_switch",
    "pump_left_c_switch",
    "pump_left_d_switch",
    "pump_right_a_switch",
    "pump_right_b_switch",
    "pump_right_c_switch",
    "pump_right_d_switch",
    "pp11_supply_switch",
    "ground_power_requested",
    "elec_master_selector",
    "gen1_breaker_guard_open",
    "gen2_breaker_guard_open",
    "gen1_breaker_switch",
    "gen2_breaker_switch",
    "standby_converter_switch",
    "main_converter_selector",
    "converter2_switch",
    "tadg_guard_open",
    "tadg_switch",
    "individual_vent_switch",
    "fuel_valve_left_1",
    "fuel_valve_left_2",
    "fuel_valve_right_1",
    "fuel_valve_right_2",
    "hyd_valve_blue1_open",
    "hyd_valve_blue2_open",
    "hyd_valve_green1_open",
    "hyd_valve_green2_open",
    "yellow_selector",
    "aircond_valve_switch_left",
    "aircond_valve_switch_right",
    "synchronizer_switch",
    "pitot_heat_switch_1",
    "pitot_heat_switch_2",
    "pitot_heat_switch_3",
    "passenger_sign_switch_1",
    "passenger_sign_switch_2",
    "nav_lights_switch",
    "beacon_lights_switch",
    "ralt_switch_on",
    "ap_ready_switch",
    "red_pump_switch",
};
constexpr int untouched = 7;

void scramble_switches(Cockpit& c) {
  for (const char* f : configuration_fields) c.set(f, untouched);
}

// What the running aircraft's electrical network, feed and hydraulics look like on ground power.
const std::initializer_list<Setting> electrical_on_ground_power = {
    {"pp11_supply_switch", 1},      {"ground_power_requested", 1},   {"elec_master_selector", 1},
    {"gen1_breaker_guard_open", 0}, {"gen2_breaker_guard_open", 0},  {"gen1_breaker_switch", 1},
    {"gen2_breaker_switch", 1},     {"standby_converter_switch", 1}, {"main_converter_selector", 1},
    {"converter2_switch", 1},       {"tadg_guard_open", 0},          {"tadg_switch", 1},
};
const std::initializer_list<Setting> feed_and_hydraulics = {
    {"fuel_valve_left_1", 1},     {"fuel_valve_left_2", 1},    {"fuel_valve_right_1", 1},
    {"fuel_valve_right_2", 1},    {"pump_left_a_switch", 2},   {"pump_left_b_switch", 2},
    {"pump_left_c_switch", 0},    {"pump_left_d_switch", 1},   {"pump_right_a_switch", 2},
    {"pump_right_b_switch", 2},   {"pump_right_c_switch", 0},  {"pump_right_d_switch", 1},
    {"hyd_valve_blue1_open", 1},  {"hyd_valve_blue2_open", 1}, {"hyd_valve_green1_open", 1},
    {"hyd_valve_green2_open", 1}, {"yellow_selector", 0},
};
const std::initializer_list<Setting> cold_and_dark = {
    {"hp_cock_open_1", 0},
    {"hp_cock_open_2", 0},
    {"pump_left_a_switch", 0},
    {"pump_left_b_switch", 0},
    {"pump_left_c_switch", 0},
    {"pump_left_d_switch", 0},
    {"pump_right_a_switch", 0},
    {"pump_right_b_switch", 0},
    {"pump_right_c_switch", 0},
    {"pump_right_d_switch", 0},
    {"pp11_supply_switch", 1},
    {"elec_master_selector", 0},
    {"gen1_breaker_guard_open", 0},
    {"gen2_breaker_guard_open", 0},
    {"gen1_breaker_switch", 1},
    {"gen2_breaker_switch", 1},
    {"standby_converter_switch", 0},
    {"main_converter_selector", 0},
    {"converter2_switch", 0},
    {"tadg_guard_open", 1},
    {"tadg_switch", 0},
    {"individual_vent_switch", 0},
    {"fuel_valve_left_1", 1},
    {"fuel_valve_left_2", 1},
    {"fuel_valve_right_1", 1},
    {"fuel_valve_right_2", 1},
    {"hyd_valve_blue1_open", 1},
    {"hyd_valve_blue2_open", 1},
    {"hyd_valve_green1_open", 1},
    {"hyd_valve_green2_open", 1},
    {"yellow_selector", 0},
    {"aircond_valve_switch_left", 0},
    {"aircond_valve_switch_right", 0},
    {"synchronizer_switch", 0},
    {"pitot_heat_switch_1", 0},
    {"pitot_heat_switch_2", 0},
    {"pitot_heat_switch_3", 0},
    {"passenger_sign_switch_1", 0},
    {"passenger_sign_switch_2", 0},
};

// The easy start on a parked aircraft with its engines stopped: everything in its running
// position, every failure cleared, and engine 2 cranked on ground power.
TEST(EasyStart, RunningPositionsAndFailuresCleared) {
  Cockpit c;
  scramble_switches(c);
  for (const char* item : {"fail_sel_engine_1_fail", "fail_sel_engine_2_fail", "fail_sel_engine_1_fire",
                           "fail_sel_gen_1_fail", "fail_sel_gen_2_fail", "fail_sel_green_circuit_fail",
                           "fail_sel_cold_start", "fail_sel_engines_autostart", "fail_sel_random"})
    c.set(item, 2);
  c.set("engine_1_fire_state", 3);
  c.set("ground_power_connected", 1);
  c.set("fail_sel_easy_start", 1);
  c.frames(1);
  expect_settings(c, electrical_on_ground_power);
  expect_settings(c, feed_and_hydraulics);
  expect_settings(c, {{"individual_vent_switch", 1},
                      {"nav_lights_switch", 1},
                      {"beacon_lights_switch", 1},
                      {"passenger_sign_switch_1", 1},
                      {"passenger_sign_switch_2", 1},
                      {"pitot_heat_switch_1", 1},
                      {"pitot_heat_switch_2", 1},
                      {"pitot_heat_switch_3", 1}});
  // Left as they stand until both engines turn.
  expect_settings(c, {{"hp_cock_open_1", untouched},
                      {"hp_cock_open_2", untouched},
                      {"aircond_valve_switch_left", untouched},
                      {"aircond_valve_switch_right", untouched},
                      {"synchronizer_switch", untouched},
                      {"ralt_switch_on", untouched},
                      {"ap_ready_switch", untouched},
                      {"red_pump_switch", untouched}});
  expect_settings(c, {{"fail_sel_engine_1_fail", 0},
                      {"fail_sel_engine_2_fail", 0},
                      {"fail_sel_engine_1_fire", 0},
                      {"engine_1_fire_state", 0},
                      {"fail_sel_gen_1_fail", 0},
                      {"fail_sel_gen_2_fail", 0},
                      {"fail_sel_green_circuit_fail", 0},
                      {"fail_sel_cold_start", 0},
                      {"fail_sel_engines_autostart", 0},
                      {"fail_sel_random", 2},
                      {"fail_sel_easy_start", 1}});
  EXPECT_EQ(c.keys(key_engine_2_starter, 0), 1);
  EXPECT_EQ(c.keys(key_engine_1_starter), 0);
}

// The engine sequence of the easy start, by the engines' speeds: engine 2 first on ground
// power, its HP cock opened from 20 %; engine 1 once engine 2 turns above 15 %; both at 20 %:
// the network on its generators and the aircraft ready to fly.
TEST(EasyStart, EngineSequence) {
  struct Step {
    double n1, n1_thrust, n2, n2_thrust;
    bool ground_power;
    int starter_1, starter_2;
    int hp_cock_1, hp_cock_2;
    bool finished;
  };
  const Step steps[] = {
      {0, 0, 0, 0, true, 0, 1, 0, 0, false},
      {0, 0, 0, 0, false, 0, 0, 0, 0, false},  // no ground power: no starter
      {0, 0, 19.9, 10, true, 0, 1, 0, 0, false},
      {0, 0, 20, 15, true, 0, 1, 0, 1, false},
      {0, 0, 25, 15.1, true, 1, 1, 0, 1, false},
      {0, 0, 25.1, 30, true, 1, 0, 0, 0, false},  // engine 2 past 25 %: left alone
      {20, 19.9, 40, 40, true, 1, 0, 1, 0, false},
      {25.1, 20, 40, 19.9, true, 0, 0, 0, 0, false},
      {30, 20, 40, 20, true, 0, 0, 0, 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "engine 1 " << s.n1 << " / " << s.n1_thrust << ", engine 2 " << s.n2 << " / "
                                      << s.n2_thrust << (s.ground_power ? ", ground power" : ""));
    Cockpit c;
    scramble_switches(c);
    c.set("hp_cock_open_1", 0);
    c.set("hp_cock_open_2", 0);
    c.set("ground_power_connected", s.ground_power ? 1 : 0);
    c.token(engine_1_speed, s.n1);
    c.token(engine_1_thrust_speed, s.n1_thrust);
    c.token(engine_2_speed, s.n2);
    c.token(engine_2_thrust_speed, s.n2_thrust);
    c.set("fail_sel_easy_start", 1);
    c.frames(1);
    EXPECT_EQ(c.keys(key_engine_1_starter, 0), s.starter_1);
    EXPECT_EQ(c.keys(key_engine_2_starter, 0), s.starter_2);
    EXPECT_EQ(c.get("hp_cock_open_1"), s.hp_cock_1);
    EXPECT_EQ(c.get("hp_cock_open_2"), s.hp_cock_2);
    EXPECT_EQ(c.get("fail_sel_easy_start"), s.finished ? 0 : 1);
    if (s.finished) {
      expect_settings(c, {{"elec_master_selector", 2},
                          {"aircond_valve_switch_left", 1},
                          {"aircond_valve_switch_right", 1},
                          {"synchronizer_switch", 1},
                          {"ralt_switch_on", 1},
                          {"ap_ready_switch", 1}});
    } else {
      expect_settings(c, {{"elec_master_selector", 1}, {"ralt_switch_on", untouched}});
    }
  }
}

// The aircraft is closed up: the main exit only while it reads fully open (the event toggles
// it), the forward door command only while the door reads open, the stairs always.
TEST(EasyStart, ClosesTheAircraft) {
  const struct {
    double exit;
    double door;
    int exit_events;
    int door_command;
  } cases[] = {{1.0, 0.3, 1, 0}, {0.5, 0.0, 0, 1}, {0.0, 1.0, 0, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(::testing::Message() << "exit " << t.exit << ", door " << t.door);
    Cockpit c;
    c.token(main_exit, t.exit);
    c.set("forward_door_open_value", t.door);
    c.set("forward_door_command", 1);
    c.set("stairs_request", 1);
    c.set("fail_sel_easy_start", 1);
    c.frames(1);
    EXPECT_EQ(c.keys(0x10355, 0), t.exit_events);
    EXPECT_EQ(c.keys(0x10002, 0), t.exit_events);
    if (t.exit_events == 1) {
      const auto& k = c.host().key_events();
      size_t select = k.size(), toggle = k.size();
      for (size_t i = 0; i < k.size(); ++i) {
        if (k[i].id == 0x10355) select = i;
        if (k[i].id == 0x10002) toggle = i;
      }
      EXPECT_LT(select, toggle) << "the exit is selected, then toggled";
    }
    EXPECT_EQ(c.get("forward_door_command"), t.door_command);
    EXPECT_EQ(c.get("stairs_request"), 0);
  }
}

// The cold start, in one frame, on the ground or not, and then over.
TEST(ColdStart, ColdAndDarkThenOver) {
  Cockpit c;
  scramble_switches(c);
  c.token(height, 3000.0);
  c.set("fail_sel_cold_start", 1);
  c.frames(1);
  expect_settings(c, cold_and_dark);
  expect_settings(c, {{"ralt_switch_on", 0},
                      {"fail_sel_cold_start", 0},
                      {"ground_power_requested", untouched},
                      {"nav_lights_switch", untouched},
                      {"beacon_lights_switch", untouched},
                      {"ap_ready_switch", untouched}});
  EXPECT_EQ(c.keys(key_cold_configuration), 0) << "the host's cold configuration is the start-up's";
  // Over: the crew's switches stay where they put them.
  c.set("elec_master_selector", 2);
  c.frames(2);
  EXPECT_EQ(c.get("elec_master_selector"), 2);
}

// The automatic modes stay active and hold their systems every frame.
TEST(AutomaticModes, EnginesAutostartHoldsTheStartAndClearsTheFailures) {
  Cockpit c;
  scramble_switches(c);
  c.set("ground_power_connected", 1);
  c.set("fail_sel_engines_autostart", 1);
  c.frames(1);
  expect_settings(c, electrical_on_ground_power);
  expect_settings(c, feed_and_hydraulics);
  for (const char* f : {"individual_vent_switch", "nav_lights_switch", "beacon_lights_switch",
                        "passenger_sign_switch_1", "pitot_heat_switch_1", "ralt_switch_on", "ap_ready_switch"})
    EXPECT_EQ(c.get(f), untouched) << f;
  EXPECT_EQ(c.keys(key_engine_2_starter, 0), 1);
  for (const char* item :
       {"fail_sel_engine_1_fail", "fail_sel_engine_2_fail", "fail_sel_engine_1_fire", "fail_sel_gen_1_fail",
        "fail_sel_gen_2_fail", "fail_sel_green_circuit_fail", "fail_sel_easy_start", "fail_sel_cold_start"}) {
    c.set(item, 2);
    c.frames(1);
    EXPECT_EQ(c.get(item), 0) << item;
  }
  c.set("engine_1_fire_state", 1);
  c.set("elec_master_selector", 0);
  c.token(engine_1_thrust_speed, 50);
  c.token(engine_2_thrust_speed, 50);
  c.token(engine_1_speed, 50);
  c.token(engine_2_speed, 50);
  c.frames(1);
  expect_settings(c, {{"elec_master_selector", 2},
                      {"aircond_valve_switch_left", 1},
                      {"aircond_valve_switch_right", 1},
                      {"synchronizer_switch", 1},
                      {"ralt_switch_on", untouched},
                      {"ap_ready_switch", untouched},
                      {"engine_1_fire_state", 1},
                      {"fail_sel_engines_autostart", 1}});
}

TEST(AutomaticModes, ElecAutoAndHydraulicAuto) {
  Cockpit c;
  scramble_switches(c);
  c.set("fail_sel_gen_1_fail", 1);
  c.set("fail_sel_gen_2_fail", 2);
  c.set("fail_sel_cold_start", 2);
  c.set("fail_sel_elec_auto", 1);
  c.set("fail_sel_hyd_air_auto", 1);
  c.frames(1);
  expect_settings(c, electrical_on_ground_power);
  expect_settings(c, {{"fail_sel_gen_1_fail", 0},
                      {"fail_sel_gen_2_fail", 0},
                      {"fail_sel_cold_start", 0},
                      {"fail_sel_elec_auto", 1},
                      {"fail_sel_hyd_air_auto", 1},
                      {"yellow_selector", untouched},
                      {"red_pump_switch", untouched},
                      {"pump_left_a_switch", untouched}});
  // A green circuit line, selected or active, brings in the yellow selector and the red pump;
  // an active one takes the hydraulic mode off in the same frame.
  c.set("fail_sel_green_circuit_fail", 2);
  c.frames(1);
  expect_settings(c, {{"yellow_selector", 2}, {"red_pump_switch", 1}, {"fail_sel_hyd_air_auto", 1}});
  c.set("fail_sel_green_circuit_fail", 1);
  c.frames(1);
  EXPECT_EQ(c.get("fail_sel_hyd_air_auto"), 0);
  // An active generator failure takes a selected electrical mode off; an active one clears the
  // generator lines first.
  c.set("fail_sel_gen_1_fail", 1);
  c.set("fail_sel_elec_auto", 2);
  c.frames(1);
  EXPECT_EQ(c.get("fail_sel_elec_auto"), 0);
  EXPECT_EQ(c.get("fail_sel_gen_1_fail"), 1);
}

// ---------------------------------------------------------------------------------------------
// Typical events and cancel all.

TEST(TypicalEvents, FireOnTheTakeOffRunGeneratorOnTheApproachLeakAlways) {
  Cockpit c;
  c.set("fail_sel_random", 1);
  c.set("fail_sel_elec_auto", 1);
  c.set("fail_sel_hyd_air_auto", 1);
  c.select_and_validate(area(610, 706));
  c.frames(2);
  EXPECT_EQ(c.get("fail_sel_random"), 0);
  EXPECT_EQ(c.get("fail_sel_elec_auto"), 0);
  EXPECT_EQ(c.get("fail_sel_hyd_air_auto"), 0);
  c.token(airspeed_token, 130.0);
  c.frames(2);
  EXPECT_EQ(c.get("fail_sel_engine_1_fire"), 0);
  c.token(airspeed_token, 130.5);
  c.frames(1);
  EXPECT_EQ(c.get("fail_sel_engine_1_fire"), 1);
  EXPECT_EQ(c.get("fail_events_2_latch"), 1);
  c.frames(1);
  EXPECT_EQ(c.get("engine_1_fire_state"), 1) << "due at once with its minutes and knots at 0";
  EXPECT_EQ(c.get("fail_valid_pending"), 0) << "a line the panel starts itself asks for no VALID";
  EXPECT_FALSE(c.shown("failures_vx", 1));
  EXPECT_TRUE(c.shown("failures_vx", 21));
  // The first time only: put off, it stays off.
  c.click("failures_vx", area(830, 230));
  c.frames(3);
  EXPECT_EQ(c.get("fail_sel_engine_1_fire"), 0);
  // Flaps out: the right generator.
  EXPECT_EQ(c.get("gen2_overheat_fault"), 0);
  c.token(flap_angle, 15.5);
  c.frames(1);
  EXPECT_EQ(c.get("gen2_overheat_fault"), 1);
  c.token(flap_angle, 15.0);
  c.frames(1);
  EXPECT_EQ(c.get("gen2_overheat_fault"), 0) << "no generator line holds it";
  // Events 1: the green leak.
  EXPECT_EQ(c.get("hyd_green_leak"), 0);
  c.set("fail_sel_typical_events_1", 1);
  c.frames(1);
  EXPECT_EQ(c.get("hyd_green_leak"), 1);
}

TEST(CancelAll, ClearsEveryFailureAndItself) {
  Cockpit c;
  for (const char* item :
       {"fail_sel_engine_1_fail", "fail_sel_engine_2_fail", "fail_sel_engine_1_fire", "fail_sel_gen_1_fail",
        "fail_sel_gen_2_fail", "fail_sel_green_circuit_fail", "fail_sel_typical_events_1", "fail_sel_typical_events_2"})
    c.set(item, 1);
  c.set("engine_1_fire_state", 3);
  c.set("fail_events_2_latch", 1);
  c.set("hyd_green_pump1_failed", 1);
  c.set("fail_sel_cancel_all", 1);
  c.token(engine_1_failed, 1.0);
  c.token(engine_2_failed, 1.0);
  c.frames(1);
  for (const char* f :
       {"fail_sel_engine_1_fail", "fail_sel_engine_2_fail", "fail_sel_engine_1_fire", "engine_1_fire_state",
        "fail_sel_gen_1_fail", "fail_sel_gen_2_fail", "fail_sel_green_circuit_fail", "fail_sel_typical_events_1",
        "fail_sel_typical_events_2", "hyd_green_leak", "fail_events_2_latch", "fail_sel_cancel_all"})
    EXPECT_EQ(c.get(f), 0) << f;
  EXPECT_EQ(c.get("hyd_green_pump1_failed"), 1) << "a random pump failure is not among them";
  c.frames(1);
  EXPECT_EQ(c.get("gen1_overheat_fault"), 0);
  EXPECT_EQ(c.get("hyd_green_low_level_failure"), 0);
}

// A generator overheat the crew has acknowledged (breaker at "COUPE": 2) stays acknowledged
// while the failure goes on; put off, it is gone.
TEST(GeneratorFailure, AcknowledgedOverheatStaysAcknowledged) {
  Cockpit c;
  c.set("fail_sel_gen_1_fail", 1);
  c.set("fail_sel_random", 1);
  c.set("fail_random_choice", 6);  // the right generator, by the random failures
  c.set("fail_random_next_s", 1000000);
  c.frames(1);
  EXPECT_EQ(c.get("gen1_overheat_fault"), 1);
  EXPECT_EQ(c.get("gen2_overheat_fault"), 1);
  c.set("gen1_overheat_fault", 2);
  c.set("gen2_overheat_fault", 2);
  c.frames(3);
  EXPECT_EQ(c.get("gen1_overheat_fault"), 2);
  EXPECT_EQ(c.get("gen2_overheat_fault"), 2);
  c.set("fail_sel_gen_1_fail", 0);
  c.set("fail_sel_random", 0);
  c.frames(1);
  EXPECT_EQ(c.get("gen1_overheat_fault"), 0);
  EXPECT_EQ(c.get("gen2_overheat_fault"), 0);
}

// ---------------------------------------------------------------------------------------------
// Random failures.

// What each of the nine draws does, applied every frame while random failures are active.
TEST(RandomFailures, EachDrawApplied) {
  struct DrawCase {
    int choice;
    std::function<bool(const Cockpit&)> applied;
  };
  const DrawCase cases[] = {
      {1,
       [](const Cockpit& c) { return c.keys(key_engine_1_failure, 1) == 1 && c.get("fail_sel_engine_1_fail") == 1; }},
      {2, [](const Cockpit& c) { return c.get("engine_1_fire_state") == 1; }},
      {3, [](const Cockpit& c) { return c.keys(key_engine_2_failure, 1) == 1; }},
      {4, [](const Cockpit& c) { return c.get("engine_1_fire_state") == 1; }},
      {5, [](const Cockpit& c) { return c.get("gen1_overheat_fault") == 1; }},
      {6, [](const Cockpit& c) { return c.get("gen2_overheat_fault") == 1; }},
      {7,
       [](const Cockpit& c) { return c.get("hyd_green_pump1_failed") == 1 && c.get("hyd_green_pump2_failed") == 1; }},
      {8,
       [](const Cockpit& c) { return c.get("hyd_green_pump1_failed") == 1 && c.get("hyd_green_pump2_failed") == 1; }},
      {9,
       [](const Cockpit& c) { return c.get("hyd_green_pump1_failed") == 1 && c.get("hyd_green_pump2_failed") == 1; }},
  };
  for (const DrawCase& d : cases) {
    SCOPED_TRACE(d.choice);
    Cockpit c;
    c.set("fail_random_choice", d.choice);
    c.set("fail_random_next_s", 1000000);
    c.set("fail_sel_elec_auto", 1);
    c.set("fail_sel_hyd_air_auto", 1);
    c.frames(1);
    EXPECT_FALSE(d.applied(c)) << "not while random failures are off";
    c.set("fail_sel_random", 1);
    c.set("fail_random_next_s", 1000000);
    c.frames(1);
    EXPECT_TRUE(d.applied(c));
    EXPECT_EQ(c.get("fail_sel_elec_auto"), 0);
    EXPECT_EQ(c.get("fail_sel_hyd_air_auto"), 0);
    EXPECT_EQ(c.get("fail_random_choice"), d.choice);
  }
}

// A random failure drawn every 1080 s: which one, and when, as a function of the seed alone.
struct Draw {
  int choice;
  uint64_t frame;
};

std::vector<Draw> draws(uint32_t seed, int count) {
  Cockpit c;
  c.set("failures_random_seed", seed);
  c.set("fail_sel_random", 1);
  std::vector<Draw> out;
  for (int k = 1; k <= count; ++k) {
    c.token(time_token, 1080.0 * k - 0.2);
    const double next = c.get("fail_random_next_s");
    while (c.get("fail_random_next_s") == next) c.frames(1);
    out.push_back({static_cast<int>(c.get("fail_random_choice")), c.host().frame()});
  }
  return out;
}

TEST(RandomFailures, TheSeedDecidesWhichFailureAndWhen) {
  const std::vector<Draw> first = draws(12345, 4);
  const std::vector<Draw> again = draws(12345, 4);
  const std::vector<Draw> other = draws(777, 4);
  ASSERT_EQ(first.size(), 4u);
  bool differs = false;
  for (size_t k = 0; k < first.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(first[k].choice, 1);
    EXPECT_LE(first[k].choice, 9);
    EXPECT_EQ(first[k].choice, again[k].choice);
    EXPECT_EQ(first[k].frame, again[k].frame);
    EXPECT_EQ(first[k].frame, other[k].frame) << "the times are the seed's no more than the clock's";
    differs = differs || first[k].choice != other[k].choice;
  }
  EXPECT_TRUE(differs) << "another seed, other failures";
  // Over a range of seeds the first draw takes every one of the nine failures.
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) seen.insert(draws(seed, 1)[0].choice);
  EXPECT_EQ(seen.size(), 9u);
}

// Switched on late, the panel draws once and schedules the next draw whole periods later, past
// now; off, it starts again from 1080 s. A time past the 32-bit range saturates the schedule.
TEST(RandomFailures, LateStartDrawsOnceAndScheduleSaturates) {
  Cockpit c;
  c.set("fail_sel_random", 1);
  c.frame_at(5000.0);
  EXPECT_EQ(c.get("fail_random_next_s"), 5400);
  const double seed = c.get("failures_random_seed");
  const double choice = c.get("fail_random_choice");
  EXPECT_NE(choice, 0);
  c.frame_at(5001.0);
  c.frame_at(5399.0);
  EXPECT_EQ(c.get("failures_random_seed"), seed) << "one draw only";
  c.frame_at(5400.2);
  EXPECT_EQ(c.get("fail_random_next_s"), 6480);
  EXPECT_NE(c.get("failures_random_seed"), seed);
  const double drawn = c.get("fail_random_choice");
  c.set("fail_sel_random", 0);
  c.frames(1);
  EXPECT_EQ(c.get("fail_random_next_s"), 1080);
  EXPECT_EQ(c.get("fail_random_choice"), drawn) << "kept for when it is switched on again";
  c.set("fail_sel_random", 1);
  c.frame_at(1e12);
  EXPECT_EQ(c.get("fail_random_next_s"), std::numeric_limits<uint32_t>::max());
  c.frame_at(std::nan(""));
  EXPECT_EQ(c.get("fail_random_next_s"), std::numeric_limits<uint32_t>::max());
}

// ---------------------------------------------------------------------------------------------
// The engine 1 failure and the fire lamp: the lamp undoes a host engine 1 failure that the
// panel's engine 1 line does not hold. The panel's failures hold it, so the two never fight.

TEST(EngineOneFailure, PanelAndFireLampAgree) {
  const struct {
    const char* how;
    std::function<void(Cockpit&)> fail;
  } cases[] = {
      {"timed failure", [](Cockpit& c) { c.select_and_validate(area(763, 202)); }},
      {"random failure",
       [](Cockpit& c) {
         c.select_and_validate(area(610, 734));
         c.set("fail_random_choice", 1);
         c.set("fail_random_next_s", 1000000);
       }},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.how);
    Cockpit c({"failures_vx", "warn_lhengfire_vx"});
    c.token(engine_1_failed, 0.0);
    t.fail(c);
    c.frames(1);
    EXPECT_EQ(c.keys(key_engine_1_failure, 1), 1);
    EXPECT_EQ(c.get("fail_sel_engine_1_fail"), 1);
    c.token(engine_1_failed, 1.0);  // the host has failed its engine
    c.frames(20);
    EXPECT_EQ(c.keys(key_engine_1_failure), 1) << "nothing undoes it, nothing sends it again";
    EXPECT_EQ(c.get("fail_valid_pending"), 0) << "VALID is for the crew's selections";
    EXPECT_FALSE(c.shown("failures_vx", 1));
    EXPECT_TRUE(c.shown("failures_vx", 22));
    // Cancelled: the lamp puts the host's engine back, and the panel leaves it running.
    c.click("failures_vx", area(677, 734));  // random failures OFF
    c.click("failures_vx", area(610, 783));  // cancel all ON
    c.frames(1);
    c.click("failures_vx", valid_button);
    c.frames(1);
    EXPECT_EQ(c.get("fail_sel_engine_1_fail"), 0);
    EXPECT_EQ(c.keys(key_engine_1_failure, 0), 1);
    c.token(engine_1_failed, 0.0);
    c.frames(10);
    EXPECT_EQ(c.keys(key_engine_1_failure), 2);
  }
}

// The timed failure and the random failure of engine 1 due in the same frame: one event, not
// two that would cancel out.
TEST(EngineOneFailure, OneEventAFrameWhateverAsksForIt) {
  Cockpit c;
  c.select_and_validate(area(763, 202));
  c.click("failures_vx", area(763, 284));
  c.frames(1);
  c.click("failures_vx", valid_button);
  c.set("fail_sel_random", 1);
  c.set("fail_random_choice", 1);
  c.set("fail_random_next_s", 1000000);
  c.clear();
  c.frames(1);
  EXPECT_EQ(c.keys(key_engine_1_failure), 1);
  c.set("fail_random_choice", 3);
  c.clear();
  c.frames(1);
  EXPECT_EQ(c.keys(key_engine_2_failure), 1);
}

// ---------------------------------------------------------------------------------------------
// The start-up configuration of toggle_pan_fail.

constexpr std::string_view startup_panel =
    "window main\n"
    "gauge toggle_pan_fail 0 0\n"
    "window 10170\n"
    "gauge failures_vx 0 0\n"
    "window 10520\n"
    "gauge panload 0 0\n";

const uint32_t startup_windows[] = {10040, 10050, 10060, 10070, 10080, 10090, 10100,
                                    10110, 10120, 10130, 10150, 10160, 10180};
const uint32_t closed_at_end[] = {10040, 10050, 10060, 10070, 10090, 10100, 10110, 10120,
                                  10130, 10140, 10150, 10160, 10170, 10180, 10520};

struct StartUp : Cockpit {
  StartUp() : Cockpit(tarnopel_test::parse_panel(startup_panel)) {}
  bool open(uint32_t ident) const { return host().window(ident)->open; }
  int step() const { return static_cast<int>(get("startup_sequence_step")); }
};

TEST(StartUp, WaitsWithEveryWindowOpenUntilTheChoice) {
  StartUp c;
  c.frames(5);
  EXPECT_EQ(c.step(), 0);
  for (uint32_t w : startup_windows) {
    EXPECT_TRUE(c.open(w)) << w;
    EXPECT_EQ(c.keys(key_open, static_cast<int32_t>(w)), 5) << w;
  }
  EXPECT_TRUE(c.open(10520));
  EXPECT_FALSE(c.open(10170));
  EXPECT_FALSE(c.open(10140));
  EXPECT_EQ(c.keys(key_open), 5 * 14);
  EXPECT_EQ(c.keys(), 5 * 14);
}

// On the ground, "COLD START": eight frames of the cold switch positions, each telling the host,
// then every window closed but the electrical panel.
TEST(StartUp, ColdOnTheGround) {
  StartUp c;
  c.token(height, 100.0);
  c.frames(2);
  c.click("panload", {100, 100});
  ASSERT_EQ(c.get("start_config_choice"), 1);
  scramble_switches(c);
  c.clear();
  c.frames(1);
  EXPECT_EQ(c.step(), 2);
  expect_settings(c, cold_and_dark);
  EXPECT_EQ(c.keys(key_cold_configuration, 125), 1);
  EXPECT_EQ(c.keys(key_open), 13) << "the last of the waiting frame's openings";
  c.set("elec_master_selector", 2);  // the crew cannot change it while the configuration runs
  c.frames(7);
  EXPECT_EQ(c.step(), 9);
  EXPECT_EQ(c.get("elec_master_selector"), 0);
  EXPECT_EQ(c.keys(key_cold_configuration, 125), 8);
  EXPECT_EQ(c.keys(key_open), 13);
  EXPECT_EQ(c.keys(key_close), 0);
  c.frames(1);
  EXPECT_EQ(c.step(), 11);
  for (uint32_t w : closed_at_end) EXPECT_EQ(c.keys(key_close, static_cast<int32_t>(w)), 1) << w;
  EXPECT_EQ(c.keys(key_close), 15);
  c.frames(1);
  for (uint32_t w : closed_at_end) EXPECT_FALSE(c.open(w)) << w;
  EXPECT_TRUE(c.open(10080));
  EXPECT_EQ(c.get("fail_sel_easy_start"), 0);
  EXPECT_EQ(c.get("nav_lights_switch"), untouched);
  // Done for good: nothing more, whatever the crew does.
  c.set("elec_master_selector", 2);
  c.clear();
  c.frames(10);
  EXPECT_EQ(c.keys(), 0);
  EXPECT_EQ(c.get("elec_master_selector"), 2);
  EXPECT_EQ(c.step(), 11);
}

// "EASY START", or any choice in the air: the windows and the failures panel kept open while the
// easy start is started, the cabin's air running at once in the air, the electrical panel put
// away on the last frame, then the rest.
TEST(StartUp, EasyStartOrAirborne) {
  const struct {
    const char* how;
    PIXPOINT choice;
    double height;
  } cases[] = {{"easy start on the ground", {400, 100}, 0.0},
               {"cold start in the air", {100, 100}, 100.5},
               {"easy start in the air", {400, 100}, 3000.0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.how);
    StartUp c;
    const bool airborne = t.height > 100.0;
    c.token(height, t.height);
    c.set("cabin_altitude_ft", 8000.0);
    c.frames(2);
    c.click("panload", t.choice);
    scramble_switches(c);
    c.clear();
    c.frames(1);
    EXPECT_EQ(c.step(), 2);
    EXPECT_EQ(c.get("fail_sel_easy_start"), 1);
    EXPECT_EQ(c.get("nav_lights_switch"), 1);
    EXPECT_EQ(c.get("beacon_lights_switch"), 1);
    EXPECT_EQ(c.keys(key_open, 10170), 1);
    // Opened by the frame that saw the choice, and again by the configuration.
    for (uint32_t w : startup_windows) EXPECT_EQ(c.keys(key_open, static_cast<int32_t>(w)), 2) << w;
    EXPECT_EQ(c.keys(key_cold_configuration), 0);
    EXPECT_EQ(c.get("left_aircond_valve_pos"), airborne ? 255 : 0);
    EXPECT_EQ(c.get("right_aircond_valve_pos"), airborne ? 255 : 0);
    EXPECT_EQ(c.get("left_main_air_valve_pos"), airborne ? 100 : 0);
    EXPECT_EQ(c.get("right_main_air_valve_pos"), airborne ? 100 : 0);
    EXPECT_EQ(c.get("engine_1_bleed_available"), airborne ? 1 : 0);
    EXPECT_EQ(c.get("engine_2_bleed_available"), airborne ? 1 : 0);
    EXPECT_EQ(c.get("cabin_altitude_ft"), airborne ? 0.0 : 8000.0);
    EXPECT_EQ(c.get("hp_cock_open_1"), untouched) << "no cold positions";
    // The failures panel runs from the next frame: the easy start's running positions.
    c.frames(1);
    EXPECT_TRUE(c.open(10170));
    EXPECT_EQ(c.get("elec_master_selector"), 1);
    EXPECT_EQ(c.get("pitot_heat_switch_1"), 1);
    c.frames(6);
    EXPECT_EQ(c.step(), 9);
    EXPECT_EQ(c.keys(key_open, 10170), 7);
    EXPECT_EQ(c.keys(key_close, 10080), 1);
    c.frames(1);
    EXPECT_EQ(c.step(), 11);
    EXPECT_EQ(c.keys(key_close, 10080), 1);
    c.frames(1);
    for (uint32_t w : closed_at_end) EXPECT_FALSE(c.open(w)) << w;
    EXPECT_FALSE(c.open(10080));
  }
}

// Clicked, the icon toggles the failures panel by the window key event, with no sound; it is
// drawn only while the crew wants the panel toggles.
TEST(StartUp, IconTogglesTheFailuresPanel) {
  StartUp c;
  c.set("startup_sequence_step", 11);
  c.frames(1);
  const auto& icon = c.element("toggle_pan_fail", 0);
  EXPECT_EQ(icon.element->resource_id, 27008u);
  EXPECT_EQ(icon.element->image_flags, 0x40004003u);
  EXPECT_FALSE(c.shown("toggle_pan_fail", 0));
  c.set("panel_toggle_icons_shown", 1);
  c.frames(1);
  EXPECT_TRUE(c.shown("toggle_pan_fail", 0));
  EXPECT_TRUE(c.click("toggle_pan_fail", {69, 55}));
  EXPECT_FALSE(c.click("toggle_pan_fail", {70, 10}));
  EXPECT_FALSE(c.click("toggle_pan_fail", {10, 56}));
  EXPECT_EQ(c.keys(0x103ca, 10170), 1);
  EXPECT_EQ(c.keys(), 1);
  c.frames(1);
  EXPECT_TRUE(c.open(10170));
}

}  // namespace
