// The AC network of the electrical panel, driven through the stand-in host: the converters
// over every combination of their switches and supplies, the AC voltmeter's phase switch, the
// breakers and their overheat lamps, the reset switch's signed counter, the DC voltmeter
// selector and the six meters' clamps and needles.
//
// The DC network is not placed on these panels, so the flags and values it computes
// (bus_generators_powered, bus_pp11_powered, the ammeter and voltmeter values) hold what a test
// writes between frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/needle.h"
#include "module/kit.h"
#include "tests/cockpit.h"

namespace {

using host::Host;

constexpr std::string_view every_ac_gauge =
    "window main\n"
    "gauge toggle_pan_start 0 0\n"
    "gauge elec_ac_sw_vx 0 100\n"
    "gauge elec_break_reset_vx 150 100\n"
    "gauge elec_breaker_vx 400 100\n"
    "gauge elec_dcvolt_sel_vx 700 100\n"
    "gauge elec_amp_batnorm_vx 0 300\n"
    "gauge elec_amp_batstby_vx 150 300\n"
    "gauge elec_amp_gen1_vx 300 300\n"
    "gauge elec_amp_gen2_vx 450 300\n"
    "gauge elec_volt_dc_vx 600 300\n"
    "gauge elec_volt_ac_vx 750 300\n"
    "gauge elec_recorder_vx 0 500\n"
    "gauge elec_conv_vx 150 500\n";

// The shared cockpit (tests/cockpit.h), on every AC gauge unless a test gives its own panel.
class Panel : public tarnopel_test::Cockpit {
 public:
  explicit Panel(std::string_view config = every_ac_gauge)
      : tarnopel_test::Cockpit(tarnopel_test::parse_panel(config)) {}

