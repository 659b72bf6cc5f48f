// The ice and rain protection panels through a fresh copy of tarnopel.gau with the host's
// aircraft model off: the switch boxes and their pictures, the pitot heat and the host's pitot
// heat events, the engine de-icing valves with their air supply and the host's engine anti-ice,
// the valve flags and the engine de-icing lights, the icing detector at its edges with its light
// timer and its warning, the wing de-icing valves with the host's structural de-icing, and the
// two wing thermometers, as tables. The cockpit sequences are in tests/scenarios/deice_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// Ids handed to token() to place values in the host's simulator variables. With the aircraft model
// off they keep what a test writes, apart from the tick counter, which moves on by one a frame.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t pitot_heat = 0xd;
constexpr uint32_t pitot_heat_blocked = 0x11e;
// The host's reading is the temperature divided by 256, so tests go through air_c() instead of
// writing Celsius here. outside_air_temp below takes plain degrees.
constexpr uint32_t total_air_temp = 0x15e;  // x 256: degrees Celsius
constexpr uint32_t icing_height = 0x49;
constexpr uint32_t outside_air_temp = 0x155;
constexpr uint32_t structural_deice = 0x389;

// Event ids that tests look up in the host's key log. Pitot heat has separate on and off events,
// whereas structural de-icing has a single toggle whose effect depends on the host's present
// state.
constexpr uint32_t key_pitot_heat_on = 0x10218;
constexpr uint32_t key_pitot_heat_off = 0x10219;
constexpr uint32_t key_structural_deice = 0x10321;

// The sounds and the gauges a test is about, alone: nothing else moves the valves or computes
// the flags they read.
std::string panel_of(std::initializer_list<std::string_view> gauges) {
  // The tested gauges all sit at the same spot, 0 100, on top of one another. That does no harm
  // here because clicks name their gauge and give points in its own coordinates, such as (31, 0)
  // for a box at the gauge's top edge.
  std::string text = "window main \"Ice and rain protection\"\ngauge toggle_pan_start 0 0\n";
  for (std::string_view g : gauges) text += "gauge " + std::string(g) + " 0 100\n";
  return text;
}

class Cockpit : public tarnopel_test::Cockpit {
 public:
  // Taking an initializer list lets a test name one gauge or several in braces. The names become
  // panel text, which the base class parses like a real panel section, so a test runs the same
  // loading path whatever it loads.
  Cockpit(std::initializer_list<std::string_view> gauges)
      : tarnopel_test::Cockpit(tarnopel_test::parse_panel(panel_of(gauges))) {}

  // Key events with this id and value since the log was cleared.
  int keys(uint32_t id, int32_t value) const {
    // Declaring this two-argument overload hides the base class's keys(id), so the
    // using-declaration below brings that one back. Without it the checks on the total number of
    // events, whatever their value, would not compile.
    int n = 0;
    // The comparison binds tighter than +=, so a matching event adds 1 and another adds 0.
    for (const host::KeyEvent& e : host().key_events()) n += e.id == id && e.value == value;
    return n;
  }
  using tarnopel_test::Cockpit::keys;

  // A running count of plays, not a flag: tests compare it with 1 after a second click or a long
  // hold to prove that no further click sounded.
  unsigned clicks() const { return host().sound("CLICK").buffer.plays; }
  void hold(std::string_view gauge, PIXPOINT at, int frames) { host().hold(index(gauge), at, frames); }
  double value(std::string_view gauge, int depth) const { return element(gauge, depth).value[0]; }

  // Air at this many degrees Celsius on the total air temperature.
  void air_c(double celsius) { token(total_air_temp, celsius / 256.0); }
  // In flight, in icing conditions: 0 degrees, height reading 2000.
  void in_icing_conditions() {
    token(on_ground, 0.0);
    token(icing_height, 2000.0);
    air_c(0.0);
  }
  // The next frame sees the tick counter at `tick` (the clock advances first).
  void next_frame_at_tick(double tick) {
    // For a frame at tick 1000 this stores 999. A plain frames(1) afterwards then runs at 1001,
    // which the timer tests count on.
    token(ticks, tick - 1.0);
    frames(1);
  }
};

// ---------------------------------------------------------------------------------------------
// The switches: each box puts its switch into its position with one click of "CLICK", and the
// next frame draws the switch there.

TEST(IceProtectionSwitches, EachBoxSetsItsPositionAndThePictureFollows) {
  // Where a box is tested at its last pixel, the point sits right against its neighbour. On the
  // pitot panel (72, 56) still belongs to the upper box and sets 0, while row 57 starts the lower
  // box and sets 1, so a box that is one pixel off fails here.
  struct Case {
    const char* gauge;
    PIXPOINT at;  // the box's top left corner, or its last pixel
    // A plain name is a variable shared between gauges. A name with a gauge in front, as for
    // window heating, belongs to that gauge, which is how two panels can have a window_heat_switch
    // of their own.
    const char* field;
    int from, to;
    // Index of the picture that must be drawn at the new position. The hidden list holds the same
    // switch's other pictures, so two positions drawn at once also fail.
    int shown;
    std::vector<int> hidden;
  };
  // Picture numbers need not follow the switch values. For window heating, value 2 draws picture
  // 1, value 0 draws picture 2 and value 1 draws picture 3. For the wing control switch, 100 draws
  // picture 1 and 0 draws picture 2, while pictures 3 and 4 belong to the held sides and must stay
  // hidden.
  const Case cases[] = {
      {"deice_pitotsw_vx", {36, 57}, "pitot_heat_switch_1", 0, 1, 2, {1}},
      {"deice_pitotsw_vx", {72, 56}, "pitot_heat_switch_1", 1, 0, 1, {2}},
      {"deice_pitotsw_vx", {108, 57}, "pitot_heat_switch_2", 0, 1, 4, {3}},
      {"deice_pitotsw_vx", {108, 28}, "pitot_heat_switch_2", 1, 0, 3, {4}},
      {"deice_pitotsw_vx", {149, 57}, "pitot_heat_switch_3", 0, 1, 6, {5}},
      {"deice_pitotsw_vx", {149, 28}, "pitot_heat_switch_3", 1, 0, 5, {6}},
      {"deice_watersep_vx", {23, 47}, "water_separator_switch", 0, 1, 2, {1}},
      {"deice_watersep_vx", {59, 46}, "water_separator_switch", 1, 0, 1, {2}},
      {"deice_win_in_vx", {100, 8}, "deice_win_in_vx.window_heat_switch", 0, 2, 1, {2, 3}},
      {"deice_win_in_vx", {100, 28}, "deice_win_in_vx.window_heat_switch", 2, 0, 2, {1, 3}},
      {"deice_win_in_vx", {136, 67}, "deice_win_in_vx.window_heat_switch", 0, 1, 3, {1, 2}},
      {"deice_win_out_vx", {2, 8}, "deice_win_out_vx.window_heat_switch", 0, 2, 1, {2, 3}},
      {"deice_win_out_vx", {2, 28}, "deice_win_out_vx.window_heat_switch", 1, 0, 2, {1, 3}},
      {"deice_win_out_vx", {2, 48}, "deice_win_out_vx.window_heat_switch", 2, 1, 3, {1, 2}},
      {"deice_eng_fort_vx", {31, 0}, "engine_deice_power_switch", 1, 2, 2, {1}},
      {"deice_eng_fort_vx", {60, 35}, "engine_deice_power_switch", 2, 1, 1, {2}},
      {"deice_eng_sw1_vx", {4, 57}, "engine_1_deice_switch", 0, 1, 2, {1}},
      {"deice_eng_sw1_vx", {80, 56}, "engine_1_deice_switch", 1, 0, 1, {2}},
      {"deice_eng_sw2_vx", {9, 57}, "engine_2_deice_switch", 0, 1, 2, {1}},
      {"deice_eng_sw2_vx", {9, 28}, "engine_2_deice_switch", 1, 0, 1, {2}},
      {"deice_wing_sw_vx", {126, 43}, "airframe_deice_switch", 1, 2, 2, {1}},
      {"deice_wing_sw_vx", {126, 14}, "airframe_deice_switch", 2, 1, 1, {2}},
      {"deice_wing_valves_vx", {5, 37}, "left_wing_deice_switch", 0, 1, 2, {1}},
      {"deice_wing_valves_vx", {5, 8}, "left_wing_deice_switch", 1, 0, 1, {2}},
      {"deice_wing_valves_vx", {52, 37}, "right_wing_deice_switch", 0, 1, 4, {3}},
      {"deice_wing_valves_vx", {88, 36}, "right_wing_deice_switch", 1, 0, 3, {4}},
      {"deice_wing_ctrl_vx", {26, 57}, "wing_deice_control_switch", 0, 100, 1, {2, 3, 4}},
      {"deice_wing_ctrl_vx", {26, 37}, "wing_deice_control_switch", 100, 0, 2, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " (" << c.at.x << "," << c.at.y << ") " << c.field);
    Cockpit k{c.gauge};
    k.set(c.field, c.from);
    // One frame runs at the starting position before the log is emptied, so the checks below
    // concern the click and not the start-up.
    k.frames(1);
    k.clear();
    ASSERT_TRUE(k.click(c.gauge, c.at));
    // Read before another frame runs: the mouse press itself must write the switch. The picture is
    // checked further down, after the frame that draws it.
    EXPECT_EQ(k.get(c.field), c.to);
    EXPECT_EQ(k.clicks(), 1u);
    // The return value is ignored on purpose, since the point is still inside a box. What counts
    // is that the switch is already at the target and so stays silent.
    k.click(c.gauge, c.at);
    EXPECT_EQ(k.clicks(), 1u) << "a switch already there does not click";
    k.frames(1);
    EXPECT_TRUE(k.shown(c.gauge, c.shown));
    for (int d : c.hidden) EXPECT_FALSE(k.shown(c.gauge, d)) << d;
  }
}

