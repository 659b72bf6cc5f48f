// The fuel system through a freshly loaded module: feed pressure, booster pumps and their
// automatic modes, the low-pressure latch, the feed decision sent to the host's tank selectors,
// the quantity dials and the fuel-used counters. Each test places only the gauges it is about,
// with the aircraft model off, so that it holds every host token itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

using host::Host;

constexpr uint32_t engine_1_speed = 0x271;
constexpr uint32_t engine_2_speed = 0x284;
constexpr uint32_t altitude = 0x4a;
constexpr uint32_t engine_1_selector = 0x133;
constexpr uint32_t engine_2_selector = 0x38a;
constexpr uint32_t nav_lights = 0x26b;

// The shared cockpit (tests/cockpit.h) on the gauges a test names.
struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;

  // Key events with ids in [first, first + 5].
  std::vector<uint32_t> events_from(uint32_t first) const {
    std::vector<uint32_t> out;
    for (const host::KeyEvent& e : host().key_events()) {
      if (e.id >= first && e.id <= first + 5) out.push_back(e.id);
    }
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// Feed pressure

struct Pumps {
  int a, b, c, d;
};

struct PressureCase {
  const char* what;
  int left, right;              // pressures before the frame, tenths of psi
  int left_valve, right_valve;  // lever 2 of each side
  int crossfeed;
  Pumps left_pumps, right_pumps;  // running
  double speed_1, speed_2;        // engine turbine speeds, percent
  int left_after, right_after;
};

TEST(FuelPressure, OneFrameOfThePressureModel) {
  const Pumps none{0, 0, 0, 0}, only_a{1, 0, 0, 0}, only_b{0, 1, 0, 0}, only_c{0, 0, 1, 0}, only_d{0, 0, 0, 1};
  const PressureCase cases[] = {
      // Pumps A, B and D build 1 psi a frame up to 24 psi, then the regulator holds 25 psi.
      {"A builds", 100, 250, 1, 1, 0, only_a, only_d, 0, 0, 110, 250},
      {"B builds", 0, 250, 1, 1, 0, only_b, only_d, 0, 0, 10, 250},
      {"D at 24 psi", 240, 250, 1, 1, 0, only_d, only_d, 0, 0, 250, 250},
      {"above 24 psi, standing", 241, 253, 1, 1, 0, only_a, only_d, 0, 0, 250, 250},
      {"well above, standing", 260, 300, 1, 1, 0, only_a, only_d, 0, 0, 257, 297},
      {"above 24 psi, drawing", 259, 259, 1, 1, 0, only_a, only_d, 30, 30, 250, 250},
      {"well above, drawing", 260, 400, 1, 1, 0, only_a, only_d, 30, 30, 250, 390},
      // Pump C climbs half as fast and holds 25 psi, from above as well.
      {"C climbs", 100, 244, 1, 1, 0, only_c, only_c, 0, 0, 105, 249},
      {"C holds", 245, 400, 1, 1, 0, only_c, only_c, 0, 0, 250, 250},
      {"C before the others", 100, 100, 1, 1, 0, Pumps{1, 1, 1, 1}, only_c, 0, 0, 105, 105},
      // Without pumps, or with the valve shut, the pressure bleeds away.
      {"no pump, standing", 4, 3, 1, 1, 0, none, none, 0, 0, 1, 0},
      {"no pump, standing, low", 2, 200, 1, 1, 0, none, none, 0, 0, 0, 197},
      {"no pump, drawing", 11, 10, 1, 1, 0, none, none, 21, 21, 1, 0},
      {"no pump, drawing, low", 9, 250, 1, 1, 0, none, none, 21, 21, 0, 240},
      {"exactly 20 % does not draw", 100, 100, 1, 1, 0, none, none, 20, 20, 97, 97},
      {"valve shut, pumps running", 250, 250, 0, 0, 0, Pumps{1, 1, 1, 1}, Pumps{1, 1, 1, 1}, 0, 30, 247, 240},
      // The crossfeed: a side without pumps takes the other side's pressure, valve open or shut.
      {"crossfeed, left valve open", 0, 250, 1, 1, 1, none, only_d, 0, 0, 250, 250},
      {"crossfeed, left valve shut", 0, 250, 0, 1, 1, none, only_d, 0, 0, 250, 250},
      {"crossfeed, source valve shut", 100, 250, 1, 0, 1, none, only_d, 0, 0, 97, 247},
      {"crossfeed, own pump runs", 100, 250, 1, 1, 1, only_a, only_d, 0, 0, 110, 250},
      {"crossfeed, right takes the new left", 100, 0, 1, 1, 1, only_c, none, 0, 0, 105, 105},
      // Both sides without pumps: the left takes the old right, the right the new left.
      {"crossfeed, no pumps at all", 100, 200, 1, 1, 1, none, none, 0, 0, 200, 200},
      // Through the open crossfeed a running engine draws on both sides: 25.9 psi comes down to
      // 25 at once, as under a drawing engine.
      {"crossfeed, engine 2 draws on the left", 259, 259, 1, 1, 1, only_a, only_a, 0, 30, 250, 250},
      {"crossfeed, engine 1 draws on the right", 259, 259, 1, 1, 1, only_a, only_a, 30, 0, 250, 250},
      {"crossfeed closed: engine 2 draws on the right only", 259, 259, 1, 1, 0, only_a, only_a, 0, 30, 256, 250},
  };
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"fuel_press_vx"};
    k.set("fuel_press_left", c.left);
    k.set("fuel_press_right", c.right);
    k.set("fuel_valve_left_2", c.left_valve);
    k.set("fuel_valve_right_2", c.right_valve);
    k.set("fuel_crossfeed_open", c.crossfeed);
    const char* sides[2] = {"left", "right"};
    const Pumps* pumps[2] = {&c.left_pumps, &c.right_pumps};
    for (int s = 0; s < 2; ++s) {
      const std::string p = std::string("pump_") + sides[s] + "_";
      k.set(p + "a_running", pumps[s]->a);
      k.set(p + "b_running", pumps[s]->b);
      k.set(p + "c_running", pumps[s]->c);
      k.set(p + "d_running", pumps[s]->d);
    }
    k.token(engine_1_speed, c.speed_1);
    k.token(engine_2_speed, c.speed_2);
    // The draw flags settle in the first frame; the pressures are set again for the one that counts.
    k.frames();
    k.set("fuel_press_left", c.left);
    k.set("fuel_press_right", c.right);
    k.frames();
    EXPECT_EQ(k.get("fuel_press_left"), c.left_after);
    EXPECT_EQ(k.get("fuel_press_right"), c.right_after);
  }
}

