// The host's aircraft: the answers to the cockpit's engine and fuel key events, the two engines'
// start, spool, throttle and flame-out, their fuel burn, and the model as the host runs it
// (frame order, model off, determinism).
//
// The figures the tests use are the host's documented engine figures: starter limit 25 %,
// light-off 15 %, idle 55 %, max 100 %, 0.25 % a frame cranking and running down, 0.4 % a frame
// from light-off to idle, 0.5 % a frame up and 0.6 % a frame down with the throttle.

#include "host/aircraft_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/token_store.h"
#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;

constexpr double step = 1.0 / 64.0;  // one throttle step
constexpr double level_full = 8388608.0;
constexpr double ambient_0c = 491.67;  // 0 degrees Celsius in Rankine

double rankine(double celsius) { return (celsius + 273.15) * 1.8; }

// What the cockpit's quantity dial makes of a tank: capacity x fraction x weight x 0.453.
double cockpit_kg(const host::TokenStore& t, uint32_t capacity, uint32_t level) {
  return t.get(capacity) * t.get(level) / level_full * t.get(0x132) * 0.453;
}

struct Published final : host::NamedVariables {
  std::map<std::string, double> values;
  void set(const char* name, double value) override { values[name] = value; }
};

// The host's aircraft on its own, parked with its parking brake set (an engine's thrust does not
// move it), run frame by frame as the host runs it: the frame's events, then the step.
struct Aircraft {
  host::AircraftModel model;
  host::TokenStore tokens;
  Published named;

  Aircraft() {
    model.park(tokens);
    tokens.set(0x143, 16383.0);
  }
  void frame(std::initializer_list<uint32_t> events = {}) {
    for (uint32_t e : events) model.apply(e, 0, tokens);
    model.step(tokens, named);
  }
  void frames(int n, std::initializer_list<uint32_t> events = {}) {
    for (int i = 0; i < n; ++i) frame(events);
  }
  double operator[](uint32_t token) const { return tokens.get(token); }
};

// One engine's events and tokens, written out as the cockpit uses them.
struct Side {
  const char* name;
  uint32_t starter, lever_on, lever_off, throttle_up, throttle_down, throttle_idle, valve_toggle;
  uint32_t select_none, select_own_main, select_other_main;
  uint32_t throttle, lever, valve, selector, speed, thrust_speed, egt, flow, oil_pressure, oil_temp;
  uint32_t own_capacity, own_level, other_level;
  const char* rpm;
};

constexpr Side engine1{"engine 1", 0x102fc, 0x101bf, 0x101c3, 0x101ac, 0x101ae, 0x101af,         0x103be, 0x101a3,
                       0x101a5,    0x101a6, 0x22e,   0x230,   0x37f,   0x133,   0x271,           0x270,   0x237,
                       0x27e,      0x232,   0x231,   0x123,   0x124,   0x12a,   "leftTurbineRPM"};
constexpr Side engine2{"engine 2", 0x102fd, 0x101c4, 0x101c8, 0x101b1,
                       0x101b3,    0x101b4, 0x103bf, 0x103d4, 0x103d7,
                       0x103d6,    0x238,   0x23a,   0x380,   0x38a,
                       0x284,      0x283,   0x241,   0x291,   0x23c,
                       0x23b,      0x129,   0x12a,   0x124,   "rightTurbineRPM"};
constexpr Side sides[] = {engine1, engine2};

const Side& other(const Side& s) { return s.speed == sides[0].speed ? sides[1] : sides[0]; }

// Fuel lever on and the side's own main tank selected (the valves stand open when parked).
void fuel_up(Aircraft& a, const Side& s) { a.frame({s.lever_on, s.select_own_main}); }

// Fuelled, cranked until it lights, then left to settle at idle.
void start_engine(Aircraft& a, const Side& s) {
  fuel_up(a, s);
  for (int i = 0; i < 200 && a[s.flow] == 0.0; ++i) a.frame({s.starter});
  ASSERT_GT(a[s.flow], 0.0) << s.name << " did not light";
  a.frames(200);
  ASSERT_EQ(a[s.speed], 55.0) << s.name << " did not settle at idle";
}

// ---------------------------------------------------------------------------------------------
// The event table

