// The hydraulic generation through a freshly loaded module, with the aircraft model off: the
// engine pumps behind their isolation valves, the reservoir levels and their alarms, the
// low-flow lamps, the yellow and red pumps and the pressure gauges. Each test places only the
// gauges it is about and holds every token and every flag of the other systems itself. The
// clicks on the panels are in tests/scenarios/hyd_*.scn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// Sets module variables and host tokens by name, runs a chosen number of frames and compares the
// pressures, states and images that come out with figures worked out by hand. Most rule tests
// start a fresh Cockpit for a row of a table, put the system in mid-course and run a single frame,
// so a failure points at one step of one rule. The longer tests let the frames accumulate to check
// how those steps join up. The chain followed is reservoir level, then pump pressure, then system
// pressure, lamp and needle. Inputs must be set before the frame that reads them, and where one
// gauge feeds another the result depends on which runs first.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t brake = 0x140;
constexpr uint32_t parking_brake = 0x143;
constexpr uint32_t speed_brake = 0x146;
constexpr uint32_t gear = 0x14d;
constexpr uint32_t engine_1_speed = 0x271;
constexpr uint32_t engine_2_speed = 0x284;
constexpr uint32_t flap_angle = 0x38b;

using Cockpit = tarnopel_test::Cockpit;

// ---------------------------------------------------------------------------------------------
// Engine pumps and isolation valves (hydrau_gbvalves_vx)

struct EnginePump {
  // The strings other than this one are variable names passed to Cockpit set and get, so one test
  // body can serve all four pumps. This one just labels the failure traces.
  const char* name;
  const char* pressure;
  // Valve travel runs from 0 (shut) to 30 (open), one step a frame. The pump delivers from 20 up,
  // so a valve that leaves 30 still feeds its pump for ten frames.
  const char* travel;
  const char* valve;
  const char* failed;
  const char* level;
  // 0 while the pump is building up by 30 psi a frame, 1 once it has passed its peak and regulates
  // at 2500. A test that wants to see the 30 psi steps must leave this at 0, since with 1 a
  // delivering pump below 2500 goes straight to 2500.
  const char* overshoot;
  // Token of the engine that drives the pump. Engine 1 drives the first pump of green and of blue,
  // engine 2 the second of both, so stopping one engine leaves both systems a pump.
  uint32_t engine;
  const char* system_pressure;
};

// The order matters: the flow indicator test works out image depths from the position in this
// table, so a row inserted or moved here would make it look at another valve's images.
const EnginePump engine_pumps[] = {
    {"green 1", "hyd_pump_green1_press", "hyd_valve_green1_travel", "hyd_valve_green1_open", "hyd_green_pump1_failed",
     "hyd_level_green", "pump_green1_overshoot", engine_1_speed, "hyd_press_green"},
    {"green 2", "hyd_pump_green2_press", "hyd_valve_green2_travel", "hyd_valve_green2_open", "hyd_green_pump2_failed",
     "hyd_level_green", "pump_green2_overshoot", engine_2_speed, "hyd_press_green"},
    {"blue 1", "hyd_pump_blue1_press", "hyd_valve_blue1_travel", "hyd_valve_blue1_open", "hyd_blue_pump1_failed",
     "hyd_level_blue", "pump_blue1_overshoot", engine_1_speed, "hyd_press_blue"},
    {"blue 2", "hyd_pump_blue2_press", "hyd_valve_blue2_travel", "hyd_valve_blue2_open", "hyd_blue_pump2_failed",
     "hyd_level_blue", "pump_blue2_overshoot", engine_2_speed, "hyd_press_blue"},
};

// Both engines running, PP.11 live, the valves open and the reservoirs full (at load).
void engines_running(Cockpit& c) {
  c.set("bus_pp11_powered", 1);
  c.token(engine_1_speed, 50);
  c.token(engine_2_speed, 50);
}

// 84 frames of 30 psi give 2520 and the 85th gives 2550. The overshoot flag is still 0 there,
// because it is set by the next frame, which finds the pump already at 2550 and takes off the
// first 15 psi.
TEST(EnginePumps, StartBuildsTo2550In85FramesThenSettlesAt2500) {
  Cockpit c{"hydrau_gbvalves_vx"};
  engines_running(c);
  c.frames(84);
  for (const EnginePump& p : engine_pumps) EXPECT_EQ(c.get(p.pressure), 2520) << p.name;
  c.frames(1);
  for (const EnginePump& p : engine_pumps) {
    EXPECT_EQ(c.get(p.pressure), 2550) << p.name;
    EXPECT_EQ(c.get(p.overshoot), 0) << p.name;
  }
  // The system pressures match their pumps in the same frame, so they are worked out after the
  // pumps have moved.
  EXPECT_EQ(c.get("hyd_press_green"), 2550);
  EXPECT_EQ(c.get("hyd_press_blue"), 2550);
  // The regulator brings it back 15 psi a frame while above 2500, so the fourth frame dips
  // below 2500 and the fifth holds it there.
  for (const double expected : {2535, 2520, 2505, 2490, 2500, 2500, 2500}) {
    c.frames(1);
    for (const EnginePump& p : engine_pumps) {
      EXPECT_EQ(c.get(p.pressure), expected) << p.name;
      EXPECT_EQ(c.get(p.overshoot), 1) << p.name;
    }
  }
  c.frames(100);
  for (const EnginePump& p : engine_pumps) EXPECT_EQ(c.get(p.pressure), 2500) << p.name;
  EXPECT_EQ(c.get("hyd_press_green"), 2500);
  EXPECT_EQ(c.get("hyd_press_blue"), 2500);
}

// One frame of one pump, from 1000 psi while building up: 1030 if it delivers, else 985.
TEST(EnginePumps, DeliversOnlyWithValveEngineReservoirAndNoFault) {
  struct Case {
    const char* what;
    double engine_pct;
    int travel;
    int level;
    int failed;
    bool delivers;
  };
  const Case cases[] = {
      {"all well", 50, 30, 60, 0, true},
      {"engine at 19.9 %", 19.9, 30, 60, 0, false},
      {"engine at exactly 20.0 %", 20.0, 30, 60, 0, true},
      {"engine stopped", 0, 30, 60, 0, false},
      {"valve at 19", 50, 19, 60, 0, false},
      {"valve at 20", 50, 20, 60, 0, true},
      {"reservoir at 20", 50, 30, 20, 0, false},
      {"reservoir at 21", 50, 30, 21, 0, true},
      {"pump failed", 50, 30, 60, 1, false},
      {"fault flag at 2 is not a fault", 50, 30, 60, 2, true},
  };
  // Each row spoils one condition or sits on its limit. The overshoot flag stays at 0, so a
  // delivering pump shows a plain 30 psi rise from 1000 and one that does not deliver a plain loss
  // of 15, and the two cannot be confused.
  for (const EnginePump& p : engine_pumps) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(p.name) + ", " + k.what);
      Cockpit c{"hydrau_gbvalves_vx"};  // PP.11 dead: the valves hold the travel set here
      c.token(p.engine, k.engine_pct);
      c.set(p.travel, k.travel);
      c.set(p.level, k.level);
      c.set(p.failed, k.failed);
      c.set(p.pressure, 1000);
      c.frames(1);
      EXPECT_EQ(c.get(p.pressure), k.delivers ? 1030 : 985);
      // Guards the limit rows. With PP.11 live and the switch open, a travel of 19 would step to
      // 20 before the pump looks at it, and the row would test the wrong side of the limit.
      EXPECT_EQ(c.get(p.travel), k.travel);
    }
  }
}