TEST(FuelPressure, WhichSidesTheEnginesDrawOn) {
  struct Case {
    int crossfeed;
    double speed_1, speed_2;
    int draw_left, draw_right;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},    {0, 20.5, 0, 1, 0}, {0, 0, 20.5, 0, 1}, {0, 20, 20, 0, 0},
      {1, 20.5, 0, 1, 1}, {1, 0, 20.5, 1, 1}, {1, 20, 20, 0, 0},  {0, 50, 50, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crossfeed " << c.crossfeed << ", " << c.speed_1 << " % / " << c.speed_2
                                    << " %");
    Cockpit k{"fuel_press_vx"};
    k.set("fuel_crossfeed_open", c.crossfeed);
    k.token(engine_1_speed, c.speed_1);
    k.token(engine_2_speed, c.speed_2);
    k.frames(2);
    EXPECT_EQ(k.get("fuel_draw_left"), c.draw_left);
    EXPECT_EQ(k.get("fuel_draw_right"), c.draw_right);
  }
}

// The left side's draw is decided before the right engine's speed is looked up again: through
// the crossfeed it follows engine 2 one frame late, the right side's at once.
TEST(FuelPressure, LeftDrawSeesEngineTwoOneFrameLate) {
  Cockpit k{"fuel_press_vx"};
  k.set("fuel_crossfeed_open", 1);
  k.frames();
  k.token(engine_2_speed, 40);
  k.frames();
  EXPECT_EQ(k.get("fuel_draw_right"), 1);
  EXPECT_EQ(k.get("fuel_draw_left"), 0);
  k.frames();
  EXPECT_EQ(k.get("fuel_draw_left"), 1);
}

TEST(FuelPressure, TheDialFollowsOnlyOnTheInstrumentAcAndClampsWhatItShows) {
  Cockpit k{"fuel_press_vx"};
  k.set("fuel_press_left", 150);
  k.set("fuel_press_right", 120);
  k.set("pump_left_d_running", 0);
  k.set("pump_right_d_running", 0);
  k.frames();
  EXPECT_EQ(k.get("fuel_press_left_shown"), 0) << "no 26 V AC: the needles stay";
  k.set("ac_26v_powered", 1);
  k.frames();
  EXPECT_EQ(k.get("fuel_press_left_shown"), 144);
  EXPECT_EQ(k.get("fuel_press_right_shown"), 114);
  EXPECT_EQ(k.element("fuel_press_vx", 1).value[0], 144);
  EXPECT_EQ(k.element("fuel_press_vx", 2).value[0], 114);

  // Out of the dial's range: the needle stops at its end and the shown value is limited there.
  struct Case {
    int shown, needle;
  };
  k.set("ac_26v_powered", 0);
  for (const Case c : {Case{600, 500}, Case{-40, 0}, Case{500, 500}, Case{0, 0}}) {
    k.set("fuel_press_left_shown", c.shown);
    k.set("fuel_press_right_shown", c.shown);
    k.frames();
    EXPECT_EQ(k.element("fuel_press_vx", 1).value[0], c.needle) << c.shown;
    EXPECT_EQ(k.element("fuel_press_vx", 5).value[0], c.needle) << c.shown;
    EXPECT_EQ(k.get("fuel_press_left_shown"), c.needle) << "written back";
    EXPECT_EQ(k.get("fuel_press_right_shown"), c.needle) << "written back";
  }
}

// ---------------------------------------------------------------------------------------------
// Booster pumps

struct Side {
  const char* gauge;
  const char* name;  // "left" / "right"
  const char* pressure;
  const char* hp_cock;
  const char* contents;
};
constexpr Side left_side{"fuel_pumps_lh_vx", "left", "fuel_press_left", "hp_cock_open_1", "fuel_qty_main_left_kg"};
constexpr Side right_side{"fuel_pumps_rh_vx", "right", "fuel_press_right", "hp_cock_open_2", "fuel_qty_main_right_kg"};

std::string pump(const Side& side, const char* rest) { return std::string("pump_") + side.name + "_" + rest; }

TEST(FuelPumps, PumpAInEachPosition) {
  struct Case {
    const char* what;
    int a_switch, d_switch, pp11, cock, pressure, before, after;
  };
  const Case cases[] = {
      {"automatic starts at 10 psi", 2, 0, 1, 1, 100, 0, 1},
      {"automatic does not start above", 2, 0, 1, 1, 101, 0, 0},
      {"automatic keeps running between", 2, 0, 1, 1, 239, 1, 1},
      {"automatic stops at 24 psi", 2, 0, 1, 1, 240, 1, 0},
      {"automatic stops above", 2, 0, 1, 1, 300, 1, 0},
      {"with D on it keeps running", 2, 1, 1, 1, 240, 1, 1},
      {"with D on it keeps running high", 2, 1, 1, 1, 400, 1, 1},
      {"with D on it still starts at 10 psi", 2, 1, 1, 1, 100, 0, 1},
      {"automatic without PP.11", 2, 0, 0, 1, 50, 1, 0},
      {"automatic with the HP cock shut", 2, 0, 1, 0, 50, 1, 0},
      {"on", 1, 0, 1, 0, 400, 0, 1},
      {"on without PP.11", 1, 0, 0, 1, 50, 1, 0},
      {"off", 0, 1, 1, 1, 50, 1, 0},
      {"a position the switch has not", 3, 1, 1, 1, 50, 1, 0},
  };
  for (const Side& side : {left_side, right_side}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
      Cockpit k{side.gauge};
      k.set(pump(side, "a_switch"), c.a_switch);
      k.set(pump(side, "d_switch"), c.d_switch);
      k.set("bus_pp11_powered", c.pp11);
      k.set(side.hp_cock, c.cock);
      k.set(side.pressure, c.pressure);
      k.set(pump(side, "a_running"), c.before);
      k.frames();
      EXPECT_EQ(k.get(pump(side, "a_running")), c.after);
    }
  }
}