TEST(AircraftModelEvents, EachRowMovesItsTokenAndNoOther) {
  struct Case {
    uint32_t event;
    uint32_t token;
    double before;
    double after;
  };
  const Case cases[] = {
      // electrical switches
      {0x102C1, 0x16c, 0.0, 1.0},
      {0x102C1, 0x16c, 1.0, 0.0},
      {0x102C2, 0x16b, 0.0, 1.0},
      {0x102F5, 0x2e4, 0.0, 1.0},
      {0x1033B, 0x235, 0.0, 1.0},
      {0x1033C, 0x23f, 1.0, 0.0},
      // throttles: a step of 1/64, full at 1.0, reverse down to -0.25, idle from anywhere
      {0x101ac, 0x22e, 0.0, step},
      {0x101ac, 0x22e, 1.0 - step / 2, 1.0},
      {0x101ac, 0x22e, 1.0, 1.0},
      {0x101ac, 0x22e, -0.25, -0.25 + step},
      {0x101ae, 0x22e, 0.5, 0.5 - step},
      {0x101ae, 0x22e, 0.0, -step},
      {0x101ae, 0x22e, -0.25, -0.25},
      {0x101af, 0x22e, 0.75, 0.0},
      {0x101af, 0x22e, -0.25, 0.0},
      {0x101b1, 0x238, 0.0, step},
      {0x101b1, 0x238, 1.0, 1.0},
      {0x101b3, 0x238, 0.0, -step},
      {0x101b3, 0x238, -0.25, -0.25},
      {0x101b4, 0x238, 0.75, 0.0},
      {0x101b4, 0x238, -0.125, 0.0},
      // fuel cut-off levers
      {0x101bf, 0x230, 0.0, 1.0},
      {0x101bf, 0x230, 1.0, 1.0},
      {0x101c3, 0x230, 1.0, 0.0},
      {0x101c3, 0x230, 0.0, 0.0},
      {0x101c4, 0x23a, 0.0, 1.0},
      {0x101c8, 0x23a, 1.0, 0.0},
      // tank selectors: the event names the value
      {0x101a3, 0x133, 4.0, 0.0},
      {0x101a5, 0x133, 0.0, 2.0},
      {0x101a6, 0x133, 2.0, 3.0},
      {0x101a7, 0x133, 0.0, 4.0},
      {0x101a8, 0x133, 6.0, 5.0},
      {0x103d4, 0x38a, 5.0, 0.0},
      {0x103d6, 0x38a, 0.0, 2.0},
      {0x103d7, 0x38a, 0.0, 3.0},
      {0x103d8, 0x38a, 3.0, 4.0},
      {0x103d9, 0x38a, 0.0, 5.0},
      // fuel valves
      {0x103be, 0x37f, 1.0, 0.0},
      {0x103be, 0x37f, 0.0, 1.0},
      {0x103bf, 0x380, 1.0, 0.0},
      {0x103bf, 0x380, 0.0, 1.0},
      // lights
      {0x10208, 0x00a, 0.0, 1.0},
      {0x10209, 0x00a, 1.0, 0.0},
      {0x1034B, 0x26b, 0.0, 1.0},
      {0x1034B, 0x26b, 1.0, 0.0},
      {0x10204, 0x00b, 0.0, 1.0},
      {0x10205, 0x00b, 1.0, 0.0},
      {0x1034A, 0x26d, 0.0, 1.0},
      {0x102C0, 0x171, 0.0, 1.0},
      {0x102BF, 0x170, 1.0, 0.0},
      {0x1020B, 0x00e, 0.0, 1.0},
      {0x1020C, 0x00e, 1.0, 0.0},
      {0x10349, 0x26e, 1.0, 0.0},
      {0x10348, 0x26c, 1.0, 0.0},
      {0x10413, 0x10c3, 1.0, 0.0},
      // ice protection (the anti-ice events carry their state as the value: 0 here)
      {0x10218, 0x00d, 0.0, 1.0},
      {0x10219, 0x00d, 1.0, 0.0},
      {0x103b8, 0x373, 1.0, 0.0},
      {0x103b9, 0x374, 1.0, 0.0},
      {0x10321, 0x389, 0.0, 1.0},
      // the altimeter setting (value 0 here; the value's sixteenths below)
      {0x101f8, 0x04b, 1013.25, 0.0},
      // the NAV 1 course (value 0 here)
      {0x100b4, 0x02d, 270.0, 0.0},
      // engine 2's failure, the exits picked, the autopilot's airspeed reference (value 0 here)
      {0x1030a, 0x23e, 0.0, 1.0},
      {0x10355, 0x10c5, 0.0, 1.0},
      {0x101f5, 0x1083, 250.0, 0.0},
      // the marker audio (value 0 here)
      {0x103ae, 0x371, 1.0, 0.0},
      // engine 1's fire and failure
      {0x10309, 0x234, 0.0, 1.0},
      {0x10309, 0x234, 1.0, 0.0},
      {0x1011c, 0x080, 250.0, 0.0},  // the value carried: 0 here
  };
  host::AircraftModel model;
  std::set<uint32_t> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.event) + " from " + std::to_string(c.before));
    host::TokenStore tokens;
    model.park(tokens);
    tokens.set(c.token, c.before);
    const auto before = tokens.values();
    EXPECT_TRUE(model.apply(c.event, 0, tokens));
    EXPECT_EQ(tokens.get(c.token), c.after);
    for (const auto& [id, value] : before) {
      if (id != c.token) {
        EXPECT_EQ(tokens.get(id), value) << "token " << id;
      }
    }
    covered.insert(c.event);
  }
  covered.insert(0x10002);  // the exit, picked first: below
  covered.insert(0x102fc);  // the starters: next test
  covered.insert(0x102fd);
  for (const host::KeyEffect& row : model.effects()) EXPECT_TRUE(covered.count(row.event)) << row.event;
  host::TokenStore tokens;
  EXPECT_FALSE(model.apply(0x101a4, 0, tokens));  // a selector value the cockpit never sends
  // The main exit: picked, then worked; worked again without picking, nothing.
  EXPECT_TRUE(model.apply(0x10355, 0, tokens));
  EXPECT_TRUE(model.apply(0x10002, 0, tokens));
  EXPECT_EQ(tokens.get(0x364), 1.0);
  EXPECT_EQ(tokens.get(0x10c5), 0.0);
  EXPECT_TRUE(model.apply(0x10002, 0, tokens));
  EXPECT_EQ(tokens.get(0x364), 1.0);
  model.apply(0x10355, 0, tokens);
  model.apply(0x10002, 0, tokens);
  EXPECT_EQ(tokens.get(0x364), 0.0);
  EXPECT_TRUE(model.apply(0x101f8, 16211, tokens));  // the altimeter setting, 1013.1875 mb
  EXPECT_EQ(tokens.get(0x4b), 1013.1875);
  EXPECT_TRUE(model.apply(0x103b8, 1, tokens));  // engine 1 anti-ice on, by its value
  EXPECT_EQ(tokens.get(0x373), 1.0);
}