TEST(EnginePumps, OneFrameOfBuildUpAndDecay) {
  struct Case {
    const char* what;
    bool delivering;
    int pressure, overshoot;
    int pressure_after, overshoot_after;
  };
  // The flag picks the branch for a delivering pump. At 0 it adds 30 until a frame starts at 2550,
  // so 2530 still goes on to 2560. At 1 it takes off 15 above 2500 and otherwise sets 2500, so
  // 2505 gives 2490 and 2490 gives 2500. A decaying pump keeps the flag until a frame starts below
  // 15: from 15 it reaches 0 with the flag still set, from 14 the flag is cleared too.
  const Case cases[] = {
      {"builds from 0", true, 0, 0, 30, 0},
      {"builds to 2550", true, 2520, 0, 2550, 0},
      {"2530 still builds", true, 2530, 0, 2560, 0},
      {"overshoots at 2550", true, 2550, 0, 2535, 1},
      {"settles from above 2500", true, 2505, 1, 2490, 1},
      {"holds 2500", true, 2500, 1, 2500, 1},
      {"back to 2500 from below", true, 2490, 1, 2500, 1},
      // A pump that delivers again before it has run down to 0 regains 2500 at once.
      {"recovers at once while settled", true, 1000, 1, 2500, 1},
      {"decays", false, 2500, 1, 2485, 1},
      {"decays to 0 from 15", false, 15, 1, 0, 1},
      {"below 15 drops to 0 and builds again", false, 14, 1, 0, 0},
      {"stays at 0", false, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{"hydrau_gbvalves_vx"};
    // Engine speed alone decides whether the pump delivers here. The valve and the reservoir stay
    // as loaded, open and full, and with PP.11 dead the valve does not move.
    c.token(engine_1_speed, k.delivering ? 50 : 0);
    c.set("hyd_pump_green1_press", k.pressure);
    c.set("pump_green1_overshoot", k.overshoot);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_pump_green1_press"), k.pressure_after);
    EXPECT_EQ(c.get("pump_green1_overshoot"), k.overshoot_after);
  }
}

TEST(EnginePumps, SystemPressureIsTheHigherOfItsTwoPumps) {
  struct Case {
    int pump1, pump2;
    int system;
  };
  for (const Case k : {Case{1000, 2000, 1985}, Case{2000, 1000, 1985}, Case{0, 0, 0}, Case{700, 700, 685}}) {
    SCOPED_TRACE(testing::Message() << k.pump1 << " / " << k.pump2);
    Cockpit c{"hydrau_gbvalves_vx"};  // engines stopped: every pump decays 15 psi
    c.set("hyd_pump_green1_press", k.pump1);
    c.set("hyd_pump_green2_press", k.pump2);
    // Blue gets the two values the other way round, so in the uneven rows the higher pressure sits
    // in pump 2 of green and in pump 1 of blue. A system that just read one fixed pump would fail.
    // With 1000 and 2000 the result is 2000 less one decay step, 1985.
    c.set("hyd_pump_blue1_press", k.pump2);
    c.set("hyd_pump_blue2_press", k.pump1);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_green"), k.system);
    EXPECT_EQ(c.get("hyd_press_blue"), k.system);
  }
}

TEST(IsolationValves, ShutWithPp11ThePumpDeliversTenFramesMoreThenDecays) {
  for (const EnginePump& p : engine_pumps) {
    SCOPED_TRACE(p.name);
    Cockpit c{"hydrau_gbvalves_vx"};
    engines_running(c);
    // 85 frames to build up and five to settle leave the pump steady at 2500 well before the
    // hundredth.
    c.frames(100);
    ASSERT_EQ(c.get(p.pressure), 2500);
    c.set(p.valve, 0);
    for (int frame = 1; frame <= 10; ++frame) {
      c.frames(1);
      EXPECT_EQ(c.get(p.travel), 30 - frame);
      EXPECT_EQ(c.get(p.pressure), 2500) << "frame " << frame;
    }
    // The eleventh frame takes the travel from 20 to 19 and the pump loses 15 psi in that same
    // frame, so the valve moves before the pump looks at it.
    c.frames(1);
    EXPECT_EQ(c.get(p.travel), 19);
    EXPECT_EQ(c.get(p.pressure), 2485);
    EXPECT_EQ(c.get(p.system_pressure), 2500) << "the system keeps the other pump";
    c.frames(19);
    EXPECT_EQ(c.get(p.travel), 0);
    c.frames(5);
    EXPECT_EQ(c.get(p.travel), 0) << "not below shut";
    // The pump has decayed for 25 frames: the one that reached 19, the 19 that ran the valve to 0
    // and the last five. That gives 2500 - 375 = 2125.
    EXPECT_EQ(c.get(p.pressure), 2500 - 25 * 15);
  }
}

TEST(IsolationValves, WithoutPp11TheValvesStayWhereTheyAre) {
  Cockpit c{"hydrau_gbvalves_vx"};
  c.set("hyd_valve_green1_open", 0);
  c.set("hyd_valve_blue2_open", 0);
  // Half-travelled with its switch still open: a live bus would drive it up, so it shows that the
  // opening direction stands still too.
  c.set("hyd_valve_green2_travel", 10);
  c.frames(40);
  EXPECT_EQ(c.get("hyd_valve_green1_travel"), 30);
  EXPECT_EQ(c.get("hyd_valve_blue2_travel"), 30);
  EXPECT_EQ(c.get("hyd_valve_green2_travel"), 10);
  // The switches still show where they are.
  EXPECT_TRUE(c.shown("hydrau_gbvalves_vx", 9));
  // Depths 9, 10 and 12 show the shut position of the green 1, green 2 and blue 2 switches. Green
  // 1 and blue 2 were switched off above and green 2 was not, and none of this needs PP.11.
  EXPECT_FALSE(c.shown("hydrau_gbvalves_vx", 10));
  EXPECT_TRUE(c.shown("hydrau_gbvalves_vx", 12));
  // PP.11 back: they move again, one step a frame.
  c.set("bus_pp11_powered", 1);
  c.frames(5);
  EXPECT_EQ(c.get("hyd_valve_green1_travel"), 25);
  EXPECT_EQ(c.get("hyd_valve_blue2_travel"), 25);
  EXPECT_EQ(c.get("hyd_valve_green2_travel"), 15);
  // Already at 30 with its switch open, so five live frames must not push it past the end of its
  // travel.
  EXPECT_EQ(c.get("hyd_valve_blue1_travel"), 30);
}

// The flow indicators after one frame, each valve starting from `travel` with its switch
// `open`; depths 2k-1 (shut) and 2k (open) for valve k.
TEST(IsolationValves, FlowIndicatorsShowOnlyTheEndsOfTravel) {
  struct Case {
    const char* what;
    int pp11;
    int open, travel;
    // The indicators are judged on this value, not on the starting travel: a valve closing from 1
    // reaches 0 and shows shut in the same frame, and one opening from 0 reaches 1 and loses its
    // shut indicator at once.
    int travel_after;
    bool shut_shown, open_shown;
  };
  const Case cases[] = {
      {"fully open", 1, 1, 30, 30, false, true},           {"closing", 1, 0, 30, 29, false, false},
      {"nearly shut", 1, 0, 2, 1, false, false},           {"shut", 1, 0, 1, 0, true, false},
      {"opening from shut", 1, 1, 0, 1, false, false},     {"nearly open", 1, 1, 28, 29, false, false},
      {"without PP.11, open", 0, 1, 30, 30, false, false}, {"without PP.11, shut", 0, 0, 0, 0, false, false},
  };
  for (size_t v = 0; v < std::size(engine_pumps); ++v) {
    const EnginePump& p = engine_pumps[v];
    // The table position gives the pair of depths: blue 1 is at index 2, so its shut image is at 5
    // and its open image at 6.
    const int shut_depth = static_cast<int>(2 * v + 1);
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(p.name) + ", " + k.what);
      Cockpit c{"hydrau_gbvalves_vx"};
      c.set("bus_pp11_powered", 1);
      c.frames(1);  // every indicator drawn for a valve fully open
      // The frame above left the open indicator showing. A row that expects it hidden therefore
      // proves that the second frame takes it down, also when PP.11 is lost, and not just that it
      // was never drawn.
      c.set("bus_pp11_powered", k.pp11);
      c.set(p.valve, k.open);
      c.set(p.travel, k.travel);
      c.frames(1);
      EXPECT_EQ(c.get(p.travel), k.travel_after);
      EXPECT_EQ(c.shown("hydrau_gbvalves_vx", shut_depth), k.shut_shown);
      EXPECT_EQ(c.shown("hydrau_gbvalves_vx", shut_depth + 1), k.open_shown);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reservoir levels (hydrau_level_vx)

TEST(GreenReservoir, WithoutLeakFollowsTheGear) {
  struct Case {
    double gear;
    int failure;
    int level;
  };
  // The gear raises the level in steps whose limits belong to the upper step, so 2999 gives 50 and
  // 3000 gives 52. The last limit is the exception: 12000 still gives 59 and 60 starts at 12001.
  // The low-level failure overrides the gear altogether and gives 15.
  const Case cases[] = {
      {0, 0, 50},     {2999, 0, 50}, {3000, 0, 52}, {6000, 0, 54},  {9000, 0, 57}, {12000, 0, 59}, {12001, 0, 60},
      {16383, 0, 60}, {-500, 0, 50}, {0, 1, 15},    {16383, 1, 15}, {6000, 2, 54},  // the failure counts only at
                                                                                    // exactly 1
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << k.gear << ", failure " << k.failure);
    Cockpit c{"hydrau_level_vx"};
    // Starts the leak level away from 60, so that the last check sees it being put back and not
    // merely left alone.
    c.set("green_leak_level", 21);
    c.set("hyd_green_low_level_failure", k.failure);
    c.token(gear, k.gear);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_level_green"), k.level);
    EXPECT_EQ(c.get("green_leak_level"), 60) << "a sound reservoir starts a leak from full";
  }
}

// With a leak and the gear up the level is the leak level; the flaps drain it.
TEST(GreenReservoir, ALeakDrainsThreeEachTimeTheFlapsRunADegreeFurther) {
  struct Step {
    double flaps;
    int leak_level;
    int last_angle;
  };
  // The flaps must be more than one degree beyond the remembered angle, which is kept in whole
  // degrees. From 1, 2.0 drains nothing and 2.5 drains three and is remembered as 2. A jump to
  // 10.0 costs three as well, however far it went. Coming back to 5.0 leaves the memory at 10, so
  // 10.9 is free and 11.01 is not. Only a full retraction to 0 resets it, after which 1.2 drains
  // again.
  const Step steps[] = {
      {0.0, 60, 0},   {0.5, 60, 0},  {1.0, 60, 0},   {1.5, 57, 1},    {2.0, 57, 1}, {2.5, 54, 2},
      {10.0, 51, 10}, {5.0, 51, 10}, {10.9, 51, 10}, {11.01, 48, 11}, {0.0, 48, 0}, {1.2, 45, 1},
  };
  // One Cockpit for the whole list, since each step depends on the angle and the leak level left
  // by the one before.
  Cockpit c{"hydrau_level_vx"};
  c.set("hyd_green_leak", 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.flaps);
    c.token(flap_angle, s.flaps);
    c.frames(1);
    EXPECT_EQ(c.get("green_leak_level"), s.leak_level);
    EXPECT_EQ(c.get("green_last_flap_angle"), s.last_angle);
    EXPECT_EQ(c.get("hyd_level_green"), s.leak_level);
  }
}