TEST(FuelPumps, PumpsBCAndD) {
  struct Case {
    const char* what;
    const char* pump;  // "b", "c", "d"
    int position, pp11, safety_bus;
    double contents_kg;
    int running;
  };
  const Case cases[] = {
      {"B automatic, 199 kg left", "b", 2, 0, 1, 199.9, 1},
      {"B automatic, 200 kg left", "b", 2, 1, 1, 200.0, 0},
      {"B automatic without its bus", "b", 2, 1, 0, 10.0, 0},
      {"B on", "b", 1, 0, 1, 5000.0, 1},
      {"B on without its bus", "b", 1, 1, 0, 5000.0, 0},
      {"B off", "b", 0, 1, 1, 10.0, 0},
      {"C on", "c", 1, 1, 0, 5000.0, 1},
      {"C on without PP.11", "c", 1, 0, 1, 5000.0, 0},
      {"C off", "c", 0, 1, 1, 5000.0, 0},
      {"D on", "d", 1, 0, 1, 5000.0, 1},
      {"D on without its bus", "d", 1, 1, 0, 5000.0, 0},
      {"D off", "d", 0, 1, 1, 5000.0, 0},
  };
  for (const Side& side : {left_side, right_side}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
      Cockpit k{side.gauge};
      const std::string p = c.pump;
      k.set(pump(side, (p + "_switch").c_str()), c.position);
      k.set(pump(side, (p + "_running").c_str()), 1 - c.running);
      k.set("bus_pp11_powered", c.pp11);
      k.set("bus_bat_secu_powered", c.safety_bus);
      k.set(side.contents, c.contents_kg);
      k.frames();
      EXPECT_EQ(k.get(pump(side, (p + "_running").c_str())), c.running);
    }
  }
}

TEST(FuelPumps, LowPressureLatch) {
  struct Case {
    const char* what;
    int d_switch, pressure, d_ran, safety_bus, low_before, low_after, d_after;
  };
  const Case cases[] = {
      {"D on: 11 psi lights it", 1, 110, 1, 1, 0, 1, 1},
      {"D on: above 11 psi it stays out", 1, 111, 1, 1, 0, 0, 1},
      {"D on: above 11 psi with D running it goes out", 1, 111, 1, 1, 1, 0, 1},
      {"D on: above 11 psi, D stopped the frame before: latched", 1, 111, 0, 1, 1, 1, 1},
      {"D on without its bus: latched", 1, 250, 0, 0, 1, 1, 0},
      {"D on: at 11 psi it stays lit", 1, 0, 1, 1, 1, 1, 1},
      {"D off: lit at 11 psi", 0, 110, 1, 1, 0, 1, 0},
      {"D off: out above 11 psi at once", 0, 111, 0, 1, 1, 0, 0},
  };
  for (const Side& side : {left_side, right_side}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
      Cockpit k{side.gauge};
      const std::string low = std::string("fuel_low_press_") + side.name;
      k.set(pump(side, "d_switch"), c.d_switch);
      k.set(pump(side, "d_running"), c.d_ran);
      k.set(side.pressure, c.pressure);
      k.set("bus_bat_secu_powered", c.safety_bus);
      k.set(low, c.low_before);
      k.frames();
      EXPECT_EQ(k.get(low), c.low_after);
      EXPECT_EQ(k.get(pump(side, "d_running")), c.d_after);
    }
  }
}