// Neighbouring boxes end where the next begins, and the engine 2 switch's boxes start where
// engine 1's would not.
TEST(IceProtectionSwitches, PointsOutsideTheBoxesDoNothing) {
  struct Case {
    const char* gauge;
    PIXPOINT at;
  };
  // Most points lie one pixel outside a box checked above: x 35 and 73 flank a pitot box that
  // spans 36 to 72, and x 81 follows a box ending at 80. On the engine 2 switch x 8 must miss
  // because its boxes begin at 9, though on the engine 1 switch the same x would hit, as those
  // begin at 4. The wing valve point at x 42 lies between the left boxes, from 5, and the right
  // ones, from 52.
  const Case cases[] = {
      {"deice_pitotsw_vx", {35, 40}},  {"deice_pitotsw_vx", {73, 40}},     {"deice_pitotsw_vx", {36, 86}},
      {"deice_eng_sw2_vx", {8, 60}},   {"deice_eng_sw1_vx", {81, 60}},     {"deice_win_in_vx", {100, 68}},
      {"deice_wing_sw_vx", {125, 20}}, {"deice_wing_valves_vx", {42, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " (" << c.at.x << "," << c.at.y << ")");
    Cockpit k{c.gauge};
    // click() reports whether a mouse box took the press, so false shows that the point hit none.
    EXPECT_FALSE(k.click(c.gauge, c.at));
  }
}

// ---------------------------------------------------------------------------------------------
// Pitot heat

TEST(PitotHeat, TheFirstSwitchSwitchesTheHostOnlyWhileItsTokenDisagrees) {
  // Heat is wanted with the switch at 1 and PP.11 powered. The host then gets an on event if its
  // token reads exactly 0, or an off event if heat is unwanted and the token reads exactly 1. A
  // nonzero blocked token stops both events and also keeps the lights dark.
  struct Case {
    const char* what;
    int switch_1, pp11;
    double blocked, host;
    int on_events, off_events;
    bool lit;
  };
  // The 0.5 rows show that the two comparisons are not mirror images. When heat is wanted, 0.5
  // counts as on, so nothing is sent and the lights show. When it is unwanted, 0.5 is not exactly
  // 1, so no off event goes out. In the first row the lights stay dark although an on event was
  // sent, because they follow the host's token, which still reads 0.
  const Case cases[] = {
      {"wanted, host off", 1, 1, 0.0, 0.0, 1, 0, false},
      {"wanted, host on", 1, 1, 0.0, 1.0, 0, 0, true},
      {"wanted, host reads anything not 0", 1, 1, 0.0, 0.5, 0, 0, true},
      {"wanted, host holds it off", 1, 1, 1.0, 0.0, 0, 0, false},
      {"wanted, host holds it on", 1, 1, 1.0, 1.0, 0, 0, false},
      {"no PP.11, host on", 1, 0, 0.0, 1.0, 0, 1, false},
      {"no PP.11, host off", 1, 0, 0.0, 0.0, 0, 0, false},
      {"switched off, host on", 0, 1, 0.0, 1.0, 0, 1, false},
      {"switched off, host off", 0, 1, 0.0, 0.0, 0, 0, false},
      {"switched off, host holds it on", 0, 1, 1.0, 1.0, 0, 0, false},
      {"switched off, host not exactly on", 0, 1, 0.0, 0.5, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"deice_pitotlights_vx"};
    k.set("pitot_heat_switch_1", c.switch_1);
    k.set("bus_pp11_powered", c.pp11);
    // Switch 2 is on in all these rows while PP.42 is left unpowered, so lights 3 and 4 would give
    // themselves away if they followed the switch alone or PP.11.
    k.set("pitot_heat_switch_2", 1);
    k.token(pitot_heat_blocked, c.blocked);
    k.token(pitot_heat, c.host);
    k.frames(1);
    EXPECT_EQ(k.keys(key_pitot_heat_on), c.on_events);
    EXPECT_EQ(k.keys(key_pitot_heat_off), c.off_events);
    EXPECT_EQ(k.shown("deice_pitotlights_vx", 1), c.lit);
    EXPECT_EQ(k.shown("deice_pitotlights_vx", 2), c.lit);
    EXPECT_FALSE(k.shown("deice_pitotlights_vx", 3)) << "the second switch's lights need PP.42";
  }
}

TEST(PitotHeat, TheOtherLightsShowOnTheirSwitchesAndBuses) {
  struct Case {
    int switch_2, pp42, switch_3, generators;
    bool pitot_lit, stall_lit;
  };
  // The first row has both switches at 1 and both supplies present. The second takes away the
  // supplies, the third the switches, and the last puts the switches at 2, which shows that the
  // lights want exactly 1 and not just a nonzero value.
  const Case cases[] = {
      {1, 1, 1, 1, true, true}, {1, 0, 1, 0, false, false}, {0, 1, 0, 1, false, false}, {2, 1, 2, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.switch_2 << c.pp42 << c.switch_3 << c.generators);
    Cockpit k{"deice_pitotlights_vx", "deice_stall_vx"};
    k.set("pitot_heat_switch_2", c.switch_2);
    k.set("bus_pp42_powered", c.pp42);
    k.set("pitot_heat_switch_3", c.switch_3);
    k.set("bus_generators_powered", c.generators);
    k.set("bus_pp11_powered", 1);
    k.token(pitot_heat, 1.0);  // what the first switch's lights confirm
    k.frames(1);
    EXPECT_EQ(k.shown("deice_pitotlights_vx", 3), c.pitot_lit);
    EXPECT_EQ(k.shown("deice_pitotlights_vx", 4), c.pitot_lit);
    // Switch 1 is left off here, so its light must stay dark even though PP.11 is powered and the
    // host confirms the heat.
    EXPECT_FALSE(k.shown("deice_pitotlights_vx", 1));
    EXPECT_EQ(k.shown("deice_stall_vx", 0), c.stall_lit);
  }
}

// ---------------------------------------------------------------------------------------------
// Window heating

TEST(WindowHeat, BothLightsShowInEitherHeatingPositionOnBothSupplies) {
  struct Case {
    int position, generators, ac;
    bool lit;
  };
  // Positions 1 and 2 both light the lamps. Position 3 is there to show that the gauge tests for
  // those two values and does not accept any nonzero position. The last two rows drop one supply
  // each, so neither supply is enough alone.
  const Case cases[] = {{1, 1, 1, true},  {2, 1, 1, true},  {0, 1, 1, false},
                        {3, 1, 1, false}, {1, 0, 1, false}, {2, 1, 0, false}};
  for (const char* gauge : {"deice_win_in_vx", "deice_win_out_vx"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << gauge << " position " << c.position << " buses " << c.generators << c.ac);
      // Both panels are loaded in each case, but just the one under test has its switch set.
      Cockpit k{"deice_win_in_vx", "deice_win_out_vx"};
      k.set(std::string(gauge) + ".window_heat_switch", c.position);
      k.set("bus_generators_powered", c.generators);
      k.set("ac_main_instr_powered", c.ac);
      k.frames(1);
      EXPECT_EQ(k.shown(gauge, 4), c.lit);
      EXPECT_EQ(k.shown(gauge, 5), c.lit);
    }
  }
  // The two panels are separate switches.
  Cockpit k{"deice_win_in_vx", "deice_win_out_vx"};
  k.set("bus_generators_powered", 1);
  k.set("ac_main_instr_powered", 1);
  k.set("deice_win_in_vx.window_heat_switch", 1);
  k.frames(1);
  EXPECT_TRUE(k.shown("deice_win_in_vx", 4));
  EXPECT_FALSE(k.shown("deice_win_out_vx", 4));
}

