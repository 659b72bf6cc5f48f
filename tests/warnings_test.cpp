// The warning light panel through a fresh copy of tarnopel.gau with the host's aircraft model
// off: the thirteen lamps as data, each lamp's condition and bus as a table, the master gong
// (priority order, one warning at a time, what gives the gong back), the servo, hydraulic level,
// fuel temperature, generators and cabin altitude lamps' own rules, the stall horn, the
// overspeed warning and the fire bell. The sequences with the other systems' requests are in
// tests/scenarios/warn_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

constexpr uint32_t stall_warning = 0x43;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t mach = 0x40;
constexpr uint32_t oil_pressure_1 = 0x232;
constexpr uint32_t oil_pressure_2 = 0x23c;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The oil pressure token at which the sender reads exactly 3000, and the value just below.
const double oil_limit = 3000.0 / 1.1;
const double just_below_oil_limit = std::nextafter(3000.0 / 1.1, 0.0);

// The gauges given on the main window, in that order; the start panel toggle, which loads the
// sounds, on a window that stays closed. Placed after the lamps, the marker lamps (omi_vx), whose
// frame rings the gong, see the lamps' requests of the same frame.
host::PanelConfig warning_panel(const std::vector<std::string_view>& gauges) {
  std::string text = "window 10040 \"Sounds\"\ngauge toggle_pan_start 0 0\nwindow main\n";
  for (std::string_view g : gauges) text += "gauge " + std::string(g) + " 0 0\n";
  return tarnopel_test::parse_panel(text);
}

struct Cockpit : tarnopel_test::Cockpit {
  explicit Cockpit(const std::vector<std::string_view>& gauges) : tarnopel_test::Cockpit(warning_panel(gauges)) {
    // Load-time defaults of other systems that would light lamps: fuel pressure is normal.
    set("fuel_press_left", 250);
    set("fuel_press_right", 250);
    token(oil_pressure_1, 4000);
    token(oil_pressure_2, 4000);
  }

  uint32_t plays(std::string_view sound) const { return host().sound(sound).buffer.plays; }
  bool looping(std::string_view sound) const { return host().sound(sound).looping(); }
  bool playing(std::string_view sound) const { return host().sound(sound).playing(); }
  bool lit(std::string_view gauge) const { return shown(gauge, 0); }
  int owner() const { return static_cast<int>(get("gong_owner")); }
};

// One input a case sets: a state variable or, with `field` null, a host token.
struct Set {
  const char* field;
  uint32_t token;
  double value;
};
Set st(const char* field, double value) { return Set{field, 0, value}; }
Set tk(uint32_t token, double value) { return Set{nullptr, token, value}; }
using Inputs = std::vector<Set>;

void apply(Cockpit& c, const Inputs& inputs) {
  for (const Set& s : inputs) {
    if (s.field != nullptr)
      c.set(s.field, s.value);
    else
      c.token(s.token, s.value);
  }
}