TEST(FuelPumps, LightsAndTheirDimmedImages) {
  struct Case {
    const char* what;
    int low_pressure, safety_bus, pp11;
    double contents_kg, nav_lights;
    bool red, red_dimmed, amber, amber_dimmed;
  };
  const Case cases[] = {
      {"all out", 0, 1, 1, 5000, 0, false, false, false, false},
      {"red", 1, 1, 0, 5000, 0, true, false, false, false},
      {"red dimmed", 1, 1, 0, 5000, 1, false, true, false, false},
      {"red without its bus", 1, 0, 1, 5000, 0, false, false, false, false},
      {"amber", 0, 0, 1, 199, 0, false, false, true, false},
      {"amber dimmed", 0, 0, 1, 199, 1, false, false, false, true},
      {"amber at 200 kg", 0, 0, 1, 200, 0, false, false, false, false},
      {"amber without PP.11", 0, 1, 0, 10, 0, false, false, false, false},
      {"lights dimmed only at exactly 1.0", 1, 1, 1, 10, 0.5, true, false, true, false},
  };
  for (const Side& side : {left_side, right_side}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
      Cockpit k{side.gauge};
      // D off: the light follows the pressure, so set the pressure for the wanted condition.
      k.set(pump(side, "d_switch"), 0);
      k.set(side.pressure, c.low_pressure == 1 ? 0 : 250);
      k.set("bus_bat_secu_powered", c.safety_bus);
      k.set("bus_pp11_powered", c.pp11);
      k.set(side.contents, c.contents_kg);
      k.token(nav_lights, c.nav_lights);
      k.frames();
      EXPECT_EQ(k.shown(side.gauge, 22), c.red);
      EXPECT_EQ(k.shown(side.gauge, 24), c.red_dimmed);
      EXPECT_EQ(k.shown(side.gauge, 21), c.amber);
      EXPECT_EQ(k.shown(side.gauge, 23), c.amber_dimmed);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Feed: the host's tank selectors

struct FeedCase {
  const char* what;
  int valve;           // own lever 2
  int pressure;        // own side
  int other_valve;     // the other side's lever 2
  int other_pressure;  // the other side's
  int crossfeed, pp11;
  double altitude_ft, speed;  // the engine's own speed
  bool pumped;                // pump B (or C) runs on the side
  double own_selector, other_selector;
  int wanted;  // the tank the selector event asks for, -1 for no event
};

void run_feed(const Side& side, const FeedCase& c) {
  const bool left = &side == &left_side;
  SCOPED_TRACE(std::string(side.gauge) + ": " + c.what);
  // The left panel keeps the copies of both host selectors.
  Cockpit k{"fuel_pumps_lh_vx", "fuel_pumps_rh_vx"};
  const char* own = left ? "left" : "right";
  const char* other = left ? "right" : "left";
  k.set(std::string("fuel_valve_") + own + "_2", c.valve);
  k.set(std::string("fuel_press_") + own, c.pressure);
  k.set(std::string("fuel_valve_") + other + "_2", c.other_valve);
  k.set(std::string("fuel_press_") + other, c.other_pressure);
  k.set("fuel_crossfeed_open", c.crossfeed);
  k.set("bus_pp11_powered", c.pp11);
  k.set("bus_bat_secu_powered", 1);
  // Pump B on its switch when the side is pumped, C off; A and D play no part in the choice.
  k.set(pump(side, "b_switch"), c.pumped ? 1 : 0);
  k.set(pump(side, "c_switch"), 0);
  k.token(altitude, c.altitude_ft);
  k.token(left ? engine_1_speed : engine_2_speed, c.speed);
  k.token(left ? engine_1_selector : engine_2_selector, c.own_selector);
  k.token(left ? engine_2_selector : engine_1_selector, c.other_selector);
  k.frames();
  const uint32_t base = left ? 0x101a3 : 0x103d4;
  const std::vector<uint32_t> sent = k.events_from(base);
  if (c.wanted < 0) {
    EXPECT_TRUE(sent.empty()) << "sent " << std::hex << (sent.empty() ? 0 : sent[0]);
  } else {
    ASSERT_EQ(sent.size(), 1u) << "one selector event for the engine";
    EXPECT_EQ(sent[0], base + static_cast<uint32_t>(c.wanted));
  }
}

TEST(FuelFeed, EngineOneFromItsTankOrThroughTheCrossfeed) {
  const FeedCase cases[] = {
      {"pumped by B", 1, 250, 1, 250, 0, 1, 0, 60, true, 0, 3, 2},
      {"A or D only: suction tank", 1, 250, 1, 250, 0, 1, 0, 60, false, 0, 3, 4},
      {"already on its tank: nothing sent", 1, 250, 1, 250, 0, 1, 0, 60, true, 2, 3, -1},
      {"at exactly 5 psi the side feeds", 1, 50, 1, 250, 0, 1, 30000, 0, false, 0, 3, 4},
      {"valve shut: no tank", 0, 250, 1, 250, 0, 1, 0, 60, true, 2, 3, 0},
      {"valve shut, already off: nothing", 0, 250, 1, 250, 0, 1, 0, 60, true, 0, 3, -1},
      {"no pressure: suction below 17000 ft", 1, 49, 1, 250, 0, 1, 16999, 20, true, 0, 3, 4},
      {"no pressure at 17000 ft: no tank", 1, 49, 1, 250, 0, 1, 17000, 60, true, 4, 3, 0},
      {"no pressure, engine below 20 %: no tank", 1, 0, 1, 250, 0, 1, 0, 19.9, true, 4, 3, 0},
      {"crossfeed: valve shut, engine 2 on its pumped tank", 0, 250, 1, 50, 1, 1, 0, 60, true, 2, 3, 3},
      {"crossfeed: valve shut, engine 2 on suction", 0, 250, 1, 250, 1, 1, 0, 60, true, 2, 5, 5},
      {"crossfeed: engine 2 on neither", 0, 250, 1, 250, 1, 1, 0, 60, true, 4, 2, 0},
      {"crossfeed: engine 2 on an unknown tank", 0, 250, 1, 250, 1, 1, 0, 60, true, 4, 7, 0},
      {"crossfeed: the right side has no pressure", 0, 250, 1, 49, 1, 1, 0, 60, true, 4, 3, 0},
      {"crossfeed: the right valve is shut", 0, 250, 0, 250, 1, 1, 0, 60, true, 4, 3, 0},
      {"crossfeed at 17000 ft without pressure", 1, 49, 1, 250, 1, 1, 17000, 60, true, 4, 5, 5},
      {"crossfeed, engine below 20 % without pressure", 1, 49, 1, 250, 1, 1, 0, 10, true, 4, 3, 3},
      {"crossfeed, the side able: its own tank", 1, 250, 1, 250, 1, 1, 0, 60, false, 0, 3, 4},
      {"crossfeed without PP.11: valve shut gives no tank", 0, 250, 1, 250, 1, 0, 0, 60, true, 3, 3, 0},
      {"crossfeed without PP.11: no suction at 17000 ft", 1, 49, 1, 250, 1, 0, 17000, 60, true, 4, 3, 0},
  };
  for (const FeedCase& c : cases) run_feed(left_side, c);
}

TEST(FuelFeed, EngineTwoFromItsTankOrThroughTheCrossfeed) {
  const FeedCase cases[] = {
      {"pumped by B", 1, 250, 1, 250, 0, 1, 0, 60, true, 0, 2, 3},
      {"A or D only: suction tank", 1, 250, 1, 250, 0, 1, 0, 60, false, 0, 2, 5},
      {"already on its tank: nothing sent", 1, 250, 1, 250, 0, 1, 0, 60, false, 5, 2, -1},
      {"valve shut: no tank", 0, 250, 1, 250, 0, 1, 0, 60, true, 3, 2, 0},
      {"no pressure: suction at 19999 ft", 1, 49, 1, 250, 0, 1, 19999, 20, true, 0, 2, 5},
      {"no pressure at 20000 ft: no tank", 1, 49, 1, 250, 0, 1, 20000, 60, true, 5, 2, 0},
      {"crossfeed: engine 1 on its pumped tank", 0, 250, 1, 250, 1, 1, 0, 60, true, 3, 2, 2},
      {"crossfeed: engine 1 on suction", 0, 250, 1, 250, 1, 1, 0, 60, true, 3, 4, 4},
      {"crossfeed: engine 1 on neither", 0, 250, 1, 250, 1, 1, 0, 60, true, 5, 3, 0},
      {"crossfeed at 20000 ft without pressure", 1, 49, 1, 250, 1, 1, 20000, 60, true, 5, 2, 2},
  };
  for (const FeedCase& c : cases) run_feed(right_side, c);
}

// A host selector on a value the cockpit does not use (1, or 6 and above, or a fraction) is kept
// as 6 and replaced by the wanted tank in the same frame.
TEST(FuelFeed, UnknownHostSelectorsAreReplacedAtOnce) {
  struct Case {
    double host;
    int copy;
  };
  const Case cases[] = {{0, 0}, {2, 2},   {3, 3},   {4, 4},   {5, 5},  {1, 6},   {6, 6},
                        {7, 6}, {255, 6}, {256, 6}, {2.5, 6}, {-1, 6}, {1e12, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "host selector " << c.host);
    Cockpit k{"fuel_pumps_lh_vx", "fuel_pumps_rh_vx"};
    // Both sides pumped by C with pressure: engine 1 wants 2, engine 2 wants 3.
    k.set("bus_pp11_powered", 1);
    k.set("pump_left_c_switch", 1);
    k.set("pump_right_c_switch", 1);
    k.set("fuel_press_left", 250);
    k.set("fuel_press_right", 250);
    k.token(engine_1_selector, c.host);
    k.token(engine_2_selector, c.host);
    k.frames();
    EXPECT_EQ(k.get("engine_1_tank_selector"), c.copy);
    EXPECT_EQ(k.get("engine_2_tank_selector"), c.copy);
    EXPECT_EQ(k.keys(0x101a5), c.copy == 2 ? 0 : 1) << "engine 1 to tank 2";
    EXPECT_EQ(k.keys(0x103d7), c.copy == 3 ? 0 : 1) << "engine 2 to tank 3";
    EXPECT_EQ(k.host().key_events().size(), static_cast<size_t>((c.copy == 2 ? 0 : 1) + (c.copy == 3 ? 0 : 1)));
  }
}

// Every frame at most one selector event goes out for each engine, and none once the host's
// selector shows the wanted tank.
TEST(FuelFeed, AtMostOneSelectorEventPerEnginePerFrame) {
  Cockpit k{"fuel_press_vx", "fuel_pumps_lh_vx", "fuel_pumps_rh_vx"};
  k.set("bus_pp11_powered", 1);
  k.set("bus_bat_secu_powered", 1);
  k.token(engine_1_selector, 1);
  k.token(engine_2_selector, 0);
  // The host has not answered yet: one event a frame for each engine.
  for (int frame = 1; frame <= 4; ++frame) {
    k.host().clear_log();
    k.frames();
    EXPECT_EQ(k.events_from(0x101a3).size(), 1u) << "frame " << frame;
    EXPECT_EQ(k.events_from(0x103d4).size(), 1u) << "frame " << frame;
  }
  // Pump D holds the pressure; neither B nor C runs: the suction tanks.
  EXPECT_EQ(k.events_from(0x101a3), std::vector<uint32_t>{0x101a7});
  EXPECT_EQ(k.events_from(0x103d4), std::vector<uint32_t>{0x103d9});
  // The host follows: nothing more is sent.
  k.token(engine_1_selector, 4);
  k.token(engine_2_selector, 5);
  k.host().clear_log();
  k.frames(5);
  EXPECT_TRUE(k.host().key_events().empty());
  // The left valve shut: one event for engine 1, none for engine 2.
  k.set("fuel_valve_left_2", 0);
  k.frames();
  EXPECT_EQ(k.events_from(0x101a3), std::vector<uint32_t>{0x101a3});
  EXPECT_TRUE(k.events_from(0x103d4).empty());
}

// ---------------------------------------------------------------------------------------------
// Quantity dials

constexpr double percent = 83886.08;  // host level counts

TEST(FuelQuantity, ContentsFromTheHostTanks) {
  struct Case {
    const char* what;
    double cap_a, level_a, cap_b, level_b;  // capacities (gallons) and levels (%)
    double fallback_cap, fallback_level;    // tokens 0x122 and 0x121 (%)
    double main_kg, aux_kg;
  };
  // 6.7 lb a gallon: a gallon at 1 % is 6.7 x 0.453 / 100 kg.
  const double kg = 6.7 * 0.453;
  const Case cases[] = {
      {"A fuller: main from A, auxiliary from B on a tenth", 1000, 50, 500, 25, 0, 0, 1000 * 0.5 * kg, 500 * 2.5 * kg},
      {"B fuller: main from B, auxiliary from A", 1000, 25, 500, 50, 0, 0, 500 * 0.5 * kg, 1000 * 2.5 * kg},
      {"equal levels: main from B, auxiliary from A", 800, 40, 600, 40, 0, 0, 600 * 0.4 * kg, 800 * 4.0 * kg},
      {"B empty: the fallback tank", 1000, 50, 500, 0, 10, 40, 1000 * 0.5 * kg, 4000.0},
      {"B empty, no fallback: the last contents", 1000, 50, 500, 0, 0, 40, 1000 * 0.5 * kg, -1.0},
  };
  const struct {
    const char* main;
    const char* aux;
    const char* kg_field;
    uint32_t first_token;  // capacity A; level A, capacity B, level B follow
  } sides[] = {{"fuel_qtty_main_left_vx", "fuel_qtty_aux_left_vx", "fuel_qty_main_left_kg", 0x123},
               {"fuel_qtty_main_right_vx", "fuel_qtty_aux_right_vx", "fuel_qty_main_right_kg", 0x129}};
  for (const auto& side : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.main) + ": " + c.what);
      Cockpit k{side.main, side.aux};
      const std::string aux_q = std::string(side.aux) + ".qtty_contents_kg";
      k.set(aux_q, 1234.5);
      k.token(0x132, 6.7);
      k.token(side.first_token, c.cap_a);
      k.token(side.first_token + 1, c.level_a * percent);
      k.token(side.first_token + 2, c.cap_b);
      k.token(side.first_token + 3, c.level_b * percent);
      k.token(0x122, c.fallback_cap);
      k.token(0x121, c.fallback_level * percent);
      k.frames();
      EXPECT_NEAR(k.get(side.kg_field), c.main_kg, 1e-6);
      EXPECT_NEAR(k.get(aux_q), c.aux_kg < 0 ? 1234.5 : c.aux_kg, 1e-6);
    }
  }
}