// ---------------------------------------------------------------------------------------------
// Engine de-icing. Every case runs on both engines, each from its own switch, valve, air supply
// and host token while the other engine's carry something else.

struct Engine {
  // Besides naming the engine in traces, the number picks the other engine in other() and, less
  // one, the lamp test button in LampTestButtons.
  int n;
  std::string switch_gauge, flags_gauge, light_gauge;
  // The main air valve and the bleed flag are shared with wing de-icing: engine 1 goes with the
  // left side and engine 2 with the right.
  std::string deice_switch, valve, main_air_valve, bleed;
  // Host ids of the anti-ice token, the anti-ice event and the throttle token. They are written
  // out per engine because the spacing differs: 0x373 and 0x374 are 1 apart, but the throttles
  // 0x22e and 0x238 are 10 apart.
  uint32_t anti_ice, key, throttle;
};

const Engine engine_1{1,
                      "deice_eng_sw1_vx",
                      "deice_eng_vm1_vx",
                      "deice_eng_half1_vx",
                      "engine_1_deice_switch",
                      "engine_1_deice_valve_pos",
                      "left_main_air_valve_pos",
                      "engine_1_bleed_available",
                      0x373,
                      0x103b8,
                      0x22e};
const Engine engine_2{2,
                      "deice_eng_sw2_vx",
                      "deice_eng_vm2_vx",
                      "deice_eng_half2_vx",
                      "engine_2_deice_switch",
                      "engine_2_deice_valve_pos",
                      "right_main_air_valve_pos",
                      "engine_2_bleed_available",
                      0x374,
                      0x103b9,
                      0x238};
const Engine* const engines[] = {&engine_1, &engine_2};
const Engine& other(const Engine& e) { return e.n == 1 ? engine_2 : engine_1; }

// On PP.11 the valve opens by 1 a frame or closes by 2, and without that bus it stands still. The
// host's anti-ice follows a valve at 100 that has its air, and is sent an event just where its
// token disagrees.
TEST(EngineDeice, OneFrameOfTheSwitchTheValveAndTheHostAntiIce) {
  struct Case {
    const char* what;
    int switched_on, pp11, valve, main_air_valve, bleed;
    double host;
    int valve_after, on_events, off_events;
  };
  // While the valve travels open, neither event goes out: at 0 with the host off there is no on
  // event, and at 99 with the host on there is no off event. A switched-off valve or a lost bus
  // sends the off event in the same frame, before the valve has shut. Closing from 1 gives 0, not
  // -1, so the step of 2 is cut at the bottom. The host at 0.5 with no air gets no off event
  // because that needs exactly 1.
  const Case cases[] = {
      {"opening, air there", 1, 1, 0, 100, 1, 0.0, 1, 0, 0},
      {"opening: the host waits, even when it reads on", 1, 1, 99, 100, 1, 1.0, 100, 0, 0},
      {"open with air: host switched on", 1, 1, 100, 100, 1, 0.0, 100, 1, 0},
      {"open with air, host already on", 1, 1, 100, 100, 1, 1.0, 100, 0, 0},
      {"open, main air valve not fully open", 1, 1, 100, 99, 1, 1.0, 100, 0, 1},
      {"open, no bleed", 1, 1, 100, 100, 0, 1.0, 100, 0, 1},
      {"open, no air, host off", 1, 1, 100, 0, 0, 0.0, 100, 0, 0},
      {"open, host not exactly on", 1, 1, 100, 0, 0, 0.5, 100, 0, 0},
      {"no PP.11: host off at once, the valve stays", 1, 0, 100, 100, 1, 1.0, 100, 0, 1},
      {"no PP.11, half open", 1, 0, 40, 100, 1, 0.0, 40, 0, 0},
      {"switched off: closes by 2", 0, 1, 100, 100, 1, 1.0, 98, 0, 1},
      {"switched off: closes to 0", 0, 1, 1, 100, 1, 0.0, 0, 0, 0},
      {"switched off, no PP.11: the valve stays", 0, 0, 50, 100, 1, 1.0, 50, 0, 1},
  };
  for (const Engine* e : engines) {
    const Engine& o = other(*e);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "engine " << e->n << ": " << c.what);
      Cockpit k{"deice_eng_sw1_vx", "deice_eng_sw2_vx"};
      k.set("bus_pp11_powered", c.pp11);
      k.set(e->deice_switch, c.switched_on);
      k.set(e->valve, c.valve);
      k.set(e->main_air_valve, c.main_air_valve);
      k.set(e->bleed, c.bleed);
      k.token(e->anti_ice, c.host);
      // The other engine: switched on, valve open with its air, host anti-ice the opposite.
      k.set(o.deice_switch, 1);
      k.set(o.valve, 100);
      // The other engine's air is the reverse of this one's. If a gauge read the wrong side's main
      // air valve, bleed flag or host token, the expected events would change and the case would
      // fail.
      k.set(o.main_air_valve, c.main_air_valve == 100 ? 0 : 100);
      k.set(o.bleed, c.bleed == 1 ? 0 : 1);
      k.token(o.anti_ice, c.host == 1.0 ? 0.0 : 1.0);
      k.frames(1);
      EXPECT_EQ(k.get(e->valve), c.valve_after);
      EXPECT_EQ(k.keys(e->key, 1), c.on_events);
      EXPECT_EQ(k.keys(e->key, 0), c.off_events);
      // Counts events with this id whatever their value, so an event with a value besides 1 and 0
      // would make the total too large.
      EXPECT_EQ(k.keys(e->key), c.on_events + c.off_events) << "values 1 and 0 only";
    }
  }
}