std::string describe(const Inputs& inputs) {
  std::string out;
  for (const Set& s : inputs) {
    out += (s.field != nullptr ? std::string(s.field) : "token " + std::to_string(s.token)) + "=" +
           std::to_string(s.value) + " ";
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The lamps as data: one static image at (0,0), hidden at load, no mouse area.

TEST(WarningLamps, OneDarkImageEachWithoutAMouseArea) {
  struct Lamp {
    const char* gauge;
    uint32_t bitmap;
    uint32_t flags;
    uint32_t width;
  };
  const Lamp lamps[] = {
      {"warn_stall_vx", 25648, 0x40000007, 76},       {"warn_vno_vx", 25664, 0x40000007, 78},
      {"warn_servo_vx", 25632, 0x40000007, 81},       {"warn_hydlvl_vx", 25440, 0x40000007, 80},
      {"warn_lhoilpress_vx", 25472, 0x40000007, 75},  {"warn_rhoilpress_vx", 25600, 0x40000007, 73},
      {"warn_lhfuelpress_vx", 25392, 0x40000007, 76}, {"warn_rhfuelpress_vx", 25408, 0x40000007, 73},
      {"warn_lhfueltemp_vx", 25424, 0x40000007, 78},  {"warn_ice_vx", 25456, 0x40000007, 73},
      {"warn_cabinexcalt_vx", 25216, 0x40000003, 73}, {"warn_elec_vx", 25344, 0x40000003, 73},
      {"warn_redbrake_vx", 25616, 0x40000007, 73},
  };
  std::vector<std::string_view> gauges;
  for (const Lamp& l : lamps) gauges.push_back(l.gauge);
  Cockpit c{gauges};
  for (const Lamp& l : lamps) {
    SCOPED_TRACE(l.gauge);
    const GAUGEHDR& h = c.host().gauge(c.index(l.gauge));
    EXPECT_EQ(std::string(h.gauge_name), std::string("quarnelo ") + l.gauge);
    EXPECT_EQ(h.size_mm.x, static_cast<int32_t>(l.width));
    const ELEMENT_HEADER* e = c.element(l.gauge, 0).element;
    EXPECT_EQ(e->resource_id, l.bitmap);
    EXPECT_EQ(e->image_flags, l.flags);
    EXPECT_EQ(e->position.x, 0);
    EXPECT_EQ(e->position.y, 0);
    EXPECT_EQ(e->next_element, nullptr) << "one element";
    EXPECT_FALSE(c.click(l.gauge, 5, 5));
  }
}

// ---------------------------------------------------------------------------------------------
// Each lamp's condition and bus. A row: the inputs that light the lamp (its bus aside), then
// changes over those inputs that leave it dark (its threshold, its other conditions) and changes
// that keep it lit (just past the threshold, the other way in). A lamp that asks for the gong
// marks its warning new exactly while lit; the dispatcher is not placed here.

struct LampRow {
  const char* gauge;
  const char* bus;
  const char* gong_state;  // null: the lamp asks for no gong here
  Inputs lights;
  std::vector<Inputs> dark;
  std::vector<Inputs> lit;
};

TEST(WarningLamps, EachLightsFromItsConditionOnItsBus) {
  const LampRow rows[] = {
      {"warn_stall_vx",
       "bus_pp31_powered",
       nullptr,
       {tk(stall_warning, 1.0)},
       {{tk(stall_warning, 0.0)}, {tk(stall_warning, 0.999)}, {tk(stall_warning, 2.0)}},
       {}},
      {"warn_vno_vx",
       "bus_pp11_powered",
       nullptr,
       {tk(airspeed, 300.0)},
       {{tk(airspeed, 299.99)}, {tk(airspeed, 0.0), tk(mach, 15599.9)}, {tk(airspeed, nan)}},
       {{tk(airspeed, 450.0)}, {tk(airspeed, 0.0), tk(mach, 15600.0)}, {tk(airspeed, inf)}}},
      {"warn_servo_vx",
       "bus_bat_bord_powered",
       "warn_state_servo",
       {st("green_low_pressure_warning", 1)},
       {{st("green_low_pressure_warning", 0)}},
       {{st("green_low_pressure_warning", 0), st("blue_low_pressure_warning", 1)}, {st("yellow_pump1_press", 1900)}}},
      {"warn_hydlvl_vx",
       "bus_bat_bord_powered",
       "warn_state_hyd_level",
       {st("hyd_low_level_green", 1)},
       {{st("hyd_low_level_green", 0)}, {st("hyd_level_alarm_ack_green", 2)}},
       {{st("hyd_low_level_green", 0), st("hyd_low_level_blue", 1)}}},
      {"warn_lhoilpress_vx",
       "bus_bat_bord_powered",
       "warn_state_oil_press_left",
       {tk(oil_pressure_1, 0.0)},
       {{tk(oil_pressure_1, oil_limit)},
        {st("hp_cock_open_1", 0)},
        {tk(oil_pressure_2, 0.0), tk(oil_pressure_1, 4000)}},
       {{tk(oil_pressure_1, just_below_oil_limit)}, {tk(oil_pressure_1, -50.0)}}},
      {"warn_rhoilpress_vx",
       "bus_bat_bord_powered",
       "warn_state_oil_press_right",
       {tk(oil_pressure_2, 0.0)},
       {{tk(oil_pressure_2, oil_limit)},
        {st("hp_cock_open_2", 0)},
        {tk(oil_pressure_1, 0.0), tk(oil_pressure_2, 4000)}},
       {{tk(oil_pressure_2, just_below_oil_limit)}}},
      {"warn_lhfuelpress_vx",
       "bus_pp11_powered",
       "warn_state_fuel_press_left",
       {st("fuel_press_left", 49)},
       {{st("fuel_press_left", 50)},
        {st("hp_cock_open_1", 0)},
        {st("fuel_press_left", 250), st("fuel_press_right", 0)}},
       {{st("fuel_press_left", -20)}}},
      {"warn_rhfuelpress_vx",
       "bus_pp11_powered",
       "warn_state_fuel_press_right",
       {st("fuel_press_right", 49)},
       {{st("fuel_press_right", 50)},
        {st("hp_cock_open_2", 0)},
        {st("fuel_press_right", 250), st("fuel_press_left", 0)}},
       {{st("fuel_press_right", 0)}}},
      {"warn_lhfueltemp_vx",
       "bus_pp11_powered",
       "warn_state_fuel_temp_left",
       {st("bus_bat_bord_powered", 1), st("fuel_temp_left_c", 2.9)},
       {{st("fuel_temp_left_c", 3.0)}, {st("fuel_temp_left_c", 53.0)}},
       {{st("fuel_temp_left_c", 53.1)},
        {st("fuel_temp_left_c", -40.0)},
        {st("fuel_temp_left_c", 15.0), st("fuel_temp_cold_test_left", 1)},
        {st("fuel_temp_left_c", 15.0), st("fuel_temp_hot_test_left", 1)}}},
      {"warn_ice_vx", "bus_pp31_powered", "warn_state_ice", {st("icing_detected", 1)}, {{st("icing_detected", 0)}}, {}},
      {"warn_cabinexcalt_vx",
       "bus_pp11_powered",
       nullptr,
       {st("cabin_excess_altitude", 1)},
       {{st("cabin_excess_altitude", 0)}},
       {}},
      {"warn_elec_vx",
       "bus_bat_bord_powered",
       "warn_state_elec",
       {st("elec_fault_warning", 1)},
       {{st("elec_fault_warning", 0)}},
       {}},
      {"warn_redbrake_vx",
       "bus_bat_secu_powered",
       "warn_state_red_brake",
       {st("red_pump_switch", 1), st("stby_brake_pressure_left", 201)},
       {{st("stby_brake_pressure_left", 200)}, {st("red_pump_switch", 0)}},
       {{st("stby_brake_pressure_left", 0), st("stby_brake_pressure_right", 201)}, {st("red_pump_switch", 2)}}},
  };

  for (const LampRow& row : rows) {
    const auto check = [&](bool bus, const Inputs& change, bool lit) {
      SCOPED_TRACE(std::string(row.gauge) + (bus ? "" : ", bus off") + ", " + describe(change));
      Cockpit c{{row.gauge}};
      c.set(row.bus, bus ? 1 : 0);
      apply(c, row.lights);
      apply(c, change);
      c.frames(2);
      EXPECT_EQ(c.lit(row.gauge), lit);
      if (row.gong_state != nullptr) {
        EXPECT_EQ(c.get(row.gong_state), lit ? 1 : 0);
      }
    };
    check(true, {}, true);
    check(false, {}, false);
    for (const Inputs& change : row.dark) check(true, change, false);
    for (const Inputs& change : row.lit) check(true, change, true);
  }
}

// ---------------------------------------------------------------------------------------------
// The dispatcher alone (the marker lamps' frame), the test raising and releasing the warnings.

struct GongStep {
  int code;
  std::vector<const char*> rung;  // the states it marks rung
};

const std::vector<GongStep> dispatch_order = {
    {2, {"warn_state_servo"}},
    {3, {"warn_state_elec"}},
    {4, {"warn_state_fuel_temp_left", "warn_state_fuel_temp_right"}},
    {5, {"warn_state_oil_press_left"}},
    {6, {"warn_state_oil_press_right"}},
    {7, {"warn_state_red_brake"}},
    {8, {"warn_state_ice"}},
    {9, {"ap_gong_state"}},
    {10, {"warn_state_hyd_level"}},
    {11, {"warn_state_fuel_press_left"}},
    {12, {"warn_state_fuel_press_right"}},
    {13, {"warn_state_cabin_alt"}},
    {15, {"warn_state_aircond"}},
};

// Every warning new at once: each frame with the gong free rings one, highest first; while it
// holds the gong nothing else rings; the others wait, still new.
TEST(MasterGong, OneWarningAtATimeInPriorityOrder) {
  Cockpit c{{"omi_vx"}};
  c.set("bus_pp11_powered", 1);
  for (const GongStep& g : dispatch_order)
    for (const char* s : g.rung) c.set(s, 1);
  uint32_t strokes = 0;
  for (size_t i = 0; i < dispatch_order.size(); ++i) {
    const GongStep& g = dispatch_order[i];
    SCOPED_TRACE(testing::Message() << "code " << g.code);
    c.frames(1);
    ++strokes;
    EXPECT_EQ(c.owner(), g.code);
    EXPECT_EQ(c.plays("GONGMONO"), strokes);
    for (const char* s : g.rung) EXPECT_EQ(c.get(s), 2) << s;
    for (size_t j = i + 1; j < dispatch_order.size(); ++j)
      for (const char* s : dispatch_order[j].rung) EXPECT_EQ(c.get(s), 1) << s << " waits";
    c.frames(5);
    EXPECT_EQ(c.plays("GONGMONO"), strokes) << "the gong is held";
    EXPECT_EQ(c.owner(), g.code);
    // The warning's lamp would release it: clear, and the gong free.
    for (const char* s : g.rung) c.set(s, 0);
    c.set("gong_owner", 0);
  }
  c.frames(3);
  EXPECT_EQ(c.plays("GONGMONO"), strokes) << "nothing left to ring";
  EXPECT_EQ(c.owner(), 0);
}

TEST(MasterGong, EitherFuelTemperatureSideRingsForBoth) {
  for (const char* side : {"warn_state_fuel_temp_left", "warn_state_fuel_temp_right"}) {
    SCOPED_TRACE(side);
    Cockpit c{{"omi_vx"}};
    c.set("bus_pp11_powered", 1);
    c.set(side, 1);
    c.frames(1);
    EXPECT_EQ(c.owner(), 4);
    EXPECT_EQ(c.get(side), 2);
    EXPECT_EQ(c.plays("GONGMONO"), 1u);
    EXPECT_EQ(c.get("warn_state_fuel_temp_left") + c.get("warn_state_fuel_temp_right"), 2) << "the other stays clear";
  }
}

// A held gong, or no PP.11: nothing rings, nothing is marked rung.
TEST(MasterGong, RingsOnlyWithPp11AndTheGongFree) {
  struct Case {
    int pp11;
    int owner;
    bool rings;
  };
  const Case cases[] = {{1, 0, true}, {1, 5, false}, {1, 99, false}, {0, 0, false}, {2, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "PP.11 " << k.pp11 << ", owner " << k.owner);
    Cockpit c{{"omi_vx"}};
    c.set("bus_pp11_powered", k.pp11);
    c.set("gong_owner", k.owner);
    c.set("warn_state_red_brake", 1);
    c.frames(3);
    EXPECT_EQ(c.plays("GONGMONO"), k.rings ? 1u : 0u);
    EXPECT_EQ(c.get("warn_state_red_brake"), k.rings ? 2 : 1);
    EXPECT_EQ(c.owner(), k.rings ? 7 : k.owner);
  }
}

// ---------------------------------------------------------------------------------------------
// The gong with the lamps that ask for it and give it back.

// The left oil pressure (code 5) and the right fuel pressure (code 12) warn in the same frame:
// only the oil pressure rings; the fuel pressure waits until the oil pressure is back and rings
// in that frame.
TEST(MasterGong, TwoWarningsInOneFrameRingOneAfterTheOther) {
  Cockpit c{{"warn_lhoilpress_vx", "warn_rhfuelpress_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.frames(2);
  ASSERT_EQ(c.plays("GONGMONO"), 0u);
  c.token(oil_pressure_1, 1000);
  c.set("fuel_press_right", 20);
  c.frames(1);
  EXPECT_EQ(c.plays("GONGMONO"), 1u);
  EXPECT_EQ(c.owner(), 5);
  EXPECT_EQ(c.get("warn_state_oil_press_left"), 2);
  EXPECT_EQ(c.get("warn_state_fuel_press_right"), 1);
  c.frames(20);
  EXPECT_EQ(c.plays("GONGMONO"), 1u) << "the second warning waits";
  EXPECT_TRUE(c.lit("warn_rhfuelpress_vx"));

  c.token(oil_pressure_1, 4000);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_lhoilpress_vx"));
  EXPECT_EQ(c.get("warn_state_oil_press_left"), 0);
  EXPECT_EQ(c.plays("GONGMONO"), 2u);
  EXPECT_EQ(c.owner(), 12);
  EXPECT_EQ(c.get("warn_state_fuel_press_right"), 2);
}

// A warning that clears while it waits is rung all the same once the gong is free, and clears
// (giving the gong back) in the frame after.
TEST(MasterGong, AWarningThatClearedWhileWaitingIsRungLaterThenClears) {
  Cockpit c{{"warn_lhoilpress_vx", "warn_rhfuelpress_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.token(oil_pressure_1, 1000);
  c.frames(1);
  ASSERT_EQ(c.owner(), 5);
  c.set("fuel_press_right", 20);
  c.frames(1);
  c.set("fuel_press_right", 250);
  c.frames(3);
  EXPECT_FALSE(c.lit("warn_rhfuelpress_vx"));
  EXPECT_EQ(c.get("warn_state_fuel_press_right"), 1) << "still new";

  c.token(oil_pressure_1, 4000);
  c.frames(1);
  EXPECT_EQ(c.plays("GONGMONO"), 2u);
  EXPECT_EQ(c.owner(), 12);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_fuel_press_right"), 0);
  EXPECT_EQ(c.owner(), 0);
  c.frames(5);
  EXPECT_EQ(c.plays("GONGMONO"), 2u);
}

// What gives the gong back: the warning's own condition going (the crew's acknowledgement of
// the hydraulic level alarm counts), or the lamp's bus dying. The dispatcher never does. A
// warning that stands again asks again.
TEST(MasterGong, ReleasedWhenTheWarningGoesOrItsLampLosesItsBus) {
  Cockpit c{{"warn_hydlvl_vx", "warn_redbrake_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.set("bus_bat_secu_powered", 1);
  c.set("hyd_low_level_blue", 1);
  c.frames(1);
  ASSERT_EQ(c.owner(), 10);
  EXPECT_EQ(c.get("hyd_level_alarm_ack_blue"), 1);
  // The crew puts the blue alarm switch to "A": the alarm is acknowledged.
  c.set("hyd_level_alarm_ack_blue", 2);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_hydlvl_vx"));
  EXPECT_EQ(c.get("warn_state_hyd_level"), 0);
  EXPECT_EQ(c.owner(), 0);
  c.frames(10);
  EXPECT_EQ(c.plays("GONGMONO"), 1u) << "acknowledged, the low level rings no more";
  EXPECT_EQ(c.get("hyd_level_alarm_ack_blue"), 2);

  // The red brake rings; its bus dies: it counts as clear and the gong is free.
  c.set("red_pump_switch", 1);
  c.set("stby_brake_pressure_right", 900);
  c.frames(1);
  ASSERT_EQ(c.owner(), 7);
  c.set("bus_bat_secu_powered", 0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_redbrake_vx"));
  EXPECT_EQ(c.get("warn_state_red_brake"), 0);
  EXPECT_EQ(c.owner(), 0);
  c.set("bus_bat_secu_powered", 1);
  c.frames(1);
  EXPECT_EQ(c.plays("GONGMONO"), 3u) << "back with its bus, it rings again";
  EXPECT_EQ(c.owner(), 7);

  // The level back to normal clears the acknowledgement; a new low level rings again.
  c.set("hyd_low_level_blue", 0);
  c.frames(1);
  EXPECT_EQ(c.get("hyd_level_alarm_ack_blue"), 0);
  c.set("stby_brake_pressure_right", 0);
  c.frames(1);
  ASSERT_EQ(c.owner(), 0);
  c.set("hyd_low_level_blue", 1);
  c.frames(1);
  EXPECT_EQ(c.owner(), 10);
  EXPECT_EQ(c.plays("GONGMONO"), 4u);
}

// A hydraulic level alarm raised stays raised without the bus (only a normal level clears it):
// the lamp is dark and its warning clear meanwhile, and both come back with the bus.
TEST(HydraulicLevelLamp, AlarmOutlastsTheBusLampDoesNot) {
  Cockpit c{{"warn_hydlvl_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.set("hyd_low_level_green", 1);
  c.frames(1);
  ASSERT_EQ(c.owner(), 10);
  c.set("bus_bat_bord_powered", 0);
  c.frames(2);
  EXPECT_EQ(c.get("hyd_level_alarm_ack_green"), 1);
  EXPECT_FALSE(c.lit("warn_hydlvl_vx"));
  EXPECT_EQ(c.get("warn_state_hyd_level"), 0);
  EXPECT_EQ(c.owner(), 0);
  c.set("bus_bat_bord_powered", 1);
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_hydlvl_vx"));
  EXPECT_EQ(c.owner(), 10);
  // Without the bus a new low level raises nothing.
  Cockpit d{{"warn_hydlvl_vx"}};
  d.set("hyd_low_level_blue", 1);
  d.frames(2);
  EXPECT_EQ(d.get("hyd_level_alarm_ack_blue"), 0);
}

// The icing detector raises the icing warning on PP.11 whatever PP.31 does. With PP.31 down the
// lamp is dark, but the warning stands while icing is detected: rung once, not every other frame.
TEST(IcingLamp, TheWarningStandsWhileIcingIsDetectedEvenWithPp31Down) {
  Cockpit c{{"warn_ice_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("icing_detected", 1);
  for (int frame = 0; frame < 20; ++frame) {
    c.set("warn_state_ice", c.get("warn_state_ice") == 0 ? 1 : c.get("warn_state_ice"));  // the detector
    c.frames(1);
  }
  EXPECT_FALSE(c.lit("warn_ice_vx"));
  EXPECT_EQ(c.plays("GONGMONO"), 1u);
  EXPECT_EQ(c.owner(), 8);
  EXPECT_EQ(c.get("warn_state_ice"), 2);
  c.set("icing_detected", 0);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_ice"), 0);
  EXPECT_EQ(c.owner(), 0);
}

// ---------------------------------------------------------------------------------------------
// The servo lamp: a channel fault warns in its first frame; after that only while its yellow
// pump gives 1900 psi or less.

TEST(ServoLamp, ChannelFaultWarnsFirstThenOnlyWithoutYellowBackup) {
  struct Case {
    const char* fault;
    const char* backup;
    double backup_psi;
    bool lit_after;
  };
  const Case cases[] = {
      {"green_low_pressure_warning", "yellow_pump1_press", 1901, false},
      {"green_low_pressure_warning", "yellow_pump1_press", 1900, true},
      {"green_low_pressure_warning", "yellow_pump2_press", 3000, true},  // the other channel's pump
      {"blue_low_pressure_warning", "yellow_pump2_press", 1901, false},
      {"blue_low_pressure_warning", "yellow_pump2_press", 1900, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fault << ", " << k.backup << " " << k.backup_psi);
    Cockpit c{{"warn_servo_vx", "omi_vx"}};
    c.set("bus_pp11_powered", 1);
    c.set("bus_bat_bord_powered", 1);
    c.set(k.backup, k.backup_psi);
    c.set(k.fault, 1);
    c.frames(1);
    EXPECT_TRUE(c.lit("warn_servo_vx")) << "first frame";
    EXPECT_EQ(c.owner(), 2);
    c.frames(3);
    EXPECT_EQ(c.lit("warn_servo_vx"), k.lit_after);
    EXPECT_EQ(c.get("warn_state_servo"), k.lit_after ? 2 : 0);
    EXPECT_EQ(c.owner(), k.lit_after ? 2 : 0);
    EXPECT_EQ(c.plays("GONGMONO"), 1u);
    // The fault goes: the channel is clear and the gong free.
    c.set(k.fault, 0);
    c.frames(1);
    EXPECT_FALSE(c.lit("warn_servo_vx"));
    EXPECT_EQ(c.get("servo_channel_1_state") + c.get("servo_channel_2_state"), 0);
    EXPECT_EQ(c.owner(), 0);
  }
}

// Without the bus a standing fault keeps its channel as it is; the lamp goes dark with its bus
// and the warning stays (the channel still warns). A fault that arises without the bus waits.
TEST(ServoLamp, DarkWithoutItsBusChannelKeptAsItWas) {
  Cockpit c{{"warn_servo_vx"}};
  c.set("bus_bat_bord_powered", 1);
  c.set("green_low_pressure_warning", 1);
  c.frames(1);
  ASSERT_TRUE(c.lit("warn_servo_vx"));
  c.set("bus_bat_bord_powered", 0);
  c.set("blue_low_pressure_warning", 1);
  c.frames(3);
  EXPECT_FALSE(c.lit("warn_servo_vx"));
  EXPECT_EQ(c.get("servo_channel_1_state"), 1);
  EXPECT_EQ(c.get("servo_channel_2_state"), 0);
  EXPECT_EQ(c.get("warn_state_servo"), 1);
  c.set("bus_bat_bord_powered", 1);
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_servo_vx"));
  EXPECT_EQ(c.get("servo_channel_2_state"), 1);
}

// ---------------------------------------------------------------------------------------------
// The fuel temperature lamp: the left side lights it on the onboard-battery bus, both sides ask
// for the gong on PP.11, and the gong is given back as soon as neither side waits for it.

// The lamp needs the onboard-battery bus; the warning needs PP.11 alone.
TEST(FuelTemperatureLamp, LampOnTheOnboardBatteryBusWarningOnPp11) {
  Cockpit c{{"warn_lhfueltemp_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("fuel_temp_left_c", 60.0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_lhfueltemp_vx"));
  EXPECT_EQ(c.get("warn_state_fuel_temp_left"), 1);
  c.set("bus_bat_bord_powered", 1);
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_lhfueltemp_vx"));
}

TEST(FuelTemperatureLamp, RightSideRingsButLeavesTheLampDark) {
  Cockpit c{{"warn_lhfueltemp_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.set("fuel_temp_right_c", 53.5);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_lhfueltemp_vx"));
  EXPECT_EQ(c.plays("GONGMONO"), 1u);
  EXPECT_EQ(c.get("warn_state_fuel_temp_right"), 2);
  c.frames(1);
  EXPECT_EQ(c.owner(), 0) << "given back while the warning stands";
  EXPECT_EQ(c.get("warn_state_fuel_temp_right"), 2);
  // The left side warning as well rings again for the pair; then cooled, both clear.
  c.set("fuel_temp_left_c", 60.0);
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_lhfueltemp_vx"));
  EXPECT_EQ(c.plays("GONGMONO"), 2u);
  c.set("fuel_temp_left_c", 15.0);
  c.set("fuel_temp_right_c", 15.0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_lhfueltemp_vx"));
  EXPECT_EQ(c.get("warn_state_fuel_temp_left"), 0);
  EXPECT_EQ(c.get("warn_state_fuel_temp_right"), 0);
}

// The test buttons: the right cold test counts only in the last frame of its countdown (at 1);
// a left test lights the lamp even without PP.11, but asks for the gong only with it; a
// warning stays until the test is over.
TEST(FuelTemperatureLamp, TestButtons) {
  struct Case {
    const char* test;
    double value;
    bool pp11;
    bool lit;
    int left_state, right_state;
  };
  const Case cases[] = {
      {"fuel_temp_cold_test_left", 1, true, true, 1, 0},   {"fuel_temp_hot_test_left", 1, true, true, 1, 0},
      {"fuel_temp_cold_test_left", 1, false, true, 0, 0},  {"fuel_temp_hot_test_right", 1, true, false, 0, 1},
      {"fuel_temp_cold_test_right", 1, true, false, 0, 1}, {"fuel_temp_cold_test_right", 5, true, false, 0, 0},
      {"fuel_temp_cold_test_left", 2, true, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.test << " " << k.value << (k.pp11 ? "" : " without PP.11"));
    Cockpit c{{"warn_lhfueltemp_vx"}};
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.set("bus_bat_bord_powered", 1);
    c.set(k.test, k.value);
    c.frames(1);
    EXPECT_EQ(c.lit("warn_lhfueltemp_vx"), k.lit);
    EXPECT_EQ(c.get("warn_state_fuel_temp_left"), k.left_state);
    EXPECT_EQ(c.get("warn_state_fuel_temp_right"), k.right_state);
  }
  // A rung left warning is not cleared while a test flag stands, even without PP.11.
  Cockpit c{{"warn_lhfueltemp_vx"}};
  c.set("bus_bat_bord_powered", 1);
  c.set("warn_state_fuel_temp_left", 2);
  c.set("fuel_temp_hot_test_left", 1);
  c.frames(2);
  EXPECT_EQ(c.get("warn_state_fuel_temp_left"), 2);
  c.set("fuel_temp_hot_test_left", 0);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_fuel_temp_left"), 0);
}

// ---------------------------------------------------------------------------------------------
// The generators and cabin altitude lamps give their gong back whenever their cause is gone.

TEST(GeneratorsLamp, ClearsAndGivesTheGongBackOnlyWithTheFaultGone) {
  Cockpit c{{"warn_elec_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("bus_bat_bord_powered", 1);
  c.set("elec_fault_warning", 1);
  c.frames(1);
  ASSERT_EQ(c.owner(), 3);
  // Its bus lost: dark, but the fault stands and the warning with it.
  c.set("bus_bat_bord_powered", 0);
  c.frames(2);
  EXPECT_FALSE(c.lit("warn_elec_vx"));
  EXPECT_EQ(c.get("warn_state_elec"), 2);
  EXPECT_EQ(c.owner(), 3);
  c.set("elec_fault_warning", 0);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_elec"), 0);
  EXPECT_EQ(c.owner(), 0);
  // A fault gone while still waiting keeps its request; the gong it holds is given back anyway.
  c.set("gong_owner", 3);
  c.set("warn_state_elec", 1);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_elec"), 2) << "rung once the lamp had freed the gong";
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_elec"), 0);
  EXPECT_EQ(c.owner(), 0);
}

TEST(CabinAltitudeLamp, GivesTheGongBackOnceTheCabinIsDown) {
  Cockpit c{{"warn_cabinexcalt_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("cabin_excess_altitude", 1);
  c.set("warn_state_cabin_alt", 1);  // the pressure controller asks
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_cabinexcalt_vx"));
  EXPECT_EQ(c.owner(), 13);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 2);
  c.frames(3);
  EXPECT_EQ(c.owner(), 13);
  c.set("cabin_excess_altitude", 0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_cabinexcalt_vx"));
  EXPECT_EQ(c.owner(), 0);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 2) << "the controller clears its own request";
}

// ---------------------------------------------------------------------------------------------
// The stall horn: it sounds, looping, exactly while the stall lamp is lit; started once.

TEST(StallHorn, LoopsWhileTheLampIsLit) {
  Cockpit c{{"warn_stall_vx"}};
  c.set("bus_pp31_powered", 1);
  c.frames(2);
  EXPECT_FALSE(c.playing("KLAXONCONT"));
  c.token(stall_warning, 1.0);
  c.frames(1);
  EXPECT_TRUE(c.lit("warn_stall_vx"));
  EXPECT_TRUE(c.looping("KLAXONCONT"));
  c.frames(40);
  EXPECT_TRUE(c.looping("KLAXONCONT"));
  EXPECT_EQ(c.plays("KLAXONCONT"), 1u);
  c.token(stall_warning, 0.0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_stall_vx"));
  EXPECT_FALSE(c.playing("KLAXONCONT"));
  c.token(stall_warning, 1.0);
  c.frames(1);
  EXPECT_TRUE(c.looping("KLAXONCONT"));
  EXPECT_EQ(c.plays("KLAXONCONT"), 2u);
  c.set("bus_pp31_powered", 0);
  c.frames(1);
  EXPECT_FALSE(c.lit("warn_stall_vx"));
  EXPECT_FALSE(c.playing("KLAXONCONT")) << "dead with PP.31";
}

// ---------------------------------------------------------------------------------------------
// The overspeed warning follows the lamp's condition every frame, PP.11 included.

TEST(OverspeedWarning, FollowsTheLampConditionEveryFrame) {
  Cockpit c{{"warn_vno_vx"}};
  c.set("bus_pp11_powered", 1);
  c.token(airspeed, 300.0);
  c.frames(1);
  EXPECT_EQ(c.get("overspeed_warning"), 1);
  EXPECT_TRUE(c.lit("warn_vno_vx"));
  c.token(airspeed, 250.0);
  c.frames(1);
  EXPECT_EQ(c.get("overspeed_warning"), 0);
  c.token(mach, 16000.0);
  c.frames(1);
  EXPECT_EQ(c.get("overspeed_warning"), 1);
  c.set("bus_pp11_powered", 0);
  c.frames(1);
  EXPECT_EQ(c.get("overspeed_warning"), 0) << "no warning without PP.11";
  EXPECT_FALSE(c.lit("warn_vno_vx"));
  c.set("bus_pp11_powered", 1);
  c.set("overspeed_warning", 1);  // written every frame, whatever it was
  c.token(mach, 0.0);
  c.frames(1);
  EXPECT_EQ(c.get("overspeed_warning"), 0);
}

// ---------------------------------------------------------------------------------------------
// The fire bell: looping while a fire lamp asks for it and PP.11 is live. Without PP.11 the
// request is dropped and the bell is silent, also when the fire lamp dropped the request first
// (the engine 1 lamp placed before the marker lamps).

TEST(FireBell, RingsWhileAskedForWithPp11) {
  Cockpit c{{"omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.frames(2);
  EXPECT_FALSE(c.playing("SONNERIE"));
  c.set("fire_bell_active", 1);
  c.frames(1);
  EXPECT_TRUE(c.looping("SONNERIE"));
  c.frames(50);
  EXPECT_TRUE(c.looping("SONNERIE"));
  EXPECT_EQ(c.plays("SONNERIE"), 1u);
  c.set("fire_bell_active", 0);
  c.frames(1);
  EXPECT_FALSE(c.playing("SONNERIE"));
  c.set("fire_bell_active", 1);
  c.frames(1);
  EXPECT_TRUE(c.looping("SONNERIE"));
  c.set("bus_pp11_powered", 0);
  c.frames(1);
  EXPECT_FALSE(c.playing("SONNERIE"));
  EXPECT_EQ(c.get("fire_bell_active"), 0);
  c.set("fire_bell_active", 1);
  c.frames(1);
  EXPECT_FALSE(c.playing("SONNERIE")) << "never rung without PP.11";
  EXPECT_EQ(c.get("fire_bell_active"), 0);
  EXPECT_EQ(c.plays("GONGMONO"), 0u);
}

TEST(FireBell, SilentWithPp11DeadWhenTheFireLampDroppedTheRequestFirst) {
  Cockpit c{{"warn_lhengfire_vx", "omi_vx"}};
  c.set("bus_pp11_powered", 1);
  c.set("engine_1_fire_state", 1);
  c.frames(1);
  ASSERT_TRUE(c.looping("SONNERIE"));
  c.set("bus_pp11_powered", 0);
  c.frames(1);
  EXPECT_EQ(c.get("fire_bell_active"), 0) << "the lamp, dark, dropped it";
  EXPECT_FALSE(c.playing("SONNERIE"));
}

}  // namespace