TEST(FuelQuantity, NeedleFollowsOnTheInstrumentSupply) {
  struct Case {
    const char* what;
    double shown, contents;
    int supply;
    double after;
  };
  const Case cases[] = {
      {"more than 100 kg below: climbs 500", 1000, 1101, 1, 1500},
      {"climbs past the contents by its step", 1000, 1300, 1, 1500},
      {"within 100 kg: takes the contents", 1000, 1100, 1, 1100},
      {"falling: jumps", 3000, 1200, 1, 1200},
      {"no supply: frozen", 1000, 3000, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"fuel_qtty_main_left_vx"};
    // The contents: tank A at the wanted kilograms (1000 gallons at 1 lb/gallon / 0.453).
    k.token(0x132, 1.0 / 0.453);
    k.token(0x123, 100);
    k.token(0x124, c.contents * percent);
    k.set("fuel_qtty_main_left_vx.qtty_shown_kg", c.shown);
    k.set("ac_main_instr_powered", c.supply);
    k.frames();
    EXPECT_NEAR(k.get("fuel_qty_main_left_kg"), c.contents, 1e-6);
    EXPECT_NEAR(k.get("fuel_qtty_main_left_vx.qtty_shown_kg"), c.after, 1e-6);
    EXPECT_NEAR(k.element("fuel_qtty_main_left_vx", 1).value[0], c.after, 1e-6);
  }
}