// The flags of each engine's valve: both white when fully open, both black when shut, none
// between or without PP.11.
TEST(EngineDeice, ValveFlags) {
  struct Case {
    int pp11, valve;
    bool black, white;
  };
  const Case cases[] = {{1, 0, true, false},   {1, 100, false, true}, {1, 1, false, false},
                        {1, 99, false, false}, {0, 0, false, false},  {0, 100, false, false}};
  for (const Engine* e : engines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "engine " << e->n << ": PP.11 " << c.pp11 << ", valve " << c.valve);
      // The switch gauges are left out because they move the valves: with its switch at 0, a valve
      // set to 1 would be closing instead of standing still for the drawing.
      Cockpit k{"deice_eng_vm1_vx", "deice_eng_vm2_vx"};
      k.set("bus_pp11_powered", c.pp11);
      k.set(e->valve, c.valve);
      // The other valve is put at an end of its travel, and at the opposite end when this one is
      // fully open. Flags that followed the wrong valve would then show the wrong colour.
      k.set(other(*e).valve, c.valve == 100 ? 0 : 100);
      k.frames(1);
      EXPECT_EQ(k.shown(e->flags_gauge, 1), c.black);
      EXPECT_EQ(k.shown(e->flags_gauge, 2), c.white);
      EXPECT_EQ(k.shown(e->flags_gauge, 3), c.black);
      EXPECT_EQ(k.shown(e->flags_gauge, 4), c.white);
    }
  }
}

// On PP.11 the lamp shows if its test counter is still above 0 after this frame's countdown, or if
// the valve is at 100 and either the power switch is at 1 or the throttle is above 0.95.
TEST(EngineDeice, TheLightShowsWithTheValveOpenOnItsPowerSwitchOrThrottle) {
  struct Case {
    const char* what;
    int pp11, test_counter, valve, power_switch;
    double throttle;
    bool lit;
  };
  // The limit itself does not count: 0.95 stays dark and 0.951 lights. A test counter of 5 lights
  // the lamp with the valve shut, but a counter of 1 reaches 0 before the lamp is drawn, so that
  // row is dark.
  const Case cases[] = {
      {"open, power switch at 1", 1, 0, 100, 1, 0.0, true},
      {"not yet open", 1, 0, 99, 1, 1.0, false},
      {"at 2, throttle at 0.95", 1, 0, 100, 2, 0.95, false},
      {"at 2, throttle above 0.95", 1, 0, 100, 2, 0.951, true},
      {"no PP.11", 0, 0, 100, 1, 1.0, false},
      {"lamp test, valve shut", 1, 5, 0, 2, 0.0, true},
      {"lamp test runs out in this frame", 1, 1, 0, 1, 0.0, false},
      {"lamp test without PP.11", 0, 5, 0, 1, 0.0, false},
  };
  for (const Engine* e : engines) {
    const Engine& o = other(*e);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "engine " << e->n << ": " << c.what);
      Cockpit k{"deice_eng_half1_vx", "deice_eng_half2_vx"};
      k.set("bus_pp11_powered", c.pp11);
      k.set(e->light_gauge + ".lamp_test_counter", c.test_counter);
      k.set(e->valve, c.valve);
      k.set("engine_deice_power_switch", c.power_switch);
      k.token(e->throttle, c.throttle);
      // The other engine's valve is open and its throttle lies on the opposite side of 0.95, so a
      // lamp that took either from the wrong engine would be caught.
      k.set(o.valve, 100);
      k.token(o.throttle, c.throttle > 0.95 ? 0.0 : 1.0);
      k.frames(1);
      EXPECT_EQ(k.shown(e->light_gauge, 1), c.lit);
    }
  }
}

// A press lights the lamp for 11 frames; held, the lamp stays lit and goes out 10 frames after
// the release. Each button tests its own lamp.
TEST(EngineDeice, LampTestButtons) {
  const PIXPOINT buttons[] = {{13, 17}, {64, 17}};
  for (const Engine* e : engines) {
    SCOPED_TRACE(e->n);
    // The buttons lie at different places on the two gauges, x 13 and x 64, and are looked up by
    // engine number.
    const PIXPOINT button = buttons[e->n - 1];
    Cockpit k{"deice_eng_half1_vx", "deice_eng_half2_vx"};
    k.set("bus_pp11_powered", 1);
    ASSERT_TRUE(k.click(e->light_gauge, button));
    // The counter goes down before the lamp is drawn. From 12, eleven frames leave 1 and the lamp
    // is still lit, and the twelfth leaves 0 and puts it out.
    EXPECT_EQ(k.get(e->light_gauge + ".lamp_test_counter"), 12);
    k.frames(11);
    EXPECT_TRUE(k.shown(e->light_gauge, 1));
    EXPECT_FALSE(k.shown(other(*e).light_gauge, 1));
    k.frames(1);
    EXPECT_FALSE(k.shown(e->light_gauge, 1));

    // Holding the button keeps renewing the counter, since 40 frames would otherwise have used up
    // the 12 long before. It stands at 10 at the end of the hold, so nine more frames leave 1,
    // still lit, and the tenth leaves 0.
    k.hold(e->light_gauge, button, 40);
    EXPECT_TRUE(k.shown(e->light_gauge, 1));
    EXPECT_EQ(k.get(e->light_gauge + ".lamp_test_counter"), 10);
    k.frames(9);
    EXPECT_TRUE(k.shown(e->light_gauge, 1));
    k.frames(1);
    EXPECT_FALSE(k.shown(e->light_gauge, 1));
    EXPECT_EQ(k.get(e->light_gauge + ".lamp_test_counter"), 0);
    // A point 24 pixels to the right of either button lies outside the box and must not start a
    // test.
    EXPECT_FALSE(k.click(e->light_gauge, PIXPOINT{button.x + 24, button.y}));
  }
}