TEST(AircraftModelEvents, CourseEventFoldsItsValueIntoACourse) {
  const struct {
    int32_t value;
    double course;
  } cases[] = {{0, 0.0}, {359, 359.0}, {360, 0.0}, {725, 5.0}, {-90, 270.0}, {-360, 0.0},
               {INT32_MIN, 232.0}, {INT32_MAX, 127.0}};
  host::AircraftModel model;
  host::TokenStore tokens;
  model.park(tokens);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(model.apply(0x100b4, c.value, tokens));
    EXPECT_EQ(tokens.get(0x02d), c.course);
  }
}

TEST(AircraftModelEvents, StarterEventTurnsItsEngineInTheFramesStep) {
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    Aircraft a;
    const auto parked = a.tokens.values();
    EXPECT_TRUE(a.model.apply(s.starter, 0, a.tokens));
    EXPECT_EQ(a.tokens.values(), parked);  // the event itself moves no token
    a.model.step(a.tokens, a.named);
    EXPECT_EQ(a[s.speed], 0.25);
    EXPECT_EQ(a[other(s).speed], 0.0);
    a.frame();  // no event: the starter no longer turns
    EXPECT_EQ(a[s.speed], 0.0);
  }
}

TEST(AircraftModelPark, ParkedColdAndDarkWithThreeTonnesASide) {
  Aircraft a;
  struct Expected {
    uint32_t token;
    double value;
  };
  const Expected parked[] = {
      {0x3c, 1.0},         {0x37f, 1.0},        {0x380, 1.0}, {0x133, 0.0},        {0x38a, 0.0},
      {0x230, 0.0},        {0x23a, 0.0},        {0x22e, 0.0}, {0x238, 0.0},        {0x271, 0.0},
      {0x284, 0.0},        {0x270, 0.0},        {0x283, 0.0}, {0x27e, 0.0},        {0x291, 0.0},
      {0x232, 0.0},        {0x23c, 0.0},        {0x16c, 0.0}, {0x237, ambient_0c}, {0x241, ambient_0c},
      {0x231, ambient_0c}, {0x23b, ambient_0c}, {0x132, 6.7}, {0x126, 0.0},        {0x12c, 0.0},
  };
  for (const Expected& e : parked) EXPECT_NEAR(a[e.token], e.value, 1e-9) << "token " << e.token;
  EXPECT_NEAR(cockpit_kg(a.tokens, 0x123, 0x124), 3000.0, 1e-9);
  EXPECT_NEAR(cockpit_kg(a.tokens, 0x129, 0x12a), 3000.0, 1e-9);

  // A warm day: cold engines stand at the outside air's temperature.
  host::TokenStore warm;
  warm.set(0x155, 25.0);
  a.model.park(warm);
  for (uint32_t t : {0x237u, 0x241u, 0x231u, 0x23bu}) EXPECT_NEAR(warm.get(t), rankine(25.0), 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Starting

TEST(AircraftModelStart, StarterAloneSpoolsToTheStarterLimitAndNoFurther) {
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    Aircraft a;  // parked: fuel lever at cut-off, no tank selected
    const double tank = a[s.own_level];
    double previous = 0.0;
    for (int n = 1; n <= 150; ++n) {
      a.frame({s.starter});
      EXPECT_EQ(a[s.speed], std::min(25.0, 0.25 * n)) << "frame " << n;
      EXPECT_GE(a[s.speed], previous);
      previous = a[s.speed];
    }
    EXPECT_EQ(a[s.thrust_speed], 25.0);
    EXPECT_EQ(a.named.values[s.rpm], 2000.0);
    EXPECT_NEAR(a[s.oil_pressure], 5000.0 * 25.0 / 55.0, 1e-9);
    EXPECT_EQ(a[s.flow], 0.0);
    EXPECT_NEAR(a[s.egt], ambient_0c, 1e-9);
    EXPECT_EQ(a[s.own_level], tank);
    EXPECT_EQ(a[other(s).speed], 0.0);
    EXPECT_EQ(a.named.values[other(s).rpm], 0.0);

    // Starter released: it runs down to a stop and stays there.
    a.frames(99);
    EXPECT_EQ(a[s.speed], 0.25);
    a.frames(10);
    EXPECT_EQ(a[s.speed], 0.0);
    EXPECT_EQ(a[s.oil_pressure], 0.0);
    EXPECT_EQ(a.named.values[s.rpm], 0.0);
  }
}

TEST(AircraftModelStart, NoLightWithoutEveryFuelCondition) {
  struct Case {
    const char* missing;
    std::function<void(Aircraft&, const Side&)> take_away;
    bool lights;
  };
  const Case cases[] = {
      {"nothing", [](Aircraft&, const Side&) {}, true},
      {"fuel lever", [](Aircraft& a, const Side& s) { a.frame({s.lever_off}); }, false},
      {"valve", [](Aircraft& a, const Side& s) { a.frame({s.valve_toggle}); }, false},
      {"selector", [](Aircraft& a, const Side& s) { a.frame({s.select_none}); }, false},
      {"fuel in the tank", [](Aircraft& a, const Side& s) { a.tokens.set(s.own_level, 0.0); }, false},
      {"a tank the selector names", [](Aircraft& a, const Side& s) { a.tokens.set(s.selector, 1.0); }, false},
  };
  for (const Side& s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + " without " + c.missing);
      Aircraft a;
      fuel_up(a, s);
      c.take_away(a, s);
      a.frames(200, {s.starter});
      if (c.lights) {
        EXPECT_GT(a[s.flow], 0.0);
        EXPECT_GT(a[s.speed], 25.0);
      } else {
        EXPECT_EQ(a[s.flow], 0.0);
        EXPECT_EQ(a[s.speed], 25.0);
        EXPECT_NEAR(a[s.egt], ambient_0c, 1e-9);
      }
    }
  }
}