TEST(GreenReservoir, ALeakNeverDrainsBelowZero) {
  Cockpit c{"hydrau_level_vx"};
  c.set("hyd_green_leak", 1);
  c.set("green_leak_level", 2);
  c.token(flap_angle, 5);
  c.frames(1);
  // 2 less 3 is held at 0. The reservoir itself still reads 15, its lower bound with a leak, so
  // the two values part company at the bottom.
  EXPECT_EQ(c.get("green_leak_level"), 0);
  EXPECT_EQ(c.get("hyd_level_green"), 15);
}

TEST(GreenReservoir, ALeakWithTheGearAndTheSpeedBrakes) {
  struct Case {
    int leak_level;
    double gear, speed_brake;
    int level;
  };
  // Below 50 the gear adds to the leak level by the same steps as in a sound reservoir: 40 becomes
  // 42 at 3000, 49 at 12000 and 50 at 12001. From 50 up, gear at 3000 or more gives 60 outright. A
  // leak level under 15 reads 15 whatever the gear adds, as 14 with the gear fully down shows.
  // Speed brakes beyond 16000 override all of it and give 15.
  const Case cases[] = {
      {40, 0, 0, 40},     {40, 2999, 0, 40},      {40, 3000, 0, 42},      {40, 12000, 0, 49},
      {40, 12001, 0, 50}, {49, 16383, 0, 59},     {50, 2999, 0, 50},      {50, 3000, 0, 60},
      {55, 16383, 0, 60}, {60, 0, 0, 60},         {15, 0, 0, 15},         {14, 16383, 0, 15},
      {0, 6000, 0, 15},   {60, 16383, 16000, 60}, {60, 16383, 16001, 15}, {20, 0, 16383, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "leak " << k.leak_level << ", gear " << k.gear << ", speed brake "
                                    << k.speed_brake);
    Cockpit c{"hydrau_level_vx"};
    c.set("hyd_green_leak", 1);
    c.set("green_leak_level", k.leak_level);
    c.token(gear, k.gear);
    c.token(speed_brake, k.speed_brake);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_level_green"), k.level);
    // The flaps stay at 0, so nothing drains: gear and speed brakes change the level shown but not
    // the leak behind it.
    EXPECT_EQ(c.get("green_leak_level"), k.leak_level);
  }
}