// ---------------------------------------------------------------------------------------------
// The icing detector

TEST(IcingDetector, ConditionsAtTheirEdges) {
  struct Case {
    double air_c, height;
    double ground;
    int icing;
  };
  // The limits are not alike: 2.0 degrees still counts as icing but -5.0 does not, and both height
  // limits, 500 and 5000, are themselves outside. Each edge row has a partner just across the
  // limit, 2.001, -4.999, 500.5 and 4999.5.
  const Case cases[] = {
      {2.0, 2000, 0.0, 1}, {2.001, 2000, 0.0, 0}, {-5.0, 2000, 0.0, 0}, {-4.999, 2000, 0.0, 1},
      {0.0, 500, 0.0, 0},  {0.0, 500.5, 0.0, 1},  {0.0, 5000, 0.0, 0},  {0.0, 4999.5, 0.0, 1},
      {0.0, 2000, 1.0, 0}, {-10.0, 2000, 0.0, 0}, {10.0, 2000, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.air_c << " C, height " << c.height << ", ground " << c.ground);
    Cockpit k{"deice_eng_light_vx"};
    k.air_c(c.air_c);
    k.token(icing_height, c.height);
    k.token(on_ground, c.ground);
    k.frames(1);
    // The conditions are worked out even without PP.11. The bus matters to the light and the
    // warning, not to this flag.
    EXPECT_EQ(k.get("icing_conditions"), c.icing);
    EXPECT_EQ(k.get("icing_light_on"), 0) << "no PP.11";
  }
}