TEST(AircraftModelStart, LightsAtLightOffAndSettlesAtIdle) {
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    Aircraft a;
    fuel_up(a, s);
    a.frames(60, {s.starter});  // 60 x 0.25: at light-off speed, not yet lit
    EXPECT_EQ(a[s.speed], 15.0);
    EXPECT_EQ(a[s.flow], 0.0);
    a.frame({s.starter});  // lights, and accelerates on its own fuel
    EXPECT_DOUBLE_EQ(a[s.speed], 15.4);
    EXPECT_NEAR(a[s.flow], 1100.0 * 15.4 / 55.0, 1e-9);
    EXPECT_GT(a[s.egt], ambient_0c);

    // The cockpit lets go of the starter past 40 %: the engine goes on to idle by itself.
    for (int i = 0; i < 100 && a[s.speed] <= 40.0; ++i) a.frame({s.starter});
    EXPECT_GT(a[s.speed], 40.0);
    a.frames(100);
    EXPECT_EQ(a[s.speed], 55.0);
    a.frames(1500);  // the oil warms up
    struct Expected {
      uint32_t token;
      double value;
    };
    const Expected idle[] = {
        {s.speed, 55.0},          {s.thrust_speed, 55.0},  {s.flow, 1100.0},
        {s.oil_pressure, 5000.0}, {s.egt, rankine(380.0)}, {s.oil_temp, rankine(60.0)},
        {s.throttle, 0.0},        {other(s).speed, 0.0},   {other(s).flow, 0.0},
    };
    for (const Expected& e : idle) EXPECT_NEAR(a[e.token], e.value, 1e-9) << "token " << e.token;
    EXPECT_EQ(a.named.values[s.rpm], 4400.0);
  }
}