// The reservoir decides for the pumps: at 20 the green pumps stop, at 21 they deliver.
TEST(GreenReservoir, TheLeakStarvesTheGreenPumpsAt20) {
  struct Case {
    int leak_level;
    int pressure_after;
  };
  for (const Case k : {Case{20, 2485}, Case{21, 2500}}) {
    SCOPED_TRACE(k.leak_level);
    // Needs both gauges, and the level gauge must run first. The pumps react in the very frame in
    // which the level becomes 20; run the other way round they would still see the previous level
    // of 50 and hold 2500.
    Cockpit c{"hydrau_level_vx", "hydrau_gbvalves_vx"};
    engines_running(c);
    c.frames(100);
    c.set("hyd_green_leak", 1);
    c.set("green_leak_level", k.leak_level);
    c.frames(1);
    ASSERT_EQ(c.get("hyd_level_green"), k.leak_level);
    EXPECT_EQ(c.get("hyd_pump_green1_press"), k.pressure_after);
    EXPECT_EQ(c.get("hyd_pump_green2_press"), k.pressure_after);
    // The blue pumps share the engines but not the reservoir, so they must not notice the green
    // leak.
    EXPECT_EQ(c.get("hyd_pump_blue1_press"), 2500);
  }
}

TEST(LevelIndicator, NeedlesFollowOnlyOnTheirSupplies) {
  Cockpit c{"hydrau_level_vx"};
  c.set("hyd_level_blue", 30);
  c.frames(1);  // the green level becomes 50 with the gear up, after the needles have looked
  EXPECT_EQ(c.get("hyd_level_green"), 50);
  EXPECT_EQ(c.get("green_needle_level"), 60);
  EXPECT_EQ(c.get("blue_needle_level"), 60);
  c.set("bus_pp11_hyd_powered", 1);
  c.frames(1);
  EXPECT_EQ(c.get("green_needle_level"), 50);
  EXPECT_EQ(c.element("hydrau_level_vx", 8).value[0], 50);
  EXPECT_EQ(c.get("blue_needle_level"), 60) << "the blue needle works on 26 V AC";
  c.set("ac_26v_powered", 1);
  c.set("bus_pp11_hyd_powered", 0);
  c.token(gear, 16383);
  // Two frames are needed. The first works out the new green level of 60 after the needles have
  // looked, and only in the second could the green needle see it. After one frame it would still
  // read 50 even if it ignored its supply.
  c.frames(2);
  EXPECT_EQ(c.get("hyd_level_green"), 60);
  EXPECT_EQ(c.get("green_needle_level"), 50) << "the green needle stays without PP.11";
  EXPECT_EQ(c.get("blue_needle_level"), 30);
  EXPECT_EQ(c.element("hydrau_level_vx", 7).value[0], 30);
}

TEST(LevelIndicator, LowLevelLamps) {
  struct Case {
    const char* what;
    int powered, level, test;
    bool lit;
  };
  // The lamp lights strictly below 20, while the engine pumps already stop at 20. The test input
  // counts only at exactly 1 and lights the lamp on a full reservoir, but neither the test nor a
  // low level does so without PP.11.
  const Case cases[] = {
      {"full", 1, 60, 0, false}, {"at 20", 1, 20, 0, false},     {"at 19", 1, 19, 0, true},
      {"test", 1, 60, 1, true},  {"test at 2", 1, 60, 2, false}, {"no PP.11", 0, 10, 1, false},
  };
  struct System {
    const char* level;
    const char* test;
    const char* lamp;
    int depth;
  };
  const System systems[] = {{"hyd_level_green", "hyd_level_test_green", "hyd_low_level_green", 1},
                            {"hyd_level_blue", "hyd_level_test_blue", "hyd_low_level_blue", 2}};
  for (const System& s : systems) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(s.lamp) + ", " + k.what);
      Cockpit c{"hydrau_level_vx"};
      c.set("bus_pp11_hyd_powered", k.powered);
      c.set(s.level, k.level);  // the lamp looks before the green reservoir is worked out again
      c.set(s.test, k.test);
      c.frames(1);
      EXPECT_EQ(c.shown("hydrau_level_vx", s.depth), k.lit);
      EXPECT_EQ(c.get(s.lamp), k.lit ? 1 : 0);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Low-flow lamps (hydrau_lowflow_g_vx, hydrau_lowflow_b_vx)

TEST(LowFlowLamps, LightBelow1400PsiOnPp11) {
  struct Panel {
    const char* gauge;
    const char* pump1;
    const char* pump2;
  };
  struct Case {
    int powered, pump1, pump2;
    bool lamp1, lamp2;
  };
  const Panel panels[] = {{"hydrau_lowflow_g_vx", "hyd_pump_green1_press", "hyd_pump_green2_press"},
                          {"hydrau_lowflow_b_vx", "hyd_pump_blue1_press", "hyd_pump_blue2_press"}};
  // The limit is strict, so 1400 is dark and 1399 is lit. The second and third rows swap these two
  // values to prove that a lamp follows its own pump.
  const Case cases[] = {
      {1, 0, 2500, true, false},     {1, 1399, 1400, true, false}, {1, 1400, 1399, false, true},
      {1, 2500, 2500, false, false}, {0, 0, 0, false, false},
  };
  for (const Panel& p : panels) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << p.gauge << ": " << k.powered << ", " << k.pump1 << ", " << k.pump2);
      Cockpit c{p.gauge};
      c.set("bus_pp11_hyd_powered", k.powered);
      c.set(p.pump1, k.pump1);
      c.set(p.pump2, k.pump2);
      c.frames(1);
      EXPECT_EQ(c.shown(p.gauge, 1), k.lamp1);
      EXPECT_EQ(c.shown(p.gauge, 2), k.lamp2);
      EXPECT_FALSE(c.shown(p.gauge, 3)) << "\"SURC.\" stays out";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Yellow pumps (hydrau_pump_yellow_vx)

struct YellowPump {
  const char* name;
  // 1 runs the pump. 0 stops it, and so does 3, the command of a pump that is switched on without
  // power.
  const char* command;
  const char* level;
  const char* failed;
  const char* pressure;
  // 1 while the pump builds pressure, 2 while it sags with green lost, 0 when it is stopped.
  // Holding 2500 with green working leaves it as it was. The lamp depends on it.
  const char* state;
  const char* overshoot;
  // Selector position that keeps this pump at 500 psi while it is stopped with green lost. It is 3
  // for pump 1 and 1 for pump 2, and the other field holds the opposite one, so a pump that obeyed
  // its neighbour's position would be caught.
  int holding_selector;
  int other_selector;
};