// The warning needs icing conditions, PP.11 and at least one engine de-icing switch off. It raises
// the gong state from 0 to 1 and leaves any other state alone.
TEST(IcingDetector, WarningOnlyWithAnEngineDeicingSwitchOffAndTheGongAskedForOnce) {
  struct Case {
    int switch_1, switch_2;
    int warn_before;
    int detected, warn_after;
  };
  // The last two rows start with the gong already in state 2 or 1. The state must stay as it was,
  // because setting 2 back to 1 would ask for the gong again while the same warning is still on.
  const Case cases[] = {
      {1, 1, 0, 0, 0}, {0, 1, 0, 1, 1}, {1, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {0, 1, 2, 1, 2}, {1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switches " << c.switch_1 << c.switch_2 << ", gong state " << c.warn_before);
    Cockpit k{"deice_eng_light_vx"};
    k.set("bus_pp11_powered", 1);
    k.in_icing_conditions();
    k.set("engine_1_deice_switch", c.switch_1);
    k.set("engine_2_deice_switch", c.switch_2);
    k.set("warn_state_ice", c.warn_before);
    k.frames(1);
    EXPECT_EQ(k.get("icing_light_on"), 1) << "both valves still shut";
    EXPECT_TRUE(k.shown("deice_eng_light_vx", 1));
    EXPECT_EQ(k.get("icing_detected"), c.detected);
    EXPECT_EQ(k.get("warn_state_ice"), c.warn_after);
  }
}

// Outside icing conditions (or without PP.11) the warning drops at once; the light stays until
// the air is back at 3 degrees or the aircraft is on the ground.
TEST(IcingDetector, TheLightOutlastsTheConditions) {
  struct Case {
    const char* what;
    double air_c, height, ground;
    int pp11;
    // The stored light state and the drawn light are checked separately. With PP.11 lost in icing
    // conditions the state stays 1 but nothing is drawn, so the light can return with the bus.
    int light_on;
    bool shown;
  };
  // The light's own limit is 3 degrees, above the 2 degrees at which conditions end, so 2.9 keeps
  // it lit even at a height of 6000. The last row shows that the state is also cleared without
  // PP.11 once the air reaches 3 degrees.
  const Case cases[] = {
      {"cold, below the icing band", -10.0, 2000, 0.0, 1, 1, true},
      {"2.9 degrees, above the height band", 2.9, 6000, 0.0, 1, 1, true},
      {"3 degrees", 3.0, 2000, 0.0, 1, 0, false},
      {"landed", -10.0, 2000, 1.0, 1, 0, false},
      {"PP.11 lost in icing conditions", 0.0, 2000, 0.0, 0, 1, false},
      {"PP.11 lost at 3 degrees", 3.0, 2000, 0.0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"deice_eng_light_vx"};
    k.set("bus_pp11_powered", 1);
    k.in_icing_conditions();
    k.set("engine_2_deice_switch", 1);  // engine 1 off: the warning
    k.frames(1);
    // Makes sure the warning was on to begin with. Otherwise the later check for 0 would pass
    // without showing that anything had dropped.
    ASSERT_EQ(k.get("icing_detected"), 1);
    k.air_c(c.air_c);
    k.token(icing_height, c.height);
    k.token(on_ground, c.ground);
    k.set("bus_pp11_powered", c.pp11);
    k.frames(1);
    EXPECT_EQ(k.get("icing_detected"), 0);
    EXPECT_EQ(k.get("icing_light_on"), c.light_on);
    EXPECT_EQ(k.shown("deice_eng_light_vx", 1), c.shown);
  }
}

// Once lit, a fully open valve arms the light's timer: the light goes out 400 ticks later and,
// with both valves open, stays out. With one valve still shut it comes back in the next frame.
TEST(IcingDetector, ALitLightGoesOut400TicksAfterAValveIsFullyOpen) {
  // The loop value does double duty: it says whether engine 2's valve is shut, and it is also the
  // expected light state at the end, 1 when the light comes back.
  for (int shut_valve : {0, 1}) {
    SCOPED_TRACE(shut_valve == 1 ? "engine 2 valve shut" : "both valves open");
    Cockpit k{"deice_eng_light_vx"};
    k.set("bus_pp11_powered", 1);
    k.in_icing_conditions();
    k.set("engine_1_deice_switch", 1);
    k.set("engine_2_deice_switch", 1);
    // This frame lights the lamp with both valves shut, so the timer is not armed yet. Opening the
    // valves afterwards fixes the arming frame at 1001.
    k.next_frame_at_tick(1000);
    ASSERT_EQ(k.get("icing_light_on"), 1);
    EXPECT_EQ(k.get("icing_light_timer_armed"), 0) << "no valve open yet";
    k.set("engine_1_deice_valve_pos", 100);
    k.set("engine_2_deice_valve_pos", shut_valve == 1 ? 0 : 100);
    k.frames(1);  // tick 1001
    EXPECT_EQ(k.get("icing_light_timer_armed"), 1);
    // The end is the arming tick plus 400, so 1001 gives 1401. One open valve is enough to arm the
    // timer, as the round with engine 2's valve shut shows.
    EXPECT_EQ(k.get("icing_light_end_tick"), 1401);
    EXPECT_EQ(k.get("icing_detected"), 0) << "both switches on";
    k.next_frame_at_tick(1400);
    EXPECT_EQ(k.get("icing_light_on"), 1);
    // The light is still on at 1400 and goes out once the counter reaches the end, so the
    // comparison includes 1401 itself. The frame after that decides whether it is lit again, which
    // happens while a valve is still shut.
    k.frames(1);  // tick 1401: out after this frame's drawing
    EXPECT_EQ(k.get("icing_light_on"), 0);
    EXPECT_EQ(k.get("icing_light_timer_armed"), 0);
    k.frames(1);
    EXPECT_EQ(k.get("icing_light_on"), shut_valve);
    EXPECT_EQ(k.shown("deice_eng_light_vx", 1), shut_valve == 1);
  }
}

// The timer's end is a signed 32-bit tick: a tick count that puts it beyond that saturates (the
// light then goes out in the frame that armed it) instead of wrapping round to a negative end.
TEST(IcingDetector, TheTimerEndSaturates) {
  // 2147483647, which a double holds exactly, as it does any 32-bit integer. The subtractions in
  // the table are therefore exact to the tick.
  constexpr double last = std::numeric_limits<int32_t>::max();
  struct Case {
    double tick;
    double end;
    int armed, light_on;
  };
  // The first tick plus 400 lands exactly on the maximum. The second would be one above it and is
  // cut back, but the tick is still below the end, so the light stays on with its timer armed. In
  // the third the tick, 3000000000, is already past the cut-off end, and the light goes out at
  // once.
  const Case cases[] = {{last - 400.0, last, 1, 1}, {last - 399.0, last, 1, 1}, {3.0e9, last, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    Cockpit k{"deice_eng_light_vx"};
    k.set("bus_pp11_powered", 1);
    k.in_icing_conditions();
    // With engine 1's valve open from the start and engine 2's still shut, a single frame both
    // lights the lamp and arms its timer.
    k.set("engine_1_deice_valve_pos", 100);
    k.next_frame_at_tick(c.tick);
    EXPECT_EQ(k.get("icing_light_end_tick"), c.end);
    EXPECT_EQ(k.get("icing_light_timer_armed"), c.armed);
    EXPECT_EQ(k.get("icing_light_on"), c.light_on);
  }
}

// ---------------------------------------------------------------------------------------------
// Wing de-icing

struct Wing {
  // Both wings share one gauge, unlike the engines, so black and white are picture numbers within
  // deice_wing_valves_vx: 5 and 6 for the left, 7 and 8 for the right. Each side also has its own
  // bus, PP.21 or PP.22.
  const char* name;
  std::string deice_switch, valve, main_air_valve, bleed, bus;
  int black, white;
};
const Wing left_wing{"left",
                     "left_wing_deice_switch",
                     "left_wing_deice_valve_pos",
                     "left_main_air_valve_pos",
                     "engine_1_bleed_available",
                     "bus_pp21_powered",
                     5,
                     6};
const Wing right_wing{"right",
                      "right_wing_deice_switch",
                      "right_wing_deice_valve_pos",
                      "right_main_air_valve_pos",
                      "engine_2_bleed_available",
                      "bus_pp22_powered",
                      7,
                      8};
const Wing* const wings[] = {&left_wing, &right_wing};
// Tells the wings apart by address, so it must be given left_wing or right_wing itself. A copy of
// left_wing would match neither address and would get left_wing back as its own opposite. The
// array above holds pointers, which keeps the addresses intact.
const Wing& other(const Wing& w) { return &w == &left_wing ? right_wing : left_wing; }

TEST(WingDeice, OneFrameOfAValve) {
  struct Case {
    const char* what;
    int switched_on;
    double ground;
    int main_air_valve, bleed, bus;
    int valve, valve_after;
  };
  // Opening, by 1 a frame, needs everything together: flight, the main air valve at 100, bleed and
  // the side's bus. Closing, by 2 a frame, needs just the bus, and so works on the ground without
  // air. From 1 it stops at 0. Without the bus the valve stands still in either direction.
  const Case cases[] = {
      {"opens in flight", 1, 0.0, 100, 1, 1, 50, 51},
      {"stops fully open", 1, 0.0, 100, 1, 1, 100, 100},
      {"not on the ground", 1, 1.0, 100, 1, 1, 50, 50},
      {"not without the main air valve fully open", 1, 0.0, 99, 1, 1, 50, 50},
      {"not without bleed", 1, 0.0, 100, 0, 1, 50, 50},
      {"not without its bus", 1, 0.0, 100, 1, 0, 50, 50},
      {"switched off, closes by 2", 0, 1.0, 0, 0, 1, 50, 48},
      {"switched off, closes to 0", 0, 0.0, 100, 1, 1, 1, 0},
      {"switched off, not without its bus", 0, 0.0, 100, 1, 0, 50, 50},
  };
  for (const Wing* w : wings) {
    const Wing& o = other(*w);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << w->name << ": " << c.what);
      Cockpit k{"deice_wing_valves_vx"};
      k.token(on_ground, c.ground);
      k.set(w->deice_switch, c.switched_on);
      k.set(w->main_air_valve, c.main_air_valve);
      k.set(w->bleed, c.bleed);
      k.set(w->bus, c.bus);
      k.set(w->valve, c.valve);
      // The other side has what this one lacks; its switch is off and its valve shut.
      k.set(o.main_air_valve, c.main_air_valve == 100 ? 0 : 100);
      k.set(o.bleed, 1 - c.bleed);
      k.set(o.bus, 1 - c.bus);
      k.frames(1);
      EXPECT_EQ(k.get(w->valve), c.valve_after);
      // The other side is switched off with its valve at 0, so whether or not its bus is powered
      // it has nowhere to go. Any change here would mean that the two sides are mixed up.
      EXPECT_EQ(k.get(o.valve), 0);
    }
  }
}

TEST(WingDeice, ValveFlagsOnTheirBus) {
  struct Case {
    int bus, valve;
    bool black, white;
  };
  // The row at 60 shows that a valve in mid-travel has neither flag. The two rows without the bus
  // show that the end positions go blank too.
  const Case cases[] = {
      {1, 0, true, false}, {1, 100, false, true}, {1, 60, false, false}, {0, 0, false, false}, {0, 100, false, false}};
  for (const Wing* w : wings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << w->name << ": bus " << c.bus << ", valve " << c.valve);
      Cockpit k{"deice_wing_valves_vx"};
      k.token(on_ground, 1.0);
      k.set(w->deice_switch, 1);  // on the ground: the valve stays where it is
      k.set(w->bus, c.bus);
      k.set(w->valve, c.valve);
      k.set(other(*w).bus, 1 - c.bus);
      // The other valve mirrors this one, 0 against 100, and its bus is the reverse as well, so
      // flags tied to the wrong side would show the wrong picture or none.
      k.set(other(*w).valve, 100 - c.valve);
      k.set(other(*w).deice_switch, 1);
      k.frames(1);
      EXPECT_EQ(k.shown("deice_wing_valves_vx", w->black), c.black);
      EXPECT_EQ(k.shown("deice_wing_valves_vx", w->white), c.white);
    }
  }
}