TEST(FuelQuantity, NeedlesClampToTheirDialsAndWriteTheLimitBack) {
  struct Case {
    const char* gauge;
    double shown, needle;
  };
  const Case cases[] = {
      {"fuel_qtty_main_left_vx", 9000, 7000}, {"fuel_qtty_main_right_vx", -50, 0},
      {"fuel_qtty_main_left_vx", 7000, 7000}, {"fuel_qtty_aux_left_vx", 13000, 12000},
      {"fuel_qtty_aux_right_vx", -0.5, 0},    {"fuel_qtty_aux_right_vx", 11999.5, 11999.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " at " << c.shown);
    Cockpit k{c.gauge};
    const std::string shown = std::string(c.gauge) + ".qtty_shown_kg";
    k.set(shown, c.shown);  // no instrument supply: the dial drive leaves it
    k.frames();
    EXPECT_EQ(k.element(c.gauge, 1).value[0], c.needle);
    EXPECT_EQ(k.element(c.gauge, 3).value[0], c.needle);
    EXPECT_EQ(k.get(shown), c.needle);
  }
}

// The test drives the needle up to full scale at its rate, back down 250 kg a frame, and hands
// it back to the contents.
TEST(FuelQuantity, TestSequenceRisesToFullScaleAndFallsBack) {
  struct Case {
    const char* dial;
    const char* button;  // nullptr: the dial has no button
    double full_scale, rise;
  };
  const Case cases[] = {{"fuel_qtty_main_left_vx", "fuel_testsw_main_left_vx", 7000, 100},
                        {"fuel_qtty_main_right_vx", nullptr, 7000, 100},
                        {"fuel_qtty_aux_left_vx", "fuel_testsw_aux_left_vx", 12000, 250},
                        {"fuel_qtty_aux_right_vx", "fuel_testsw_aux_right_vx", 12000, 250}};
  // The fall from full scale comes down to 3000 kg, within 100 kg of the contents: the needle
  // then drops onto them.
  const double contents = 2950;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dial);
    std::vector<std::string_view> placed{c.dial};
    if (c.button != nullptr) placed.push_back(c.button);
    Cockpit k{placed};
    const std::string prefix = std::string(c.dial) + ".";
    const bool aux = std::string_view(c.dial).find("aux") != std::string_view::npos;
    // Contents of 3000 kg: the auxiliary dials from the fallback tank, the main from tank A.
    if (aux) {
      k.token(0x122, 1);
      k.token(0x121, contents / 100 * percent);
    } else {
      k.token(0x132, 1.0 / 0.453);
      k.token(std::string_view(c.dial).find("left") != std::string_view::npos ? 0x123 : 0x129, 100);
      k.token(std::string_view(c.dial).find("left") != std::string_view::npos ? 0x124 : 0x12a, contents * percent);
    }
    k.set(prefix + "qtty_shown_kg", contents);
    k.set("ac_main_instr_powered", 1);
    k.frames();
    ASSERT_NEAR(k.get(prefix + "qtty_shown_kg"), contents, 1e-6);

    if (c.button != nullptr) {
      EXPECT_TRUE(k.host().click(*k.host().find_gauge(c.button), {10, 10}));
    } else {
      k.set(prefix + "qtty_test_request", 1);
    }
    EXPECT_EQ(k.get(prefix + "qtty_test_request"), 1);

    std::vector<double> seen;
    for (int frame = 0; frame < 200 && k.get(prefix + "qtty_test_request") == 1; ++frame) {
      k.frames();
      seen.push_back(k.get(prefix + "qtty_shown_kg"));
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(k.get(prefix + "qtty_test_request"), 0) << "the test ends";
    EXPECT_EQ(k.get(prefix + "qtty_test_phase"), 0);
    EXPECT_NEAR(seen.back(), contents, 1e-6) << "the needle is handed back to the contents";
    // Up by the dial's rate to full scale (the last step stopped there), one frame there, then
    // down by 250 kg a frame.
    size_t i = 0;
    double previous = contents;
    for (; i < seen.size() && seen[i] > previous; ++i) {
      EXPECT_NEAR(seen[i] - previous, std::min(c.rise, c.full_scale - previous), 1e-6) << "frame " << i;
      previous = seen[i];
    }
    EXPECT_NEAR(previous, c.full_scale, 1e-6) << "the rise stops at full scale";
    ASSERT_LT(i, seen.size());
    EXPECT_NEAR(seen[i], c.full_scale, 1e-6) << "the frame the test turns";
    for (++i; i + 1 < seen.size(); ++i) {
      EXPECT_NEAR(previous - seen[i], 250.0, 1e-6) << "frame " << i;
      previous = seen[i];
    }
    EXPECT_LE(previous, contents + 100) << "the fall stops within 100 kg of the contents";
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), contents - 1e-6) << "never below the contents";
    // Afterwards the dial reads normally: a quantity 1000 kg higher is climbed 500 kg a frame.
    if (aux) {
      k.token(0x121, (contents + 1000) / 100 * percent);
    } else {
      k.token(std::string_view(c.dial).find("left") != std::string_view::npos ? 0x124 : 0x12a,
              (contents + 1000) * percent);
    }
    k.frames();
    EXPECT_NEAR(k.get(prefix + "qtty_shown_kg"), contents + 500, 1e-6);
  }
}