const YellowPump yellow_pumps[] = {
    {"pump 1", "yellow_pump1_command", "hyd_level_yellow_a", "hyd_yellow_pump1_failed", "yellow_pump1_press",
     "yellow_pump1_state", "yellow_pump1_overshoot", 3, 1},
    {"pump 2", "yellow_pump2_command", "hyd_level_yellow_b", "hyd_yellow_pump2_failed", "yellow_pump2_press",
     "yellow_pump2_state", "yellow_pump2_overshoot", 1, 3},
};

TEST(YellowPumps, OneFrameOfAPump) {
  enum Selector { holding, other };
  struct Case {
    const char* what;
    int command, level, failed;
    // Green counts as working from 1750 and as lost at 1749. It decides whether a running pump
    // holds or sags, and whether a stopped one keeps its pressure or bleeds.
    int green;
    Selector selector;
    int pressure, state, overshoot;
    int pressure_after, state_after, overshoot_after;
  };
  // With green lost the overshoot flag separates sagging from building. A frame that starts at
  // 2005 sags to 2000 and stays in state 2. One that starts below 2005 is set to 2000, goes to
  // state 1 and clears the flag, and the next frame climbs to 2030. Without the flag a pump at
  // 2300 could not tell which way it was going.
  const Case cases[] = {
      // Running: builds 30 psi a frame up to above 2470.
      {"builds from 0", 1, 40, 0, 0, other, 0, 0, 0, 30, 1, 0},
      {"builds at 2470", 1, 40, 0, 3000, other, 2470, 0, 0, 2500, 1, 0},
      {"reservoir at 20 still runs", 1, 20, 0, 0, other, 1000, 0, 0, 1030, 1, 0},
      // Running with green working: holds 2500, the state as it was.
      {"holds 2500 with green", 1, 40, 0, 1750, other, 2471, 1, 0, 2500, 1, 0},
      {"holds 2500 with green, settled", 1, 40, 0, 3000, other, 1000, 0, 1, 2500, 0, 1},
      // Running with green lost: sags 5 psi a frame to 2000, then builds again.
      {"sags with green lost", 1, 40, 0, 1749, other, 2500, 1, 0, 2495, 2, 1},
      {"sags at 2005", 1, 40, 0, 0, other, 2005, 2, 1, 2000, 2, 1},
      {"cuts in below 2005", 1, 40, 0, 0, other, 2004, 2, 1, 2000, 1, 0},
      {"builds again from 2000", 1, 40, 0, 0, other, 2000, 1, 0, 2030, 1, 0},
      // Not running.
      {"reservoir at 19", 1, 19, 0, 0, other, 1000, 1, 0, 985, 0, 0},
      {"commanded without power", 3, 40, 0, 0, other, 1000, 1, 0, 985, 0, 0},
      {"failed", 1, 40, 1, 0, other, 1000, 1, 0, 985, 0, 0},
      {"stopped, green holds the pressure", 0, 40, 0, 1750, other, 1234, 1, 1, 1234, 0, 1},
      {"stopped, bleeds", 0, 40, 0, 1749, other, 1000, 2, 1, 985, 0, 1},
      {"stopped, bleeds to 0 from 15", 0, 40, 0, 0, other, 15, 0, 1, 0, 0, 0},
      {"stopped, bleeds to 0 from 10", 0, 40, 0, 0, other, 10, 0, 1, 0, 0, 0},
      // Stopped with the selector at that pump's automatic position: held at 500.
      {"held: bleeds from 515", 0, 40, 0, 0, holding, 515, 0, 1, 500, 0, 1},
      {"held: below 515 becomes 500", 0, 40, 0, 0, holding, 514, 0, 1, 500, 0, 0},
      {"held: 485 becomes 500", 0, 40, 0, 0, holding, 485, 0, 1, 500, 0, 0},
      {"held: stays at 500", 0, 40, 0, 0, holding, 500, 0, 0, 500, 0, 0},
      {"held: below 485 drops to 0", 0, 40, 0, 0, holding, 484, 0, 1, 0, 0, 0},
      {"held: green holds it", 0, 40, 0, 2000, holding, 300, 0, 1, 300, 0, 1},
  };
  for (const YellowPump& p : yellow_pumps) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(p.name) + ", " + k.what);
      Cockpit c{"hydrau_pump_yellow_vx"};
      c.set(p.command, k.command);
      c.set(p.level, k.level);
      c.set(p.failed, k.failed);
      c.set("hyd_press_green", k.green);
      c.set("yellow_selector", k.selector == holding ? p.holding_selector : p.other_selector);
      c.set(p.pressure, k.pressure);
      c.set(p.state, k.state);
      c.set(p.overshoot, k.overshoot);
      c.frames(1);
      EXPECT_EQ(c.get(p.pressure), k.pressure_after);
      EXPECT_EQ(c.get(p.state), k.state_after);
      EXPECT_EQ(c.get(p.overshoot), k.overshoot_after);
    }
  }
}

TEST(YellowPumps, AStoppedPumpIsHeldAt500WithItsAutomaticSelectorElseBleedsOut) {
  for (const YellowPump& p : yellow_pumps) {
    SCOPED_TRACE(p.name);
    Cockpit c{"hydrau_pump_yellow_vx"};
    c.set(p.pressure, 2500);
    c.set("yellow_selector", p.holding_selector);
    // 133 steps of 15 bring 2500 down to 505. A further plain step would give 490, but a frame
    // that starts between 485 and 514 lands on 500 exactly, and the pressure then stays there.
    c.frames(133);
    EXPECT_EQ(c.get(p.pressure), 505);
    c.frames(1);
    EXPECT_EQ(c.get(p.pressure), 500);
    c.frames(200);
    EXPECT_EQ(c.get(p.pressure), 500);
    // Another selector position lets it bleed on to 0.
    c.set("yellow_selector", p.other_selector);
    // 33 steps of 15 from 500 leave 5, and the last frame ends at 0 and not below it.
    c.frames(33);
    EXPECT_EQ(c.get(p.pressure), 5);
    c.frames(1);
    EXPECT_EQ(c.get(p.pressure), 0);
  }
}

// With green lost a running pump carries the system alone and cycles between its cut-in at
// 2000 and its cut-out above 2470; the lamp shows while it builds.
TEST(YellowPumps, WithGreenLostARunningPumpCycles) {
  // Green is never placed or set here, so it stays at its loaded value, which counts as lost.
  Cockpit c{"hydrau_pump_yellow_vx"};
  c.set("bus_bat_secu_powered", 1);
  c.set("yellow_pump1_command", 1);
  int lowest = 5000, highest = 0, lamp_frames = 0, cut_ins = 0;
  int last_state = 0;
  for (int frame = 0; frame < 600; ++frame) {
    c.frames(1);
    const int p = static_cast<int>(c.get("yellow_pump1_press"));
    const int s = static_cast<int>(c.get("yellow_pump1_state"));
    highest = std::max(highest, p);
    if (frame > 100) lowest = std::min(lowest, p);  // once the first build-up from 0 is over
    if (last_state == 2 && s == 1) ++cut_ins;
    last_state = s;
    EXPECT_EQ(c.shown("hydrau_pump_yellow_vx", 3), s == 1 && p < 2500) << "frame " << frame;
    lamp_frames += c.shown("hydrau_pump_yellow_vx", 3) ? 1 : 0;
    EXPECT_EQ(c.get("hyd_press_yellow"), p);
  }
  // The first climb from 0 goes in steps of 30 to 2490, the highest value of the run. Later climbs
  // start at 2000 and peak at 2480. Each sag loses 5 psi a frame, so a cycle takes about 113
  // frames and the first cut-in comes near frame 180. Shortening the run would cost cut-ins.
  EXPECT_EQ(lowest, 2000);
  EXPECT_EQ(highest, 2490);
  EXPECT_GE(cut_ins, 3);
  EXPECT_GT(lamp_frames, 0);
}