TEST(AircraftModelStart, StarterHeldOnALitEngineChangesNothing) {
  Aircraft held, released;
  for (Aircraft* a : {&held, &released}) {
    fuel_up(*a, engine1);
    a->frames(61, {engine1.starter});
  }
  held.frames(150, {engine1.starter});
  released.frames(150);
  EXPECT_EQ(held.tokens.values(), released.tokens.values());
  EXPECT_EQ(held[engine1.speed], 55.0);
}

// ---------------------------------------------------------------------------------------------
// Running

TEST(AircraftModelRun, FollowsItsThrottleBetweenIdleAndMax) {
  struct Case {
    const char* lever;
    int steps;  // throttle step events, one a frame: up if positive, down if negative
    bool then_idle;
    double throttle;
    double speed;
    double flow;
    double egt_c;
  };
  const Case cases[] = {
      {"full", 64, false, 1.0, 100.0, 7700.0, 620.0},
      {"beyond full", 80, false, 1.0, 100.0, 7700.0, 620.0},
      {"half", 32, false, 0.5, 77.5, 4400.0, 500.0},
      {"full reverse", -16, false, -0.25, 66.25, 2750.0, 440.0},
      {"beyond full reverse", -30, false, -0.25, 66.25, 2750.0, 440.0},
      {"full, then idle", 64, true, 0.0, 55.0, 1100.0, 380.0},
  };
  for (const Side& s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ", " + c.lever);
      Aircraft a;
      start_engine(a, s);
      for (int i = 0; i < std::abs(c.steps); ++i) {
        a.frame({c.steps > 0 ? s.throttle_up : s.throttle_down});
        EXPECT_LE(a[s.speed] - 55.0, 0.5 * (i + 1));  // at most the acceleration rate
      }
      if (c.then_idle) a.frame({s.throttle_idle});
      EXPECT_EQ(a[s.throttle], c.throttle);
      a.frames(300);
      EXPECT_EQ(a[s.speed], c.speed);
      EXPECT_EQ(a[s.thrust_speed], c.speed);
      EXPECT_NEAR(a[s.flow], c.flow, 1e-9);
      EXPECT_NEAR(a[s.egt], rankine(c.egt_c), 1e-9);
      EXPECT_EQ(a.named.values[s.rpm], c.speed * 80.0);
    }
  }
}