  // The left button held over `at` for `frames` frames (see Host::hold).
  void hold(std::string_view name, PIXPOINT at, int frames) { host().hold(index(name), at, frames); }
};

// ---------------------------------------------------------------------------------------------
// Converters

namespace conv {
constexpr size_t blue_day = 9, blue_night = 19, red = 20, amber = 21;
}

struct ConverterCase {
  int selector, converter2_switch, generator_bus, pp11;
  int converter1, converter2, standby, main_side, phases;
  bool blue, amber;
};

void expect_converters(Panel& p, const ConverterCase& c) {
  SCOPED_TRACE("selector " + std::to_string(c.selector) + ", converter 2 switch " +
               std::to_string(c.converter2_switch) + ", generator bus " + std::to_string(c.generator_bus) + ", PP.11 " +
               std::to_string(c.pp11));
  EXPECT_EQ(p.get("converter1_running"), c.converter1);
  EXPECT_EQ(p.get("converter2_state"), c.converter2);
  EXPECT_EQ(p.get("standby_converter_state"), c.standby);
  for (const char* f : {"ac_main_powered", "ac_main_instr_powered", "ac_26v_powered"}) {
    EXPECT_EQ(p.get(f), c.main_side) << f;
  }
  EXPECT_EQ(p.get("ac_phase_a_powered"), c.phases);
  EXPECT_EQ(p.get("ac_phase_c_powered"), c.phases);
  EXPECT_EQ(p.shown("elec_conv_vx", conv::blue_day), c.blue);
  EXPECT_FALSE(p.shown("elec_conv_vx", conv::blue_night)) << "by day";
  EXPECT_EQ(p.shown("elec_conv_vx", conv::amber), c.amber);
  EXPECT_FALSE(p.shown("elec_conv_vx", conv::red)) << "the red lamp is never lit";
}

// The standby converter on automatic, over every selector position, converter 2 switch and
// supply. Each case starts with the standby converter running, so the cases with the selector
// at 0 ("neither") show that it keeps what it was doing while PP.11 is live.
TEST(Converters, OnAutomaticOverEveryCombination) {
  const ConverterCase cases[] = {
      // sel sw2 bus pp11 | conv1 conv2 standby main phases | blue amber
      {1, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
      {1, 0, 0, 1, 0, 0, 1, 0, 1, true, true},
      {1, 0, 1, 0, 1, 0, 0, 1, 1, false, false},
      {1, 0, 1, 1, 1, 0, 0, 1, 1, false, false},
      {1, 1, 0, 0, 0, 0, 0, 0, 0, false, false},
      {1, 1, 0, 1, 0, 0, 1, 0, 1, true, true},
      {1, 1, 1, 0, 1, 1, 0, 1, 1, false, false},
      {1, 1, 1, 1, 1, 1, 0, 1, 1, false, false},
      // With the selector at 2 converter 2 runs as the main converter whatever its switch says.
      {2, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
      {2, 0, 0, 1, 0, 0, 1, 0, 1, true, true},
      {2, 0, 1, 0, 0, 2, 0, 1, 1, false, false},
      {2, 0, 1, 1, 0, 2, 0, 1, 1, false, false},
      {2, 1, 0, 0, 0, 0, 0, 0, 0, false, false},
      {2, 1, 0, 1, 0, 0, 1, 0, 1, true, true},
      {2, 1, 1, 0, 0, 2, 0, 1, 1, false, false},
      {2, 1, 1, 1, 0, 2, 0, 1, 1, false, false},
      // Neither: converter 2 on its own side feeds no main consumer.
      {0, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
      {0, 0, 0, 1, 0, 0, 1, 0, 1, true, true},
      {0, 0, 1, 0, 0, 0, 0, 0, 0, false, false},
      {0, 0, 1, 1, 0, 0, 1, 0, 1, true, false},
      {0, 1, 0, 0, 0, 0, 0, 0, 0, false, false},
      {0, 1, 0, 1, 0, 0, 1, 0, 1, true, true},
      {0, 1, 1, 0, 0, 1, 0, 0, 0, false, false},
      {0, 1, 1, 1, 0, 1, 1, 0, 1, true, false},
  };
  Panel p;
  for (const ConverterCase& c : cases) {
    p.set("standby_converter_switch", 1);
    p.set("standby_converter_state", 1);
    p.set("main_converter_selector", c.selector);
    p.set("converter2_switch", c.converter2_switch);
    p.set("bus_generators_powered", c.generator_bus);
    p.set("bus_pp11_powered", c.pp11);
    p.frames(1);
    expect_converters(p, c);
  }
}

// Forced on, the standby converter runs from PP.11 whatever the main converters do; off, it
// never runs.
TEST(Converters, StandbyForcedOrOff) {
  struct Case {
    int standby_switch, selector, generator_bus, pp11, prior;
    int standby;
  };
  const Case cases[] = {
      {2, 1, 1, 1, 0, 2}, {2, 1, 0, 1, 0, 2}, {2, 0, 0, 1, 1, 2}, {2, 2, 1, 0, 2, 0}, {2, 1, 0, 0, 1, 0},
      {0, 1, 0, 1, 1, 0}, {0, 0, 0, 1, 2, 0}, {0, 2, 1, 1, 0, 0}, {0, 1, 0, 0, 1, 0},
  };
  Panel p;
  for (const Case& c : cases) {
    SCOPED_TRACE("switch " + std::to_string(c.standby_switch) + ", selector " + std::to_string(c.selector) + ", bus " +
                 std::to_string(c.generator_bus) + ", PP.11 " + std::to_string(c.pp11));
    p.set("standby_converter_switch", c.standby_switch);
    p.set("standby_converter_state", c.prior);
    p.set("main_converter_selector", c.selector);
    p.set("bus_generators_powered", c.generator_bus);
    p.set("bus_pp11_powered", c.pp11);
    p.frames(1);
    EXPECT_EQ(p.get("standby_converter_state"), c.standby);
    const bool main_runs = p.get("ac_main_powered") == 1;
    EXPECT_EQ(p.get("ac_phase_a_powered"), (main_runs || c.standby != 0) ? 1 : 0);
    EXPECT_EQ(p.shown("elec_conv_vx", conv::blue_day), c.standby != 0 && c.pp11 == 1);
  }
}

// Selector at 0 on automatic: the standby converter is left as it was, running or stopped,
// frame after frame; PP.11 lost stops it.
TEST(Converters, SelectorAtNeitherLeavesTheStandbyConverterAsItWas) {
  struct Case {
    int prior, generator_bus, pp11, standby;
  };
  const Case cases[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 1, 2}, {0, 1, 1, 0},
                        {1, 1, 1, 1}, {2, 1, 1, 2}, {1, 0, 0, 0}, {2, 1, 0, 0}};
  Panel p;
  p.set("main_converter_selector", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE("prior " + std::to_string(c.prior) + ", bus " + std::to_string(c.generator_bus) + ", PP.11 " +
                 std::to_string(c.pp11));
    p.set("standby_converter_state", c.prior);
    p.set("bus_generators_powered", c.generator_bus);
    p.set("bus_pp11_powered", c.pp11);
    p.frames(3);
    EXPECT_EQ(p.get("standby_converter_state"), c.standby);
  }
}

// Every switch shows exactly one image, of the day set by day and of the night set by night.
TEST(Converters, SwitchImagesOfTheDayAndNightSets) {
  struct Case {
    const char* field;
    int position;
    size_t day_depth;  // its night twin is 10 deeper
    size_t others[2];  // the switch's other day images (0: none)
  };
  const Case cases[] = {
      {"standby_converter_switch", 1, 1, {2, 3}}, {"standby_converter_switch", 0, 2, {1, 3}},
      {"standby_converter_switch", 2, 3, {1, 2}}, {"main_converter_selector", 1, 4, {5, 6}},
      {"main_converter_selector", 0, 5, {4, 6}},  {"main_converter_selector", 2, 6, {4, 5}},
      {"converter2_switch", 1, 7, {8, 0}},        {"converter2_switch", 0, 8, {7, 0}},
  };
  Panel p;
  for (int night : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " at " + std::to_string(c.position) + (night ? " by night" : " by day"));
      p.set("panel_night_lighting_on", night);
      p.set(c.field, c.position);
      p.frames(1);
      EXPECT_EQ(p.shown("elec_conv_vx", 10), night == 1) << "night background";
      EXPECT_EQ(p.shown("elec_conv_vx", c.day_depth), night == 0);
      EXPECT_EQ(p.shown("elec_conv_vx", c.day_depth + 10), night == 1);
      for (size_t other : c.others) {
        if (other == 0) continue;
        EXPECT_FALSE(p.shown("elec_conv_vx", other)) << other;
        EXPECT_FALSE(p.shown("elec_conv_vx", other + 10)) << other + 10;
      }
    }
  }
}

// The panel's elements as declared: bitmap, position and image flags, depth by depth.
TEST(Converters, ChainAsDeclared) {
  struct Element {
    uint32_t bitmap;
    int x, y;
    uint32_t flags;
  };
  const Element expected[] = {
      {4944, 0, 0, 0x00000001},    {12624, 13, 42, 0x00000003},  {4976, 13, 50, 0x40000003},
      {12608, 13, 55, 0x40000003}, {5152, 43, 52, 0x00000003},   {4976, 55, 50, 0x40000003},
      {5184, 57, 52, 0x40000003},  {12624, 134, 43, 0x00000003}, {5120, 134, 55, 0x40000003},
      {21040, 11, 16, 0x40000007}, {4960, 0, 0, 0x40000007},     {5232, 13, 42, 0x00000007},
      {4992, 13, 50, 0x40000007},  {5136, 13, 55, 0x40000007},   {5168, 43, 52, 0x40000007},
      {4992, 55, 50, 0x40000007},  {5200, 57, 52, 0x40000007},   {5232, 134, 43, 0x40000007},
      {5136, 134, 55, 0x40000007}, {21040, 11, 16, 0x40000007},  {4912, 94, 16, 0x40000007},
      {4880, 54, 16, 0x40000007},
  };
  Host h(TARNOPEL_MODULE_FILE);
  const GAUGEHDR& g = h.gauge(*h.find_gauge("elec_conv_vx"));
  const ELEMENT_HEADER* e = g.elements_list[0];
  for (size_t depth = 0; depth < std::size(expected); ++depth) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->resource_id, expected[depth].bitmap);
    EXPECT_EQ(e->position.x, expected[depth].x);
    EXPECT_EQ(e->position.y, expected[depth].y);
    EXPECT_EQ(e->image_flags, expected[depth].flags);
    e = e->next_element != nullptr ? e->next_element[0] : nullptr;
  }
  EXPECT_EQ(e, nullptr) << "21 elements after the background";
}