TEST(FuelQuantity, ATestWaitsForTheInstrumentSupply) {
  Cockpit k{"fuel_qtty_main_left_vx", "fuel_testsw_main_left_vx"};
  k.set("fuel_qtty_main_left_vx.qtty_shown_kg", 0);
  k.host().click(*k.host().find_gauge("fuel_testsw_main_left_vx"), {0, 0});
  k.frames(20);
  EXPECT_EQ(k.get("fuel_qtty_main_left_vx.qtty_shown_kg"), 0);
  EXPECT_EQ(k.get("fuel_qtty_main_left_vx.qtty_test_request"), 1) << "still asked for";
  k.set("ac_main_instr_powered", 1);
  k.frames(3);
  EXPECT_EQ(k.get("fuel_qtty_main_left_vx.qtty_shown_kg"), 300);
  EXPECT_EQ(k.get("fuel_qtty_main_left_vx.qtty_test_phase"), 0);
}

// The test buttons ask only their own dial, and their gauges do nothing in a frame.
TEST(FuelQuantity, EachButtonTestsItsOwnDial) {
  const char* dials[] = {"fuel_qtty_main_left_vx", "fuel_qtty_main_right_vx", "fuel_qtty_aux_left_vx",
                         "fuel_qtty_aux_right_vx"};
  const struct {
    const char* button;
    int dial;
  } buttons[] = {{"fuel_testsw_main_left_vx", 0}, {"fuel_testsw_aux_left_vx", 2}, {"fuel_testsw_aux_right_vx", 3}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    Cockpit k{b.button};
    const int g = *k.host().find_gauge(b.button);
    EXPECT_FALSE(k.host().click(g, {20, 10})) << "outside the button";
    EXPECT_TRUE(k.host().click(g, {19, 19}));
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(k.get(std::string(dials[d]) + ".qtty_test_request"), d == b.dial ? 1 : 0) << dials[d];
    }
    GAUGEHDR& header = const_cast<GAUGEHDR&>(k.host().gauge(g));
    for (int32_t service : {PANEL_SERVICE_PRE_INSTALL, PANEL_SERVICE_PRE_UPDATE, PANEL_SERVICE_PRE_KILL}) {
      header.gauge_callback(&header, service, 0);
    }
    k.frames(3);
    EXPECT_EQ(k.get(std::string(dials[b.dial]) + ".qtty_test_request"), 1) << "only the dial ends a test";
    EXPECT_TRUE(k.host().key_events().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Fuel-used counters

// The drum strips by depth: units, tens, hundreds, thousands, ten-thousands.
TEST(FuelUsed, DrumsRollLikeAMechanicalCounter) {
  struct Case {
    double total;
    double units, tens, hundreds, thousands, ten_thousands;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {12345.25, 5.25, 4, 3, 2, 1},
      {8.5, 8.5, 0, 0, 0, 0},
      // In the last kilogram before a digit changes every drum that changes turns with it.
      {19.5, 9.5, 1.5, 0, 0, 0},
      {99.25, 9.25, 9.25, 0.25, 0, 0},
      {9999.5, 9.5, 9.5, 9.5, 9.5, 0.5},
      {29999.75, 9.75, 9.75, 9.75, 9.75, 2.75},
      // Past the point where a drum shows its next digit it stands on 0.
      {9.9995, 0, 0.9995, 0, 0, 0},
      {99.9995, 0, 0, 0.9995, 0, 0},
      {999.95, 9.95, 9.95, 0, 0.95, 0},
      // The ten-thousands drum does not turn past 9: at 99999 kg and above it stands on 0.
      {99999.5, 9.5, 9.5, 9.5, 9.5, 0},
      {99999.95, 9.95, 9.95, 0, 0, 0},
      {123456.0, 6, 5, 4, 3, 0},
  };
  for (const char* gauge : {"fuelused_1_vx", "fuelused_2_vx"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << gauge << " at " << c.total << " kg");
      Cockpit k{gauge};
      k.set(std::string(gauge) + ".fuelused_total_kg", c.total);
      k.frames();
      const double expected[] = {c.units, c.tens, c.hundreds, c.thousands, c.ten_thousands};
      for (int drum = 0; drum < 5; ++drum) {
        EXPECT_NEAR(k.element(gauge, 1 + drum).value[1], expected[drum], 1e-6) << "day drum " << drum;
        EXPECT_NEAR(k.element(gauge, 9 + drum).value[1], expected[drum], 1e-6) << "night drum " << drum;
        EXPECT_EQ(k.element(gauge, 1 + drum).value[0], 1.0);
      }
    }
  }
}

TEST(FuelUsed, AQuarterSecondOfBurnEveryQuarterSecondOnBothSupplies) {
  const double per_sample = 3600.0 / 14400.0 * 1.3407037 * 0.453;  // kg at 3600 lb/h
  struct Case {
    int generators, instruments;
    bool counts;
  };
  const Case cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
  const struct {
    const char* gauge;
    uint32_t flow;
    uint32_t other_flow;
  } counters[] = {{"fuelused_1_vx", 0x27e, 0x291}, {"fuelused_2_vx", 0x291, 0x27e}};
  for (const auto& counter : counters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << counter.gauge << ", generators " << c.generators << ", instruments "
                                      << c.instruments);
      Cockpit k{counter.gauge};
      const std::string total = std::string(counter.gauge) + ".fuelused_total_kg";
      k.set("bus_generators_powered", c.generators);
      k.set("ac_main_instr_powered", c.instruments);
      k.token(counter.flow, 3600);
      k.token(counter.other_flow, 99999);
      k.token(0x25f, 100.0);
      k.frames();  // arms the sample for 100.25 s
      k.token(0x25f, 100.2499);
      k.frames();
      EXPECT_EQ(k.get(total), 0.0) << "not yet";
      k.token(0x25f, 100.25);
      k.frames();
      EXPECT_NEAR(k.get(total), c.counts ? per_sample : 0.0, 1e-12);
      // The next frame arms again from the clock as it then reads.
      k.token(0x25f, 100.5);
      k.frames();
      EXPECT_NEAR(k.get(total), c.counts ? per_sample : 0.0, 1e-12);
      k.token(0x25f, 100.75);
      k.frames();
      EXPECT_NEAR(k.get(total), c.counts ? 2 * per_sample : 0.0, 1e-12);
    }
  }
}