// The host's structural de-icing is one toggle event: on while a valve is fully open on its bus
// and the host reads 0.0, off once none is and the host reads above 0.0.
TEST(WingDeice, TheHostsStructuralDeicingIsToggledOnlyWhenItDisagrees) {
  // A toggle sent while the host already agrees would turn it the wrong way, so the number of
  // events matters as much as their timing.
  struct Case {
    const char* what;
    int left_valve, pp21, right_valve, pp22;
    double host;
    int toggles;
  };
  // Each valve counts just with its own bus: left open without PP.21 is as good as shut, even
  // though PP.22 is powered. The two directions compare differently, too. Switching on needs the
  // host at exactly 0, while switching off needs it above 0, so 0.25 brings a toggle and -1.0 does
  // not.
  const Case cases[] = {
      {"left open, host off", 100, 1, 0, 0, 0.0, 1},
      {"left open, host on", 100, 1, 0, 0, 1.0, 0},
      {"right open, host off", 0, 0, 100, 1, 0.0, 1},
      {"both open, host off", 100, 1, 100, 1, 0.0, 1},
      {"left open without PP.21, host on", 100, 0, 0, 1, 1.0, 1},
      {"right open without PP.22, host off", 0, 1, 100, 0, 0.0, 0},
      {"left nearly open, host off", 99, 1, 0, 1, 0.0, 0},
      {"none open, host on", 0, 1, 0, 1, 1.0, 1},
      {"none open, host reads above 0", 0, 1, 0, 1, 0.25, 1},
      {"none open, host off", 0, 1, 0, 1, 0.0, 0},
      {"none open, host reads below 0", 0, 1, 0, 1, -1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"deice_wing_valves_vx"};
    k.token(on_ground, 1.0);
    k.set("left_wing_deice_switch", 1);  // on the ground: the valves stay where they are
    k.set("right_wing_deice_switch", 1);
    k.set("left_wing_deice_valve_pos", c.left_valve);
    k.set("right_wing_deice_valve_pos", c.right_valve);
    k.set("bus_pp21_powered", c.pp21);
    k.set("bus_pp22_powered", c.pp22);
    k.token(structural_deice, c.host);
    k.frames(1);
    // The total and the count with value 0 must agree, which shows that a toggle carries the value
    // 0 and that nothing else is sent under this id.
    EXPECT_EQ(k.keys(key_structural_deice), c.toggles);
    EXPECT_EQ(k.keys(key_structural_deice, 0), c.toggles);
  }
}

TEST(WingDeice, AirframeSwitchLightAtPositionTwoOnPp21) {
  struct Case {
    int position, pp21;
    int picture;
    bool lit;
  };
  const Case cases[] = {{1, 1, 1, false}, {2, 1, 2, true}, {2, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " " << c.pp21);
    Cockpit k{"deice_wing_sw_vx"};
    k.set("airframe_deice_switch", c.position);
    k.set("bus_pp21_powered", c.pp21);
    k.frames(1);
    EXPECT_TRUE(k.shown("deice_wing_sw_vx", c.picture));
    // The switch pictures are 1 and 2, so 3 minus the expected one gives the other: 3 - 1 is 2.
    // Picture 3 is the light and is checked by itself.
    EXPECT_FALSE(k.shown("deice_wing_sw_vx", 3 - c.picture));
    EXPECT_EQ(k.shown("deice_wing_sw_vx", 3), c.lit);
  }
}