// ---------------------------------------------------------------------------------------------
// AC voltmeter phase switch

// On its own panel, so that no converter rewrites the phase flags: the voltmeter reads 115 V
// from the phase the switch chooses, and only a phase flag at exactly 1 counts as live.
TEST(AcPhaseSwitch, VoltmeterReadsTheChosenPhase) {
  struct Case {
    int selector, phase_a, phase_c;
    int volts;
    bool image_a;
  };
  const Case cases[] = {
      {1, 1, 0, 115, true}, {1, 0, 1, 0, true},    {2, 1, 0, 0, false}, {2, 0, 1, 115, false},
      {1, 2, 0, 0, true},   {3, 0, 1, 115, false}, {0, 1, 0, 0, false},
  };
  Panel p("window main\ngauge elec_ac_sw_vx 0 0\ngauge elec_volt_ac_vx 200 0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE("selector " + std::to_string(c.selector) + ", A " + std::to_string(c.phase_a) + ", C " +
                 std::to_string(c.phase_c));
    p.set("ac_phase_selector", c.selector);
    p.set("ac_phase_a_powered", c.phase_a);
    p.set("ac_phase_c_powered", c.phase_c);
    p.frames(1);
    EXPECT_EQ(p.get("ac_voltmeter_value"), c.volts);
    EXPECT_EQ(p.element("elec_volt_ac_vx", 1).value[0], c.volts);
    EXPECT_EQ(p.shown("elec_ac_sw_vx", 1), c.image_a);
    EXPECT_EQ(p.shown("elec_ac_sw_vx", 2), !c.image_a);
  }
}