TEST(AircraftModelRun, SpoolsUpAndDownAtItsRates) {
  Aircraft a;
  start_engine(a, engine1);
  for (int n = 1; n <= 64; ++n) {  // the lever runs ahead of the engine
    a.frame({engine1.throttle_up});
    EXPECT_EQ(a[engine1.speed], 55.0 + 0.5 * n) << "frame " << n;
  }
  a.frames(26);
  EXPECT_EQ(a[engine1.speed], 100.0);
  a.frame({engine1.throttle_idle});
  EXPECT_NEAR(a[engine1.speed], 99.4, 1e-9);
  a.frames(10);
  EXPECT_NEAR(a[engine1.speed], 93.4, 1e-9);
  a.frames(100);
  EXPECT_EQ(a[engine1.speed], 55.0);
  EXPECT_GT(a[engine1.flow], 0.0);  // still burning
}

TEST(AircraftModelRun, FlamesOutWithoutFuelAndWindsDownToAStop) {
  struct Case {
    const char* cause;
    std::function<void(Aircraft&, const Side&)> cut;
  };
  const Case cases[] = {
      {"fuel lever cut", [](Aircraft& a, const Side& s) { a.frame({s.lever_off}); }},
      {"valve shut", [](Aircraft& a, const Side& s) { a.frame({s.valve_toggle}); }},
      {"no tank selected", [](Aircraft& a, const Side& s) { a.frame({s.select_none}); }},
      {"engine failed",
       [](Aircraft& a, const Side& s) {
         a.tokens.set(s.name[7] == '1' ? 0x234 : 0x23e, 1.0);
         a.frame();
       }},
      {"tank run dry",
       [](Aircraft& a, const Side& s) {
         // A tenth of a pound left: about six frames at idle.
         a.tokens.set(s.own_level, 0.1 / (a[s.own_capacity] * a[0x132]) * level_full);
         int frames = 0;
         while (a[s.flow] > 0.0 && frames < 100) {
           a.frame();
           ++frames;
         }
         EXPECT_GE(frames, 5);
         EXPECT_LE(frames, 8);
         EXPECT_EQ(a[s.own_level], 0.0);
       }},
  };
  for (const Side& s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ", " + c.cause);
      Aircraft a;
      start_engine(a, s);
      c.cut(a, s);
      EXPECT_EQ(a[s.flow], 0.0);
      EXPECT_LT(a[s.speed], 55.0);
      const double out = a[s.speed];
      a.frame();
      EXPECT_EQ(a[s.speed], out - 0.25);
      a.frames(250);
      EXPECT_EQ(a[s.speed], 0.0);
      EXPECT_EQ(a[s.thrust_speed], 0.0);
      EXPECT_EQ(a[s.flow], 0.0);
      EXPECT_EQ(a[s.oil_pressure], 0.0);
      EXPECT_NEAR(a[s.egt], ambient_0c, 1e-9);
      EXPECT_EQ(a.named.values[s.rpm], 0.0);
    }
  }
}

TEST(AircraftModelRun, RelightsOnlyWhileTurningAtLightOffSpeed) {
  struct Case {
    int frames_without_fuel;
    bool relights;
  };
  // From idle it runs down 0.25 a frame: below 15 % after 160 frames.
  const Case cases[] = {{10, true}, {159, true}, {160, true}, {161, false}, {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames_without_fuel);
    Aircraft a;
    start_engine(a, engine1);
    a.frame({engine1.lever_off});
    a.frames(c.frames_without_fuel - 1);
    a.frame({engine1.lever_on});
    a.frames(300);
    EXPECT_EQ(a[engine1.speed], c.relights ? 55.0 : 0.0);
  }
}