TEST(YellowPumps, YellowPressureAndLamp) {
  struct Pump {
    int command, pressure, overshoot;
  };
  struct Case {
    const char* what;
    int bus, green;
    Pump pump1, pump2;
    int yellow;
    bool lamp;
  };
  const Pump stopped_at_0{0, 0, 0};
  // Stopped pumps keep their pressure here because green is at 3000 in those rows. The lamp needs
  // the safety-battery bus, a pump in state 1 and a yellow pressure under 2500 after the frame. So
  // a building pump 1 stays dark while pump 2 supplies 2500, and a sagging pump stays dark at 2495
  // because its state is 2.
  const Case cases[] = {
      {"pump 2's pressure first", 1, 3000, {0, 1000, 0}, {0, 2000, 0}, 2000, false},
      {"pump 1's while pump 2 gives none", 1, 3000, {0, 1000, 0}, stopped_at_0, 1000, false},
      {"pump 1 builds", 1, 3000, {1, 0, 0}, stopped_at_0, 30, true},
      {"pump 2 builds", 1, 3000, stopped_at_0, {1, 30, 0}, 60, true},
      {"pump 1 builds, pump 2 holds 2500", 1, 3000, {1, 0, 0}, {0, 2500, 0}, 2500, false},
      {"built up to 2500", 1, 3000, {1, 2470, 0}, stopped_at_0, 2500, false},
      {"sagging after a green loss", 1, 0, {1, 2500, 1}, stopped_at_0, 2495, false},
      {"no safety-battery bus", 0, 3000, {1, 0, 0}, stopped_at_0, 30, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{"hydrau_pump_yellow_vx"};
    c.set("bus_bat_secu_powered", k.bus);
    c.set("hyd_press_green", k.green);
    for (int n = 0; n < 2; ++n) {
      const YellowPump& p = yellow_pumps[n];
      const Pump& set = n == 0 ? k.pump1 : k.pump2;
      c.set(p.command, set.command);
      c.set(p.pressure, set.pressure);
      c.set(p.overshoot, set.overshoot);
    }
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_yellow"), k.yellow);
    EXPECT_EQ(c.shown("hydrau_pump_yellow_vx", 3), k.lamp);
  }
}

// ---------------------------------------------------------------------------------------------
// Red pump (hydrau_pump_red_vx)

TEST(RedPump, RunsUpOnTheSafetyBatteryBus) {
  struct Case {
    int switch_position, bus, speed;
    int speed_after;
    int image;  // depth of the switch image shown
  };
  // Positions 1 and 2 both run the pump up by one a frame to 30, but only on a live bus; without
  // it the speed stands still. Position 0 runs it down to 0 with or without the bus.
  const Case cases[] = {
      {1, 1, 0, 1, 1},   {2, 1, 29, 30, 3}, {1, 1, 30, 30, 1}, {1, 0, 10, 10, 1},
      {2, 0, 10, 10, 3}, {0, 1, 5, 4, 2},   {0, 0, 5, 4, 2},   {0, 1, 0, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << k.switch_position << ", bus " << k.bus << ", speed " << k.speed);
    Cockpit c{"hydrau_pump_red_vx"};
    c.set("red_pump_switch", k.switch_position);
    c.set("bus_bat_secu_powered", k.bus);
    c.set("red_pump_speed", k.speed);
    c.frames(1);
    EXPECT_EQ(c.get("red_pump_speed"), k.speed_after);
    for (int depth : {1, 2, 3}) EXPECT_EQ(c.shown("hydrau_pump_red_vx", depth), depth == k.image) << depth;
  }
}

// A red pump switched to "1", run up on the safety-battery bus and delivering.
void red_pump_delivering(Cockpit& c) {
  c.set("red_pump_switch", 1);
  c.set("bus_bat_secu_powered", 1);
  // Full speed from the start saves the run-up; the pump delivers only from 25.
  c.set("red_pump_speed", 30);
}

// A delivering pump regulating at 1000 psi rises 15; one that does not deliver stands.
TEST(RedPump, DeliversFromSpeed25WithItsReservoir) {
  struct Case {
    int speed, level, failed;
    bool delivers;
  };
  for (const Case k : {Case{25, 40, 0, true}, Case{24, 40, 0, false}, Case{30, 20, 0, true}, Case{30, 19, 0, false},
                       Case{30, 40, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "speed " << k.speed << ", level " << k.level << ", failed " << k.failed);
    Cockpit c{"hydrau_pump_red_vx"};
    c.set("red_pump_switch", 1);  // the bus dead: the speed holds
    c.set("red_pump_speed", k.speed);
    c.set("hyd_level_red", k.level);
    c.set("hyd_red_pump_failed", k.failed);
    c.set("hyd_press_red", 1000);
    // Overshoot and state start at values that both outcomes can be told from. A delivering pump
    // regulates, rising 15 to 1015 in state 1. One that stops delivering keeps its pressure,
    // unlike the engine pumps, but loses the flag and the state, so its next delivery begins with
    // the quicker charge of 30 psi a frame.
    c.set("red_pump_overshoot", 1);
    c.set("red_pump_state", 2);
    c.frames(1);
    EXPECT_EQ(c.get("red_pump_speed"), k.speed);
    EXPECT_EQ(c.get("hyd_press_red"), k.delivers ? 1015 : 1000);
    EXPECT_EQ(c.get("red_pump_overshoot"), k.delivers ? 1 : 0);
    EXPECT_EQ(c.get("red_pump_state"), k.delivers ? 1 : 0);
  }
}

TEST(RedPump, ChargesTheAccumulatorAndHolds2500) {
  Cockpit c{"hydrau_pump_red_vx"};
  red_pump_delivering(c);
  // Red is loaded at 2500, so it must be emptied first to watch a whole charge.
  c.set("hyd_press_red", 0);
  c.frames(1);
  EXPECT_EQ(c.get("hyd_press_red"), 30);
  EXPECT_EQ(c.get("red_pump_state"), 1);
  EXPECT_TRUE(c.shown("hydrau_pump_red_vx", 4));
  c.frames(82);
  EXPECT_EQ(c.get("hyd_press_red"), 2490);
  EXPECT_EQ(c.get("red_pump_overshoot"), 0);
  EXPECT_TRUE(c.shown("hydrau_pump_red_vx", 4));
  // 83 frames of 30 psi made 2490. The next one ends at 2500 and not at 2520: red has no peak to
  // settle from, and the flag is set in the same frame.
  c.frames(1);
  EXPECT_EQ(c.get("hyd_press_red"), 2500);
  EXPECT_EQ(c.get("red_pump_overshoot"), 1);
  EXPECT_EQ(c.get("red_pump_state"), 0);
  EXPECT_FALSE(c.shown("hydrau_pump_red_vx", 4));
  c.frames(50);
  EXPECT_EQ(c.get("hyd_press_red"), 2500);
}

// One frame of a regulating pump (overshoot set, no brake demand) seeking its target.
TEST(RedPump, TargetsOfTheRegulatingPump) {
  enum Demand { normal, gear_extension, flaps_moving, both };
  struct Case {
    const char* what;
    Demand demand;
    // The emergency lever counts only while the gear is between its stops, above 10 and up to
    // 16100. Outside that range the pump seeks 2500 again.
    double gear_position;
    int pressure, state;
    int pressure_after, state_after;
  };
  // Close to its target the pump is set right on it. For 1500 that is from 1471 to 1549, for 1000
  // from 986 to 1049, and the state is kept. Above the band it falls 50 a frame in state 2, below
  // it rises 15 in state 1. For 2500 the band is 2486 to 2514, the fall is 15 and both give state
  // 0, so the lamp sees no falling state on the way back to normal.
  const Case cases[] = {
      // The gear extended on the emergency lever: 1500.
      {"gear: falls from 1550", gear_extension, 8000, 1550, 1, 1500, 2},
      {"gear: falls from 2500", gear_extension, 8000, 2500, 0, 2450, 2},
      {"gear: holds below 1550", gear_extension, 8000, 1549, 2, 1500, 2},
      {"gear: holds above 1470", gear_extension, 8000, 1471, 1, 1500, 1},
      {"gear: rises from 1470", gear_extension, 8000, 1470, 2, 1485, 1},
      {"gear: just left up", gear_extension, 11, 2500, 0, 2450, 2},
      {"gear: up", gear_extension, 10, 2500, 0, 2500, 0},
      {"gear: at 16100 still travelling", gear_extension, 16100, 2500, 0, 2450, 2},
      {"gear: down", gear_extension, 16101, 2500, 0, 2500, 0},
      {"gear and flaps: the gear first", both, 8000, 1600, 0, 1550, 2},
      // The flaps on the emergency lever: 1000.
      {"flaps: falls from 1050", flaps_moving, 0, 1050, 0, 1000, 2},
      {"flaps: holds below 1050", flaps_moving, 0, 1049, 2, 1000, 2},
      {"flaps: holds above 985", flaps_moving, 0, 986, 1, 1000, 1},
      {"flaps: rises from 985", flaps_moving, 0, 985, 2, 1000, 1},
      {"flaps: rises from 500", flaps_moving, 0, 500, 0, 515, 1},
      // Otherwise 2500.
      {"normal: rises from 2485", normal, 0, 2485, 0, 2500, 1},
      {"normal: holds above 2485", normal, 0, 2486, 1, 2500, 0},
      {"normal: holds below 2515", normal, 0, 2514, 2, 2500, 0},
      {"normal: falls from 2515", normal, 0, 2515, 1, 2500, 0},
      {"normal: falls from 3000", normal, 0, 3000, 2, 2985, 0},
      {"normal: gear travelling on its normal lever", normal, 8000, 1000, 0, 1015, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{"hydrau_pump_red_vx"};
    red_pump_delivering(c);
    c.set("red_pump_overshoot", 1);
    c.set("red_pump_state", k.state);
    c.set("hyd_press_red", k.pressure);
    c.token(gear, k.gear_position);
    if (k.demand == gear_extension || k.demand == both) c.set("gear_emergency_lever", 1);
    if (k.demand == flaps_moving || k.demand == both) {
      // A flap sample in progress that has already seen the flaps move.
      c.set("flaps_emergency_lever", 2);
      c.set("red_flap_sample_pending", 1);
      // Far beyond the current tick, so the sample does not fall due in this frame. If it did, the
      // flaps would be found standing still and the flag set below would be lost.
      c.set("red_flap_sample_deadline", 100000);
      c.set("flaps_moving_on_red", 1);
    }
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_red"), k.pressure_after);
    EXPECT_EQ(c.get("red_pump_state"), k.state_after);
    // The flag survives even at 500 psi, so a regulating pump keeps to its 15 psi steps and does
    // not start a fresh charge.
    EXPECT_EQ(c.get("red_pump_overshoot"), 1);
  }
}

// Every 30 ticks the flaps are compared with the angle sampled 30 ticks before.
TEST(RedPump, FlapWatchSamplesEvery30Ticks) {
  Cockpit c{"hydrau_pump_red_vx"};
  red_pump_delivering(c);
  c.token(ticks, 99);  // the first frame runs at tick 100
  c.token(flap_angle, 10.0);
  c.frames(1);
  EXPECT_EQ(c.get("red_flap_sample_pending"), 0) << "lever at 0: no sample";
  c.set("flaps_emergency_lever", 1);
  c.frames(1);  // tick 101
  EXPECT_EQ(c.get("red_flap_sample_pending"), 1);
  EXPECT_EQ(c.get("red_flap_sample_deadline"), 131);
  EXPECT_FLOAT_EQ(c.get("red_flap_sample_angle"), 10.0);
  // Half a degree of movement in mid-interval that is gone again by the deadline. The flaps are
  // compared only when the sample falls due, so this must not count.
  c.token(flap_angle, 10.5);
  c.frames(29);  // ticks 102..130
  EXPECT_EQ(c.get("flaps_moving_on_red"), 0);
  c.token(flap_angle, 10.09);
  c.frames(1);  // tick 131: 0.09 degree is not moving
  EXPECT_EQ(c.get("flaps_moving_on_red"), 0);
  EXPECT_EQ(c.get("red_flap_sample_deadline"), 161);
  // The reference moved to 10.09 at tick 131. The difference is now 0.14 and negative, so the size
  // of the movement counts and not its direction.
  c.token(flap_angle, 9.95);
  c.frames(30);  // tick 161: 0.14 degree back in is moving
  EXPECT_EQ(c.get("flaps_moving_on_red"), 1);
  EXPECT_EQ(c.get("red_flap_sample_deadline"), 191);
  // The pump now seeks 1000 psi.
  c.set("hyd_press_red", 1200);
  // With the flaps seen moving the target is 1000, and 1200 is above its band, so one frame takes
  // off 50.
  c.frames(1);
  EXPECT_EQ(c.get("hyd_press_red"), 1150);
  // The sample at tick 161 stored 9.95 and the angle has not changed since, so the comparison at
  // tick 191 finds no movement.
  c.frames(29);  // tick 191: the flaps have stopped
  EXPECT_EQ(c.get("flaps_moving_on_red"), 0);
  // The lever back at 0 ends the watch.
  c.set("flaps_moving_on_red", 1);
  c.set("flaps_emergency_lever", 0);
  c.frames(1);
  EXPECT_EQ(c.get("flaps_moving_on_red"), 0);
  EXPECT_EQ(c.get("red_flap_sample_pending"), 0);
}

// A brake application is the pedal going past 8000 on the ground with the parking brake off.
TEST(RedPump, EachNewBrakeApplicationCosts50Psi) {
  struct Case {
    const char* what;
    bool pump_on;
    int green;
    double ground, parking;
    // With the pump off the brakes draw on red only when green is below 1750. A delivering pump
    // pays even with green working.
    int cost;
  };
  const Case cases[] = {
      {"off, green lost", false, 1749, 1.0, 0.0, 50},
      {"off, green working", false, 1750, 1.0, 0.0, 0},
      {"off, in flight", false, 0, 0.0, 0.0, 0},
      {"off, parking brake set", false, 0, 1.0, 1.0, 0},
      {"delivering, green working", true, 3000, 1.0, 0.0, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{"hydrau_pump_red_vx"};
    if (k.pump_on) red_pump_delivering(c);
    c.set("hyd_press_green", k.green);
    c.set("red_pump_overshoot", 1);
    c.token(on_ground, k.ground);
    c.token(parking_brake, k.parking);
    // A frame with the pedal released, so that the application below is a new one and starts from
    // a known 2500.
    c.frames(1);
    ASSERT_EQ(c.get("hyd_press_red"), 2500);
    c.token(brake, 8000);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_red"), 2500) << "8000 is not applied";
    c.token(brake, 8001);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_red"), 2500 - k.cost);
    c.frames(10);  // held: paid once (a delivering pump recharges meanwhile)
    EXPECT_EQ(c.get("hyd_press_red"), k.pump_on ? 2500 : 2500 - k.cost);
    // Letting the pedal back to 2000 ends the application. Without this the push that follows
    // would be the same braking, already paid for.
    c.token(brake, 2000);
    c.frames(1);
    EXPECT_EQ(c.get("red_brake_demand"), 0);
    c.token(brake, 16383);
    c.frames(1);
    // A delivering pump has recharged in between and pays from 2500 again. With the pump off the
    // costs add up, to 2400 with green lost.
    EXPECT_EQ(c.get("hyd_press_red"), k.pump_on ? 2450 : 2500 - 2 * k.cost);
  }
}

TEST(RedPump, WithThePumpOffEveryBrakingEatsIntoTheAccumulator) {
  Cockpit c{"hydrau_pump_red_vx"};
  c.token(on_ground, 1.0);
  c.set("hyd_press_red", 120);
  // Each application takes 50 until less than that is left: 20 goes to 0, and a further braking
  // leaves it there.
  for (int expected : {70, 20, 0, 0}) {
    c.token(brake, 12000);
    c.frames(1);
    EXPECT_EQ(c.get("hyd_press_red"), expected);
    // 2 marks an application that has been paid for. The release at the end of the loop brings it
    // back to 0, without which the later rounds would cost nothing.
    EXPECT_EQ(c.get("red_brake_demand"), 2);
    c.token(brake, 0);
    c.frames(1);
  }
}

TEST(RedPump, Lamp) {
  struct Case {
    const char* what;
    int bus, switch_position;
    double gear_position;
    int pressure;  // before the frame, the pump delivering and regulating unless charging
    bool charging;
    bool lit;
  };
  // The lamp is judged after the frame: lit while the pressure rises and is below 2500, or falls
  // and is below 2000. From 2049 a fall of 50 gives 1999 and lights it, from 2050 it gives 2000
  // and does not. With the switch at 0 the speed is still 29 and the pump delivers, yet the lamp
  // is dark, as it is without the bus.
  const Case cases[] = {
      {"charging", 1, 1, 0, 1000, true, true},
      {"charging to 2500", 1, 2, 0, 2470, true, false},
      {"rising to 2500", 1, 1, 0, 2440, false, true},
      {"falling below 2000", 1, 1, 8000, 2049, false, true},
      {"falling above 2000", 1, 1, 8000, 2050, false, false},
      {"steady", 1, 1, 0, 2500, false, false},
      {"switched off, still running down", 1, 0, 0, 1000, true, false},
      {"no safety-battery bus", 0, 1, 0, 1000, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{"hydrau_pump_red_vx"};
    red_pump_delivering(c);
    c.set("bus_bat_secu_powered", k.bus);
    c.set("red_pump_switch", k.switch_position);
    // Set in all rows, but it lowers the target to 1500 only where the gear is travelling, at
    // 8000. With the gear at 0 the pump still seeks 2500.
    c.set("gear_emergency_lever", 1);
    c.token(gear, k.gear_position);
    c.set("hyd_press_red", k.pressure);
    c.set("red_pump_overshoot", k.charging ? 0 : 1);
    c.frames(1);
    EXPECT_EQ(c.shown("hydrau_pump_red_vx", 4), k.lit);
  }
}

// ---------------------------------------------------------------------------------------------
// Pressure gauges

TEST(PressureGauges, NeedlesArePinnedTo0To5000AndWriteBack) {
  struct Gauge {
    const char* name;
    const char* pressure;
  };
  const Gauge gauges[] = {{"hydrau_press_green_vx", "hyd_press_green"},
                          {"hydrau_press_blue_vx", "hyd_press_blue"},
                          {"hydrau_press_yellow_vx", "hyd_press_yellow"},
                          {"hydrau_press_red_vx", "hyd_press_red"}};
  struct Case {
    double pressure, shown;
  };
  for (const Gauge& g : gauges) {
    Cockpit c{g.name};
    for (const Case k : {Case{2500, 2500}, Case{5000, 5000}, Case{5001, 5000}, Case{65535, 5000}, Case{0, 0}}) {
      SCOPED_TRACE(testing::Message() << g.name << " at " << k.pressure);
      c.set(g.pressure, k.pressure);
      c.frames(1);
      EXPECT_EQ(c.element(g.name, 1).value[0], k.shown);
      // The limit is written back into the pressure variable itself, so whatever reads it after
      // the gauge gets the pinned value too, 5000 in place of 65535.
      EXPECT_EQ(c.get(g.pressure), k.shown);
    }
  }
}

// The needle turns at most 6 degrees a frame toward its point on the dial.
TEST(PressureGauges, NeedleTurnsAtMostSixDegreesAFrame) {
  Cockpit c{"hydrau_press_green_vx"};
  // Lets the needle be drawn once at the loaded pressure, to have an angle to measure from.
  c.frames(1);
  const double at_zero = c.element("hydrau_press_green_vx", 1).needle_angle;
  c.set("hyd_press_green", 5000);
  c.frames(1);
  // The absolute value leaves open which way round the dial runs. Full scale is more than 12
  // degrees away, so both frames turn by the full limit. The element's value jumps to the pressure
  // at once; only the angle lags behind.
  EXPECT_NEAR(std::fabs(c.element("hydrau_press_green_vx", 1).needle_angle - at_zero), 6.0, 1e-9);
  c.frames(1);
  EXPECT_NEAR(std::fabs(c.element("hydrau_press_green_vx", 1).needle_angle - at_zero), 12.0, 1e-9);
}

}  // namespace