// ---------------------------------------------------------------------------------------------
// Breakers and overheat lamps

// One frame of one side of elec_breaker_vx, alone on its panel (the trip panel, which also
// clears the fault warning, is not placed).
TEST(Breakers, OverheatAcknowledgementAndLamps) {
  struct Case {
    int breaker, fault, test, pp11, warning;
    int fault_after, test_after;
    bool lamp;
    int warning_after;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0, 0, 0, false, 0},
      {1, 1, 0, 1, 0, 1, 0, true, 1},   // an overheat lights the lamp and warns
      {1, 1, 0, 0, 0, 1, 0, false, 0},  // no lamp and no warning without PP.11
      {1, 0, 1, 1, 0, 0, 1, true, 1},   // the lamp test, kept at "NORMAL"
      {1, 0, 1, 0, 0, 0, 1, false, 0},
      {0, 1, 0, 1, 1, 2, 0, false, 0},  // "COUPE" acknowledges: lamp out, warning cleared
      {0, 0, 1, 1, 1, 0, 0, false, 0},  // "COUPE" ends the lamp test
      {0, 2, 0, 1, 1, 2, 0, false, 0},
      {1, 2, 0, 1, 0, 2, 0, false, 0},  // acknowledged, back at "NORMAL": stays out
      {1, 2, 0, 1, 1, 2, 0, false, 1},  // at "NORMAL" the warning is left as it was
  };
  struct Side {
    const char *breaker, *fault, *test;
    size_t lamp, other_lamp;
  };
  const Side sides[] = {{"gen1_breaker_switch", "gen1_overheat_fault", "breaker_overheat_test_left", 9, 10},
                        {"gen2_breaker_switch", "gen2_overheat_fault", "breaker_overheat_test_right", 10, 9}};
  Panel p("window main\ngauge elec_breaker_vx 0 0\n");
  for (const Side& s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.breaker) + " " + std::to_string(c.breaker) + ", fault " + std::to_string(c.fault) +
                   ", test " + std::to_string(c.test) + ", PP.11 " + std::to_string(c.pp11));
      p.set(s.breaker, c.breaker);
      p.set(s.fault, c.fault);
      p.set(s.test, c.test);
      p.set("bus_pp11_powered", c.pp11);
      p.set("elec_fault_warning", c.warning);
      p.frames(1);
      EXPECT_EQ(p.get(s.fault), c.fault_after);
      EXPECT_EQ(p.get(s.test), c.test_after);
      EXPECT_EQ(p.shown("elec_breaker_vx", s.lamp), c.lamp);
      EXPECT_FALSE(p.shown("elec_breaker_vx", s.other_lamp));
      EXPECT_EQ(p.get("elec_fault_warning"), c.warning_after);
    }
    p.set(s.breaker, 1);
    p.set(s.fault, 0);
    p.set(s.test, 0);
  }
}