TEST(AircraftModelRun, WindmillsInFlightButNeedsTheStarterToRelight) {
  struct Case {
    double knots;
    double windmill;
  };
  const Case cases[] = {{0.0, 0.0}, {100.0, 8.0}, {150.0, 12.0}, {300.0, 14.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knots);
    Aircraft a;  // in flight at that airspeed, held there
    a.tokens.set(0x1010, 1.0);
    a.tokens.set(0x3c, 0.0);
    a.tokens.set(0x4a, 10000.0);
    a.tokens.set(0x3d, c.knots);
    fuel_up(a, engine1);
    a.frames(400);
    EXPECT_NEAR(a[engine1.speed], c.windmill, 1e-9);
    EXPECT_EQ(a[engine1.flow], 0.0);
    a.frames(80, {engine1.starter});
    a.frames(300);
    EXPECT_EQ(a[engine1.speed], 55.0);
  }
}

// ---------------------------------------------------------------------------------------------
// Fuel

TEST(AircraftModelFuel, TankContentsFallWithTheFuelFlow) {
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    Aircraft a;
    start_engine(a, s);
    const double own = a[s.own_level];
    const double other_tank = a[s.other_level];
    const double lb_per_level = a[s.own_capacity] * a[0x132] / level_full;
    double burnt_lb = 0.0;
    for (int i = 0; i < 100; ++i) {
      a.frame({s.throttle_up});  // a changing flow
      burnt_lb += a[s.flow] / 3600.0 / 18.0;
    }
    EXPECT_NEAR((own - a[s.own_level]) * lb_per_level, burnt_lb, 1e-9);
    EXPECT_EQ(a[s.other_level], other_tank);

    // An hour at idle burns the idle flow: 1100 lb, 498.3 kg on the cockpit's dial.
    a.frame({s.throttle_idle});
    a.frames(300);
    const double kg = cockpit_kg(a.tokens, s.own_capacity, s.own_level);
    a.frames(18 * 3600);
    EXPECT_NEAR(kg - cockpit_kg(a.tokens, s.own_capacity, s.own_level), 1100.0 * 0.453, 1e-6);
  }
}

TEST(AircraftModelFuel, EachSelectorValueBurnsTheTankItNames) {
  struct Case {
    uint32_t select;  // an engine 1 selector event
    uint32_t burns;   // the tank level that falls
    uint32_t keeps;   // the one that does not
  };
  const Case cases[] = {
      {0x101a5, 0x124, 0x12a}, {0x101a7, 0x124, 0x12a}, {0x101a6, 0x12a, 0x124}, {0x101a8, 0x12a, 0x124}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    Aircraft a;
    const double burns = a[c.burns];
    const double keeps = a[c.keeps];
    a.frame({engine1.lever_on, c.select});
    a.frames(100, {engine1.starter});
    EXPECT_GT(a[engine1.flow], 0.0);
    EXPECT_LT(a[c.burns], burns);
    EXPECT_EQ(a[c.keeps], keeps);
  }
}

// ---------------------------------------------------------------------------------------------
// Two engines, one model

TEST(AircraftModelEngines, EachEngineRunsOnItsOwnEventsAndTokens) {
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    const Side& o = other(s);
    Aircraft a;
    std::map<uint32_t, double> parked;
    for (uint32_t t : {o.throttle, o.lever, o.valve, o.selector, o.speed, o.thrust_speed, o.egt, o.flow, o.oil_pressure,
                       o.oil_temp, o.own_level}) {
      parked[t] = a[t];
    }
    start_engine(a, s);
    a.frames(64, {s.throttle_up});
    a.frames(2000);
    EXPECT_EQ(a[s.speed], 100.0);
    for (const auto& [token, value] : parked) EXPECT_EQ(a[token], value) << "token " << token;
    EXPECT_EQ(a.named.values[o.rpm], 0.0);

    // Now the other one too; cutting the first leaves the second running.
    start_engine(a, o);
    a.frame({s.lever_off});
    a.frames(500);
    EXPECT_EQ(a[s.speed], 0.0);
    EXPECT_EQ(a[o.speed], 55.0);
    EXPECT_EQ(a.named.values[o.rpm], 4400.0);
  }
}

// ---------------------------------------------------------------------------------------------
// The model as the host runs it

// The fixture module sends one key event at its next frame, as a gauge would.
void send(Fixture& f, uint32_t event) { f.write("key_to_send", event); }