// The control switch held to either side: from a standing position (0 or 100) a press clicks
// it over to 12 that way, a repeat while held keeps it between 10 and 12, and released it
// springs back to 0 one step a frame. A press the other way while it springs back does nothing.
TEST(WingDeice, ControlSwitchHeldToEitherSideSpringsBackToZero) {
  struct Side {
    PIXPOINT box;
    int sign;
    int picture;
  };
  const Side sides[] = {{{8, 17}, -1, 3}, {{45, 17}, +1, 4}};
  for (const Side& side : sides) {
    // The press must lead to the same 12 from either standing position, so starting at 100
    // replaces the value and does not add to it.
    for (int from : {100, 0}) {
      SCOPED_TRACE(testing::Message() << "held " << side.sign << " from " << from);
      Cockpit k{"deice_wing_ctrl_vx"};
      k.set("wing_deice_control_switch", from);
      k.frames(1);
      k.clear();
      ASSERT_TRUE(k.click("deice_wing_ctrl_vx", side.box));
      EXPECT_EQ(k.get("wing_deice_control_switch"), 12 * side.sign);
      EXPECT_EQ(k.clicks(), 1u);
      k.frames(1);
      EXPECT_EQ(k.get("wing_deice_control_switch"), 11 * side.sign);
      EXPECT_TRUE(k.shown("deice_wing_ctrl_vx", side.picture));
      k.hold("deice_wing_ctrl_vx", side.box, 20);
      EXPECT_EQ(k.clicks(), 1u) << "held, it clicks once";
      // Multiplying by the side's sign turns -11 into 11, so the same limits serve both sides.
      const double held = k.get("wing_deice_control_switch") * side.sign;
      // The limits are one below the 10 to 12 of the held switch, because the frame's own step
      // back toward 0 is already in the reading.
      EXPECT_GE(held, 9);
      EXPECT_LE(held, 11);
      const PIXPOINT other_box = sides[side.sign > 0 ? 0 : 1].box;
      k.click("deice_wing_ctrl_vx", other_box);
      EXPECT_EQ(k.get("wing_deice_control_switch") * side.sign, held) << "no push the other way";
      // Counted from the value just read: a reading of 10 runs nine frames down to 1, and the next
      // frame reaches 0. The press on the other side must not have changed it, or this count would
      // be off.
      k.frames(static_cast<int>(held) - 1);
      EXPECT_EQ(k.get("wing_deice_control_switch"), side.sign);
      k.frames(1);
      EXPECT_EQ(k.get("wing_deice_control_switch"), 0);
      EXPECT_TRUE(k.shown("deice_wing_ctrl_vx", 2));
      EXPECT_FALSE(k.shown("deice_wing_ctrl_vx", side.picture));
      // Further frames make sure that the spring stops at 0 and does not carry on to the opposite
      // side.
      k.frames(5);
      EXPECT_EQ(k.get("wing_deice_control_switch"), 0) << "0 stays";
      EXPECT_EQ(k.clicks(), 1u);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The wing thermometers

// Either side heats with its engine's bleed and its wing valve fully open, on the safety-battery
// bus and the main converter's AC.
TEST(WingThermometers, HeatingCondition) {
  struct Case {
    const char* what;
    int bleed_1, left_valve, bleed_2, right_valve, safety_bus, ac;
    bool heats;
  };
  // The rows with a valve at 99 or 0 hold bleed and open valves on different sides. In the third,
  // engine 1 has bleed but its valve is at 99, while the right valve is open without bleed.
  // Checking bleed and valves across the sides would heat there, and pairing them by side does
  // not.
  const Case cases[] = {
      {"left side", 1, 100, 0, 100, 1, 1, true},
      {"right side", 0, 100, 1, 100, 1, 1, true},
      {"left valve not open", 1, 99, 0, 100, 1, 1, false},
      {"right valve not open", 1, 0, 1, 99, 1, 1, false},
      {"no safety-battery bus", 1, 100, 1, 100, 0, 1, false},
      {"no AC", 1, 100, 1, 100, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"deice_wing_ductemp_vx", "deice_wing_temp_vx"};
    k.set("engine_1_bleed_available", c.bleed_1);
    k.set("left_wing_deice_valve_pos", c.left_valve);
    k.set("engine_2_bleed_available", c.bleed_2);
    k.set("right_wing_deice_valve_pos", c.right_valve);
    k.set("bus_bat_secu_powered", c.safety_bus);
    k.set("ac_main_instr_powered", c.ac);
    // The sensors are expected to start at 15 degrees, so air at 15 keeps them still unless
    // heating is on. One heated frame then shows as a step of 0.25 in the duct and 0.005 on the
    // skin.
    k.token(outside_air_temp, 15.0);
    k.air_c(15.0);
    k.frames(1);
    EXPECT_FLOAT_EQ(k.get("wing_duct_temp_c"), c.heats ? 15.25f : 15.0f);
    EXPECT_FLOAT_EQ(k.get("wing_surface_temp_c"), c.heats ? 15.005f : 15.0f);
  }
}

// The smallest set of inputs that meets the heating condition on the left side. The right side
// stays unset, and a test that does not call this gets unheated sensors.
void heat_the_left_wing(Cockpit& k) {
  k.set("engine_1_bleed_available", 1);
  k.set("left_wing_deice_valve_pos", 100);
  k.set("bus_bat_secu_powered", 1);
  k.set("ac_main_instr_powered", 1);
}

TEST(WingThermometers, OneFrameOfTheSensedTemperatures) {
  struct Case {
    const char* what;
    bool heated;
    const char* field;
    float before;
    double air_c;  // outside air for the duct, total air for the skin
    float after;
  };
  // The heated duct climbs by 0.25 until it has reached 199 and then goes straight to 200, so
  // 198.99 still steps to 199.24 but 199.15 jumps. Unheated, it moves by 0.01 toward the air and
  // takes its value within 0.1. The skin moves by 0.005 toward 50 when heated, even downward from
  // 60, and by 0.001 toward the air otherwise, taking the target within 0.01. These jumps end the
  // approach exactly on the target.
  const Case cases[] = {
      {"duct warms", true, "wing_duct_temp_c", 198.9f, 0.0, 199.15f},
      {"duct from 199", true, "wing_duct_temp_c", 199.15f, 0.0, 200.0f},
      {"duct stays at 200", true, "wing_duct_temp_c", 200.0f, 0.0, 200.0f},
      {"duct just below 199", true, "wing_duct_temp_c", 198.99f, 0.0, 199.24f},
      {"duct cools", false, "wing_duct_temp_c", 200.0f, -30.0, 199.99f},
      {"duct warms to the air", false, "wing_duct_temp_c", -40.0f, -30.0, -39.99f},
      {"duct takes the air within 0.1", false, "wing_duct_temp_c", 10.05f, 10.0, 10.0f},
      {"duct takes the air from below", false, "wing_duct_temp_c", 9.95f, 10.0, 10.0f},
      {"duct steps outside 0.1", false, "wing_duct_temp_c", 10.2f, 10.0, 10.19f},
      {"skin warms toward 50", true, "wing_surface_temp_c", 15.0f, -20.0, 15.005f},
      {"skin takes 50 within 0.01", true, "wing_surface_temp_c", 49.995f, -20.0, 50.0f},
      {"skin cools toward 50", true, "wing_surface_temp_c", 60.0f, -20.0, 59.995f},
      {"skin drifts to the air", false, "wing_surface_temp_c", 15.0f, -20.0, 14.999f},
      {"skin takes the air within 0.01", false, "wing_surface_temp_c", -19.995f, -20.0, -20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"deice_wing_ductemp_vx", "deice_wing_temp_vx"};
    if (c.heated) heat_the_left_wing(k);
    k.set(c.field, c.before);
    // Both air temperatures get the same value, so one column serves the duct, which follows the
    // outside air, and the skin, which follows the total air.
    k.token(outside_air_temp, c.air_c);
    k.air_c(c.air_c);
    k.frames(1);
    // Compares as floats within a few units of the last place. That absorbs the rounding of a step
    // but is far finer than the smallest step, 0.001, so a sensor that did not move would still
    // fail.
    EXPECT_FLOAT_EQ(k.get(c.field), c.after);
  }
}

// The duct needle shows whole degrees toward zero within -20 .. 270, the skin needle the
// temperature within -50 .. 150; without the safety-battery bus both rest at the bottom. A duct
// temperature beyond the 16-bit range saturates before the scale limits it: 65636 degrees do
// not wrap round to 100.
TEST(WingThermometers, NeedleValues) {
  struct Case {
    int safety_bus;
    float duct, skin;
    double duct_needle, skin_needle;
  };
  // Dropping the fraction turns 14.99 into 14 and -5.7 into -5, not -6, while the skin keeps its
  // 12.5 and -5.7. Both 65636 and -65436 would become 100 if cut down to 16 bits, yet they must
  // end at opposite stops, 270 and -20. 1.0e12 does not fit 32 bits either and must still read as
  // the top of the scale.
  const Case cases[] = {
      {1, 14.99f, 12.5f, 14, 12.5},  {1, -5.7f, -5.7f, -5, -5.7f},  {1, 300.0f, 200.0f, 270, 150},
      {1, -30.0f, -60.0f, -20, -50}, {1, 270.0f, 150.0f, 270, 150}, {0, 100.0f, 100.0f, -20, -50},
      {1, 65636.0f, 0.0f, 270, 0},   {1, -65436.0f, 0.0f, -20, 0},  {1, 1.0e12f, 1.0e12f, 270, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bus " << c.safety_bus << ", duct " << c.duct << ", skin " << c.skin);
    Cockpit k{"deice_wing_ductemp_vx", "deice_wing_temp_vx"};
    k.set("bus_bat_secu_powered", c.safety_bus);
    k.set("wing_duct_temp_c", c.duct);
    k.set("wing_surface_temp_c", c.skin);
    // The air at the sensed temperatures: they stay where they are.
    k.token(outside_air_temp, c.duct);
    k.air_c(c.skin);
    k.frames(1);
    EXPECT_EQ(k.get("duct_needle_value"), c.duct_needle);
    // The needle picture must receive the same limited number as the variable, so a gauge that
    // computed it correctly but drew something else would fail here.
    EXPECT_EQ(k.value("deice_wing_ductemp_vx", 1), c.duct_needle);
    EXPECT_FLOAT_EQ(k.get("skin_needle_value"), c.skin_needle);
    EXPECT_FLOAT_EQ(k.value("deice_wing_temp_vx", 1), c.skin_needle);
  }
}

}  // namespace