TEST(Breakers, SwitchAndGuardImages) {
  struct Case {
    int breaker, guard;
    bool guard_closed, guard_lifted, normal_lifted, coupe;
  };
  const Case cases[] = {
      {1, 0, true, false, false, false},
      {1, 1, false, true, true, false},
      {0, 1, false, true, false, true},
      {0, 0, false, true, false, true},  // set to "COUPE" from elsewhere: the guard is drawn lifted
  };
  Panel p("window main\ngauge elec_breaker_vx 0 0\n");
  for (int side = 0; side < 2; ++side) {
    const std::string gen = side == 0 ? "gen1" : "gen2";
    for (const Case& c : cases) {
      SCOPED_TRACE(gen + " breaker " + std::to_string(c.breaker) + ", guard " + std::to_string(c.guard));
      p.set(gen + "_breaker_switch", c.breaker);
      p.set(gen + "_breaker_guard_open", c.guard);
      p.frames(1);
      EXPECT_EQ(p.shown("elec_breaker_vx", 1 + side), c.guard_closed);
      EXPECT_EQ(p.shown("elec_breaker_vx", 3 + side), c.guard_lifted);
      EXPECT_EQ(p.shown("elec_breaker_vx", 5 + side), c.normal_lifted);
      EXPECT_EQ(p.shown("elec_breaker_vx", 7 + side), c.coupe);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Hold counters and the reset switch

TEST(HoldButtons, APressGivesTwelveFromRestAndHoldsFromTenToTwelve) {
  struct Case {
    int start;
    bool left;
    int after;
  };
  const Case cases[] = {
      {0, false, 12},   {1, false, 3},   {10, false, 12},  {11, false, 11},
      {12, false, 12},  {-5, false, -5},  // the reset switch springing back from the left: a push right waits
      {0, true, -12},   {-1, true, -3},  {-10, true, -12}, {-11, true, -11},
      {-12, true, -12}, {5, true, 5},
  };
  for (const Case& c : cases) {
    int8_t counter = static_cast<int8_t>(c.start);
    if (c.left)
      tarnopel::kit::hold_press(counter, -1);
    else
      tarnopel::kit::hold_press(counter, +1);
    EXPECT_EQ(counter, c.after) << "from " << c.start << (c.left ? " left" : " right");
  }
  uint8_t button = 0;
  tarnopel::kit::hold_press(button);
  EXPECT_EQ(button, 12) << "the unsigned buttons";
}

// The reset switch through its boxes, step by step: the counter after each action, and the
// image it shows (1 left, 2 centre, 3 right).
TEST(ResetSwitch, SignedCounterSequence) {
  enum Action { hold_left, hold_right, click_left, click_right, frames };
  struct Step {
    Action action;
    int n;
    int counter;
    size_t image;
  };
  const Step steps[] = {
      {hold_left, 1, -11, 1}, {frames, 10, -1, 1},    {frames, 1, 0, 2},       {frames, 1, 0, 2},
      {hold_right, 1, 11, 3}, {click_left, 0, 11, 3}, {frames, 1, 10, 3},      {click_right, 0, 12, 3},
      {frames, 12, 0, 2},     {hold_left, 2, -10, 1}, {hold_left, 3, -11, 1},  {click_right, 0, -11, 1},
      {hold_right, 5, -6, 1}, {frames, 6, 0, 2},      {hold_right, 20, 10, 3}, {frames, 9, 1, 3},
      {click_right, 0, 3, 3}, {frames, 3, 0, 2},
  };
  Panel p("window main\ngauge elec_break_reset_vx 0 0\n");
  const PIXPOINT left{95, 20}, right{140, 20};
  int index = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    switch (s.action) {
      case hold_left: p.hold("elec_break_reset_vx", left, s.n); break;
      case hold_right: p.hold("elec_break_reset_vx", right, s.n); break;
      case click_left: p.click("elec_break_reset_vx", left); break;
      case click_right: p.click("elec_break_reset_vx", right); break;
      case frames: p.frames(s.n); break;
    }
    EXPECT_EQ(p.get("reset_switch_counter"), s.counter);
    for (size_t image : {1u, 2u, 3u}) EXPECT_EQ(p.shown("elec_break_reset_vx", image), image == s.image) << image;
  }
}

// ---------------------------------------------------------------------------------------------
// DC voltmeter selector

TEST(DcVoltmeterSelector, TurnsWithinItsSixPositions) {
  struct Case {
    int start;
    bool up;
    int after;
  };
  const Case cases[] = {{0, false, 0}, {0, true, 1},  {1, false, 0}, {4, true, 5},
                        {5, true, 5},  {5, false, 4}, {9, false, 5}, {9, true, 5}};
  Panel p("window main\ngauge elec_dcvolt_sel_vx 0 0\n");
  for (const Case& c : cases) {
    p.set("dc_voltmeter_selector", c.start);
    p.click("elec_dcvolt_sel_vx", c.up ? PIXPOINT{115, 182} : PIXPOINT{2, 100});
    EXPECT_EQ(p.get("dc_voltmeter_selector"), c.after) << "from " << c.start << (c.up ? " up" : " down");
  }
}

TEST(DcVoltmeterSelector, PointerAtEachPosition) {
  const PIXPOINT tips[] = {{41, 180}, {25, 140}, {42, 107}, {80, 107}, {98, 140}, {80, 180}};
  Panel p("window main\ngauge elec_dcvolt_sel_vx 0 0\n");
  for (int position = 0; position <= 5; ++position) {
    p.set("dc_voltmeter_selector", position);
    p.frames(1);
    const host::ElementState& pointer = p.element("elec_dcvolt_sel_vx", 1);
    EXPECT_EQ(pointer.value[0], position);
    EXPECT_NEAR(std::fmod(pointer.needle_angle + 720.0, 360.0), host::bearing({59, 141}, tips[position]), 1e-9)
        << "position " << position;
  }
}

// ---------------------------------------------------------------------------------------------
// Meters

// Each meter pins its shared value to its scale and writes the pinned value back. Values the
// field cannot hold are saturated by the write itself (batnorm_ammeter_value is a signed byte).
TEST(Meters, ClampTheSharedValueInPlace) {
  struct Case {
    const char* gauge;
    const char* field;
    double written;
    double shown;
  };
  const Case cases[] = {
      {"elec_amp_batnorm_vx", "batnorm_ammeter_value", -130, -120},
      {"elec_amp_batnorm_vx", "batnorm_ammeter_value", 127, 120},
      {"elec_amp_batnorm_vx", "batnorm_ammeter_value", -121, -120},
      {"elec_amp_batnorm_vx", "batnorm_ammeter_value", -120, -120},
      {"elec_amp_batnorm_vx", "batnorm_ammeter_value", -10, -10},
      {"elec_amp_batstby_vx", "batstby_ammeter_value", -251, -250},
      {"elec_amp_batstby_vx", "batstby_ammeter_value", 1e6, 250},
      {"elec_amp_batstby_vx", "batstby_ammeter_value", 249, 249},
      {"elec_amp_gen1_vx", "gen1_current", 61, 60},
      {"elec_amp_gen1_vx", "gen1_current", 255, 60},
      {"elec_amp_gen1_vx", "gen1_current", 0, 0},
      {"elec_amp_gen2_vx", "gen2_current", 200, 60},
      {"elec_amp_gen2_vx", "gen2_current", 45, 45},
      {"elec_volt_dc_vx", "dc_voltmeter_value", 36, 35},
      {"elec_volt_dc_vx", "dc_voltmeter_value", 24, 24},
      {"elec_volt_ac_vx", "ac_voltmeter_value", 131, 130},
      {"elec_volt_ac_vx", "ac_voltmeter_value", 115, 115},
  };
  Panel p(
      "window main\n"
      "gauge elec_amp_batnorm_vx 0 0\ngauge elec_amp_batstby_vx 0 0\ngauge elec_amp_gen1_vx 0 0\n"
      "gauge elec_amp_gen2_vx 0 0\ngauge elec_volt_dc_vx 0 0\ngauge elec_volt_ac_vx 0 0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.written));
    p.set(c.field, c.written);
    p.frames(1);
    EXPECT_EQ(p.element(c.gauge, 1).value[0], c.shown);
    EXPECT_EQ(p.get(c.field), c.shown);
  }
}

// A needle turns along its dial at most 6 degrees a frame toward the point of its value.
TEST(Meters, NeedleTurnsAtMostSixDegreesAFrame) {
  Panel p("window main\ngauge elec_amp_gen1_vx 0 0\n");
  p.frames(1);
  const host::ElementState& needle = p.element("elec_amp_gen1_vx", 1);
  const auto& record = *reinterpret_cast<const ELEMENT_NEEDLE*>(needle.element);
  EXPECT_NEAR(needle.needle_angle, host::needle_angle(record, 0), 1e-9);
  p.set("gen1_current", 60);
  const double target = host::needle_angle(record, 60);
  const double travel = target - needle.needle_angle;
  ASSERT_GT(travel, 100.0) << "0 A at the left stop, 60 A at the right stop";
  const int frames_needed = static_cast<int>(std::ceil(travel / 6.0));
  double before = needle.needle_angle;
  for (int f = 1; f < frames_needed; ++f) {
    p.frames(1);
    EXPECT_NEAR(needle.needle_angle - before, 6.0, 1e-9) << "frame " << f;
    before = needle.needle_angle;
  }
  p.frames(1);
  EXPECT_NEAR(needle.needle_angle, target, 1e-9);
  p.frames(1);
  EXPECT_NEAR(needle.needle_angle, target, 1e-9);
}

// The six meters as declared: no callback, no box, one needle movement, their own dial,
// caption and scale.
TEST(Meters, DeclaredWithoutCallbackOrBox) {
  struct Case {
    const char* gauge;
    uint32_t dial, caption;
    uint32_t scale_points;
    double first_value, last_value;
    PIXPOINT first_point;
  };
  const Case cases[] = {
      {"elec_amp_batnorm_vx", 576, 560, 5, 120, -120, {9, 51}},
      {"elec_amp_batstby_vx", 608, 592, 3, 250, -250, {8, 51}},
      {"elec_amp_gen1_vx", 640, 624, 5, 0, 60, {7, 50}},
      {"elec_amp_gen2_vx", 640, 624, 5, 0, 60, {7, 50}},
      {"elec_volt_dc_vx", 1344, 1328, 5, 0, 35, {9, 50}},
      {"elec_volt_ac_vx", 1312, 1296, 4, 0, 130, {8, 50}},
  };
  Host h(TARNOPEL_MODULE_FILE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    const GAUGEHDR& g = h.gauge(*h.find_gauge(c.gauge));
    EXPECT_EQ(g.gauge_callback, nullptr);
    EXPECT_EQ(g.mouse_rect[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_END_PARENT));
    const ELEMENT_HEADER* dial = g.elements_list[0];
    EXPECT_EQ(dial->resource_id, c.dial);
    const auto* needle = reinterpret_cast<const ELEMENT_NEEDLE*>(dial->next_element[0]);
    EXPECT_EQ(needle->header.element_type, static_cast<uint32_t>(ELEMENT_TYPE_NEEDLE));
    EXPECT_EQ(needle->header.resource_id, 544u);
    EXPECT_EQ(needle->header.position.x, 67);
    EXPECT_EQ(needle->header.position.y, 83);
    EXPECT_EQ(needle->header.image_flags, 0x00004003u);
    EXPECT_EQ(needle->needle_pivot.x, -1);
    EXPECT_EQ(needle->needle_pivot.y, 3);
    EXPECT_EQ(needle->max_degrees_per_tick, 6.0);
    ASSERT_EQ(needle->nonlinearity_count, c.scale_points);
    EXPECT_EQ(needle->nonlinearity[0].value, c.first_value);
    EXPECT_EQ(needle->nonlinearity[0].point.x, c.first_point.x);
    EXPECT_EQ(needle->nonlinearity[0].point.y, c.first_point.y);
    EXPECT_EQ(needle->nonlinearity[c.scale_points - 1].value, c.last_value);
    const ELEMENT_HEADER* caption = needle->header.next_element[0];
    EXPECT_EQ(caption->element_type, static_cast<uint32_t>(ELEMENT_TYPE_ICON));
    EXPECT_EQ(caption->resource_id, c.caption);
    EXPECT_EQ(caption->position.x, 5);
    EXPECT_EQ(caption->position.y, 75);
    EXPECT_EQ(caption->image_flags, 0x00000003u);
    EXPECT_EQ(caption->next_element, nullptr);
  }
}

}  // namespace