TEST(FuelUsed, ResetButtonZeroesTheTotalAndShowsPressedForTenFrames) {
  Cockpit k{"fuelused_1_vx", "fuelused_2_vx"};
  k.set("fuelused_1_vx.fuelused_total_kg", 4321);
  k.set("fuelused_2_vx.fuelused_total_kg", 1234);
  k.frames();
  const int g = *k.host().find_gauge("fuelused_1_vx");
  EXPECT_FALSE(k.host().click(g, {37, 70})) << "left of the button";
  EXPECT_TRUE(k.host().click(g, {68, 95}));
  for (int frame = 1; frame <= 10; ++frame) {
    k.frames();
    EXPECT_TRUE(k.shown("fuelused_1_vx", 6)) << "pressed, frame " << frame;
    EXPECT_FALSE(k.shown("fuelused_1_vx", 7)) << "frame " << frame;
  }
  EXPECT_EQ(k.get("fuelused_1_vx.fuelused_total_kg"), 0);
  EXPECT_EQ(k.get("fuelused_2_vx.fuelused_total_kg"), 1234) << "the other counter keeps its total";
  k.frames();
  EXPECT_FALSE(k.shown("fuelused_1_vx", 6));
  EXPECT_TRUE(k.shown("fuelused_1_vx", 7));
  EXPECT_EQ(k.element("fuelused_1_vx", 1).value[1], 0);
}

// ---------------------------------------------------------------------------------------------
// The panels as declared

const ELEMENT_HEADER& declared(const Host& h, std::string_view gauge, int depth) {
  std::string error;
  const ELEMENT_HEADER* e = Host::resolve_element(h.gauge(*h.find_gauge(gauge)), std::to_string(depth), &error);
  if (e == nullptr) throw std::runtime_error(error);
  return *e;
}

// The right pump panel is the left one mirrored: the two switch columns change places, and so
// do the lights. Both are drawn at load with A and B in automatic, C up and D up.
TEST(FuelPanels, RightPumpPanelMirrorsTheLeft) {
  Host h(TARNOPEL_MODULE_FILE);
  auto mirrored = [](int depth, int x) {
    if (depth == 21 || depth == 23) return x == 12 ? 44 : -1;  // amber
    if (depth == 22 || depth == 24) return x == 46 ? 10 : -1;  // red
    return x == 13 ? 44 : x == 44 ? 13 : -1;
  };
  for (int depth = 0; depth <= 24; ++depth) {
    SCOPED_TRACE(depth);
    const ELEMENT_HEADER& left = declared(h, "fuel_pumps_lh_vx", depth);
    const ELEMENT_HEADER& right = declared(h, "fuel_pumps_rh_vx", depth);
    EXPECT_EQ(left.resource_id, right.resource_id);
    EXPECT_EQ(left.image_flags, right.image_flags);
    EXPECT_EQ(left.position.y, right.position.y);
    if (depth > 0) {
      EXPECT_EQ(right.position.x, mirrored(depth, left.position.x)) << "left x " << left.position.x;
    }
    const bool shown_at_load = depth == 0 || depth == 1 || depth == 4 || depth == 8 || depth == 10;
    EXPECT_EQ((left.image_flags & IMAGE_HIDDEN) == 0, shown_at_load);
  }
  // Up, centre and down images by day and by night: A and B in three positions, C and D in two.
  const uint32_t day[] = {12608, 4976, 12624, 12608, 4976, 12624, 12608, 12624, 12608, 12624};
  const uint32_t night[] = {12912, 12896, 12928, 12912, 12896, 12928, 12912, 12928, 12912, 12928};
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(declared(h, "fuel_pumps_lh_vx", 1 + n).resource_id, day[n]) << 1 + n;
    EXPECT_EQ(declared(h, "fuel_pumps_lh_vx", 11 + n).resource_id, night[n]) << 11 + n;
    EXPECT_EQ(declared(h, "fuel_pumps_lh_vx", 1 + n).position.x, declared(h, "fuel_pumps_lh_vx", 11 + n).position.x);
    EXPECT_EQ(declared(h, "fuel_pumps_lh_vx", 1 + n).position.y, declared(h, "fuel_pumps_lh_vx", 11 + n).position.y);
  }
}

// The boxes of the right pump panel are the left ones with the columns changed over: where the
// left panel has A and D the right one has C and B, and the other way round.
TEST(FuelPanels, RightPumpBoxesMirrorTheLeft) {
  struct Case {
    int x, y;
    char left_pump;
    int left_position;
    char right_pump;
    int right_position;
  };
  const Case cases[] = {
      {37, 1, 'a', 1, 'c', 1}, {37, 20, 'a', 0, 'c', 1}, {37, 30, 'a', 2, 'c', 0}, {6, 50, 'b', 1, 'd', 1},
      {6, 65, 'b', 0, 'd', 1}, {6, 80, 'b', 2, 'd', 0},  {6, 10, 'c', 1, 'a', 1},  {6, 20, 'c', 1, 'a', 0},
      {6, 35, 'c', 0, 'a', 2}, {37, 50, 'd', 1, 'b', 1}, {37, 62, 'd', 1, 'b', 0}, {63, 86, 'd', 0, 'b', 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    Cockpit k{"fuel_pumps_lh_vx", "fuel_pumps_rh_vx"};
    const std::string left = std::string("pump_left_") + c.left_pump + "_switch";
    const std::string right = std::string("pump_right_") + c.right_pump + "_switch";
    // Every switch away from its positions, so that each box moves one.
    for (const char* side : {"left", "right"}) {
      for (char p : {'a', 'b', 'c', 'd'}) k.set(std::string("pump_") + side + "_" + p + "_switch", 3);
    }
    EXPECT_TRUE(k.host().click(*k.host().find_gauge("fuel_pumps_lh_vx"), {c.x, c.y}));
    EXPECT_TRUE(k.host().click(*k.host().find_gauge("fuel_pumps_rh_vx"), {c.x, c.y}));
    EXPECT_EQ(k.get(left), c.left_position);
    EXPECT_EQ(k.get(right), c.right_position);
    int moved = 0;
    for (const char* side : {"left", "right"}) {
      for (char p : {'a', 'b', 'c', 'd'}) moved += k.get(std::string("pump_") + side + "_" + p + "_switch") != 3;
    }
    EXPECT_EQ(moved, 2) << "one switch a panel";
  }
}

}  // namespace