TEST(AircraftModelHost, AnEventSentInAFrameActsAtTheStartOfTheNext) {
  Fixture f;
  send(f, 0x102fc);
  f->run_frames(1);  // the probe sends the starter event after this frame's step
  EXPECT_EQ(f->tokens().get(0x271), 0.0);
  f->run_frames(1);  // applied, then stepped, before the gauges run
  EXPECT_EQ(f->tokens().get(0x271), 0.25);
  EXPECT_EQ(f->named("leftTurbineRPM"), 20.0);
  EXPECT_EQ(f->named("rightTurbineRPM"), 0.0);
  f->run_frames(1);  // no event in the last frame: the starter stopped turning
  EXPECT_EQ(f->tokens().get(0x271), 0.0);

  // Held by an event every frame, it cranks a step a frame, one frame behind.
  for (int n = 1; n <= 20; ++n) {
    send(f, 0x102fc);
    f->run_frames(1);
    EXPECT_EQ(f->tokens().get(0x271), 0.25 * (n - 1)) << "frame " << n;
  }
}

TEST(AircraftModelHost, ParksAndStartsAnEngineThroughTheHost) {
  Fixture f;
  f->start();
  EXPECT_EQ(f->tokens().get(0x37f), 1.0);
  EXPECT_NEAR(cockpit_kg(f->tokens(), 0x129, 0x12a), 3000.0, 1e-9);
  for (uint32_t e : {0x101c4u, 0x103d9u}) {  // engine 2: fuel lever on, right main selected
    send(f, e);
    f->run_frames(1);
  }
  for (int n = 0; n < 100; ++n) {
    send(f, 0x102fd);
    f->run_frames(1);
  }
  f->run_frames(200);
  EXPECT_EQ(f->tokens().get(0x284), 55.0);
  EXPECT_EQ(f->tokens().get(0x291), 1100.0);
  EXPECT_EQ(f->named("rightTurbineRPM"), 4400.0);
  EXPECT_LT(cockpit_kg(f->tokens(), 0x129, 0x12a), 3000.0);
  EXPECT_EQ(f->tokens().get(0x271), 0.0);
}

TEST(AircraftModelHost, ModelOffMovesNoToken) {
  Fixture f({}, false);
  f->start();
  const uint32_t events[] = {0x101bf, 0x101a5, 0x101ac, 0x101ac, 0x103be, 0x102C1};
  for (uint32_t e : events) {
    send(f, e);
    f->run_frames(1);
  }
  for (int n = 0; n < 100; ++n) {
    send(f, 0x102fc);
    f->run_frames(1);
  }
  EXPECT_EQ(f->key_events().size(), std::size(events) + 100);  // the host heard them all
  for (const auto& [id, value] : f->tokens().values()) {
    if (id == 0x1 || id == 0x25c) continue;  // the clock runs, model or not
    EXPECT_EQ(value, 0.0) << "token " << id;
  }
  EXPECT_EQ(f->named("leftTurbineRPM"), 0.0);
}

// A script of the cockpit's events, one a frame, through the host; the tokens and named
// variables it ends with.
std::pair<std::map<uint32_t, double>, std::map<std::string, double, std::less<>>> run_script() {
  Fixture f;
  f->start();
  f->tokens().set(0x143, 16383.0);  // the parking brake set: the aircraft stays where it is
  std::vector<uint32_t> script = {0x101bf, 0x101a5, 0x101c4, 0x103d9};
  for (int n = 0; n < 80; ++n) script.push_back(0x102fc);
  for (int n = 0; n < 80; ++n) script.push_back(0x102fd);
  for (int n = 0; n < 40; ++n) script.push_back(0x101ac);
  script.push_back(0x103bf);
  for (uint32_t e : script) {
    send(f, e);
    f->run_frames(1);
  }
  f->run_frames(300);
  const auto& values = f->tokens().values();
  return {std::map<uint32_t, double>(values.begin(), values.end()), f->named_variables()};
}

TEST(AircraftModelHost, TwoRunsOfOneScriptEndAlike) {
  const auto first = run_script();
  const auto second = run_script();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // The script did something: engine 1 runs at its throttle, engine 2 flamed out at its valve.
  EXPECT_EQ(first.first.at(0x22e), 40 * step);
  EXPECT_GT(first.first.at(0x271), 55.0);
  EXPECT_EQ(first.first.at(0x284), 0.0);
  EXPECT_EQ(first.first.at(0x380), 0.0);
}

}  // namespace
