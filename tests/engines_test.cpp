// The engine start panel, the pedestal's throttle levers and the engine gauges, driven through
// a fresh copy of tarnopel.gau with the host's aircraft model off: the arithmetic and the
// boundaries of the start and relight logic, the HP/LP cock rules, the lever drawing, the
// throttle readout digits, the synchronisation flasher and the thrust index, as tables.
// The cockpit sequences are in tests/scenarios/engine_*.scn.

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

// The engine gauges alone: nothing else computes the shared fields they read.
constexpr std::string_view engine_panel = R"(
window main "Engine panels"
gauge engstart_vx 0 0
gauge engstart_lights_vx 200 0
gauge engstart_volt_vx 300 0
gauge engstart_test_vx 450 0
gauge thr_hpbp_left_vx 0 200
gauge thr_hpbp_right_vx 110 200
gauge th_val_vx 220 200
gauge thrust_1_vx 360 200
gauge thrust_2_vx 480 200
gauge synch_light_vx 600 200
)";

// The shared cockpit (tests/cockpit.h), on the engine panel unless a test gives its own.
class Cockpit : public tarnopel_test::Cockpit {
 public:
  // Tests that set a field which another gauge on the full panel recomputes each frame pass a
  // smaller panel here, so that the value they set survives until it is read.
  explicit Cockpit(std::string_view panel = engine_panel) : tarnopel_test::Cockpit(tarnopel_test::parse_panel(panel)) {}

  // The next frame sees the tick counter at `tick` (the clock advances first).
  void next_frame_at_tick(double tick) {
    // The frame adds one tick before the gauges run, so the counter is set one short: for tick
    // 1000 it is put at 999, and for 999.5 at 998.5.
    token(0x1, tick - 1.0);
    frames(1);
  }
};

// Ground power on the network, PP.11 powered, a tank for each engine, master switch on.
void ready_to_start(Cockpit& c) {
  // No start request is made here, so the call alone starts nothing. That lets a test call it a
  // second time to restore the conditions without restarting a stopped attempt.
  c.set("ground_power_connected", 1);
  c.set("bus_pp11_powered", 1);
  c.set("engine_1_tank_selector", 2);
  c.set("engine_2_tank_selector", 3);
  c.set("start_master_switch", 1);
}

// ---------------------------------------------------------------------------------------------
// The named state of the engine gauges: every variable the crew's systems name, in the field
// table with its type and its value at load.

struct FieldCase {
  const char* name;
  const char* type;
  // A double holds each u8 and u32 value exactly, so one column serves the integer fields and the
  // double ones.
  double initial;
};

TEST(EngineFields, NamedWithTheirTypesAndValuesAtLoad) {
  const FieldCase cases[] = {
      {"start_selector", "u8", 0},
      {"start_master_switch", "u8", 0},
      {"start_request_1", "u8", 0},
      {"start_request_2", "u8", 0},
      {"start_timer_armed_1", "u8", 0},
      {"start_timer_armed_2", "u8", 0},
      {"start_end_tick_1", "u32", 0},
      {"start_end_tick_2", "u32", 0},
      {"relight_counter_1", "u8", 0},
      {"relight_counter_2", "u8", 0},
      {"starter_engaged_1", "u8", 0},
      {"starter_engaged_2", "u8", 0},
      {"start_bus_voltage", "u8", 0},
      {"warning_horn_test", "u8", 0},
      {"hp_cock_open_1", "u8", 1},
      {"hp_cock_open_2", "u8", 1},
      {"lp_cock_open_1", "u8", 1},
      {"lp_cock_open_2", "u8", 1},
      {"throttle_lever_pos_1", "u32", 0},
      {"throttle_lever_pos_2", "u32", 0},
      {"synchronizer_switch", "u8", 0},
      {"synch_light_selector", "u8", 90},
      {"jpt_regulator_switch", "u8", 1},
      {"thrust_index_1", "u32", 7},
      {"thrust_index_2", "u32", 7},
      {"th_val_mode", "u8", 0},
      {"thrust_1_vx.thrust_shown_pct", "double", 0},
      {"thrust_2_vx.thrust_shown_pct", "double", 0},
  };
  // One cockpit serves the whole table because the rows only read. No frame is run, since a frame
  // could recompute a field before its load value is seen.
  Cockpit c;
  for (const FieldCase& f : cases) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(c.field(f.name).type_name(), f.type);
    EXPECT_EQ(c.get(f.name), f.initial);
  }
}

// ---------------------------------------------------------------------------------------------
// Start

struct VoltageCase {
  // The flags are ints rather than bools so that a row can give a value other than 0 and 1.
  int ground_power;
  int commutator;
  int charge;
  double volts;
};

TEST(EngineStart, StartBusVoltageFromGroundPowerOrBatteries) {
  // Ground power gives 112 V and wins over the batteries: {1, 2, 1800} reads 112, not 130. The
  // batteries give 130 V with the commutator at 2 and a charge above zero, so a charge of 1 is
  // enough while 0 and -40 give nothing. In the last row a ground power flag of 2 does not count
  // as connected, and the batteries supply the bus.
  const VoltageCase cases[] = {
      {1, 1, 1800, 112}, {1, 2, 1800, 112}, {1, 0, 0, 112},  {0, 2, 1800, 130}, {0, 2, 1, 130},
      {0, 2, 0, 0},      {0, 2, -40, 0},    {0, 1, 1800, 0}, {0, 0, 1800, 0},   {2, 2, 1, 130},
  };
  for (const VoltageCase& v : cases) {
    SCOPED_TRACE(::testing::Message() << "ground " << v.ground_power << " commutator " << v.commutator << " charge "
                                      << v.charge);
    // A new cockpit for each row keeps the voltage and flags of one row out of the next.
    Cockpit c;
    c.set("ground_power_connected", v.ground_power);
    c.set("battery_commutator", v.commutator);
    c.set("battery_charge", v.charge);
    c.frames(1);
    EXPECT_EQ(c.get("start_bus_voltage"), v.volts);
  }
}

struct ArmCase {
  double tick;
  double end_tick;
};

// The attempt's end is 990 ticks (55 s) after the frame that arms it, truncated into the
// unsigned tick field; a clock past the field's range saturates.
TEST(EngineStart, AttemptEndsNineHundredNinetyTicksAfterArming) {
  // 4294966000 + 990 = 4294966990 still fits in 32 bits. 4294967000 + 990 = 4294967990 does not,
  // and the field stops at 4294967295 instead of wrapping to a small tick that would already be
  // past.
  const ArmCase cases[] = {{1, 991}, {4000, 4990}, {4294966000.0, 4294966990.0}, {4294967000.0, 4294967295.0}};
  for (const ArmCase& a : cases) {
    SCOPED_TRACE(a.tick);
    Cockpit c;
    ready_to_start(c);
    // The request is written straight into its field, with the timer still unarmed, so the next
    // frame is the one that arms it and computes the end.
    c.set("start_request_1", 1);
    c.next_frame_at_tick(a.tick);
    EXPECT_EQ(c.get("start_end_tick_1"), a.end_tick);
    EXPECT_EQ(c.get("start_timer_armed_1"), 1);
    EXPECT_EQ(c.get("starter_engaged_1"), 1);
    // The frame that arms the attempt also sends the first start event; there is no frame of delay
    // between the two.
    EXPECT_EQ(c.keys(0x102fc), 1);
  }
}

struct EndCase {
  double tick;  // with the attempt ending at tick 1000
  bool running;
};

TEST(EngineStart, TheTickThatReachesTheEndEndsTheAttempt) {
  // The end tick itself is already too late: 999.5 still runs and 1000 does not. The fractional
  // ticks check that a clock between whole ticks falls on the correct side.
  const EndCase cases[] = {{998, true}, {999, true}, {999.5, true}, {1000, false}, {1000.5, false}, {1001, false}};
  for (int engine : {1, 2}) {
    for (const EndCase& e : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << engine << " tick " << e.tick);
      const std::string n = std::to_string(engine);
      Cockpit c;
      ready_to_start(c);
      c.set("start_request_" + n, 1);
      // The timer has to be marked as armed along with its end tick. With the request alone, the
      // frame would arm the attempt afresh and replace 1000 with the current tick plus 990.
      c.set("start_timer_armed_" + n, 1);
      c.set("start_end_tick_" + n, 1000);
      c.next_frame_at_tick(e.tick);
      // A frame that finds the time used up sends no event at all, unlike the frame that ends a
      // start on turbine speed, which still sends one.
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fc : 0x102fd), e.running ? 1 : 0);
      // The other engine's event is counted too, so a mix-up between the two engines' logic shows
      // here.
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fd : 0x102fc), 0);
      EXPECT_EQ(c.get("start_request_" + n), e.running ? 1 : 0);
      EXPECT_EQ(c.get("start_timer_armed_" + n), e.running ? 1 : 0);
      EXPECT_EQ(c.get("starter_engaged_" + n), e.running ? 1 : 0);
      // Ending an attempt clears the request, the armed flag and the starter but leaves the old
      // end tick in place. It does no harm there, because arming writes a new one.
      EXPECT_EQ(c.get("start_end_tick_" + n), 1000);
    }
  }
}

struct SpeedCase {
  double turbine_pct;
  bool started;
};

// Above 40 % the engine runs by itself: the frame still sends its event, then the sequence ends.
TEST(EngineStart, TurbineAboveFortyPercentEndsTheStart) {
  // The limit is exclusive: at exactly 40.0 the start goes on, and at 40.01 it is over.
  const SpeedCase cases[] = {{0, false}, {39.9, false}, {40.0, false}, {40.01, true}, {40.1, true}, {60, true}};
  for (int engine : {1, 2}) {
    for (const SpeedCase& sc : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << engine << " at " << sc.turbine_pct << " %");
      const std::string n = std::to_string(engine);
      Cockpit c;
      ready_to_start(c);
      c.set("start_request_" + n, 1);
      // Tokens 0x271 and 0x284 carry the turbine speeds of engines 1 and 2; the relight test reads
      // the same pair.
      c.token(engine == 1 ? 0x271 : 0x284, sc.turbine_pct);
      c.frames(1);
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fc : 0x102fd), 1);
      EXPECT_EQ(c.get("start_request_" + n), sc.started ? 0 : 1);
      EXPECT_EQ(c.get("starter_engaged_" + n), sc.started ? 0 : 1);
      // The second frame shows whether the sequence really ended: a started engine stays at one
      // event, the others reach two.
      c.frames(1);
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fc : 0x102fd), sc.started ? 1 : 2);
    }
  }
}

struct EnableCase {
  const char* what;
  int volts_source;  // 1 ground power, 2 batteries, 0 none
  int pp11;
  int master;
  bool runs;
};

// Each condition that goes stops a running attempt in the same frame, and it stays stopped.
TEST(EngineStart, AnyConditionGoneAbortsTheAttempt) {
  // Changing from ground power to batteries takes the bus from 112 V to 130 V without stopping the
  // attempt, as both count as voltage. That row sets no battery charge, so it relies on the charge
  // already there being above zero. The rows at 2 show that the master switch and the PP.11 flag
  // must equal 1, not merely be non-zero.
  const EnableCase cases[] = {
      {"all there", 1, 1, 1, true},        {"batteries", 2, 1, 1, true},   {"master switch off", 1, 1, 0, false},
      {"PP.11 unpowered", 1, 0, 1, false}, {"no voltage", 0, 1, 1, false}, {"master at 2", 1, 1, 2, false},
      {"PP.11 flag at 2", 1, 2, 1, false},
  };
  for (const EnableCase& e : cases) {
    SCOPED_TRACE(e.what);
    Cockpit c;
    ready_to_start(c);
    c.set("start_request_1", 1);
    c.frames(3);
    // An assertion that stops the test, because the later counts of 4, 3 and 6 are all built on
    // these three events.
    ASSERT_EQ(c.keys(0x102fc), 3);
    c.set("ground_power_connected", e.volts_source == 1 ? 1 : 0);
    // Any source other than the batteries puts the commutator at 1, which gives no voltage by
    // itself. With ground power removed as well, the bus falls to 0 V.
    c.set("battery_commutator", e.volts_source == 2 ? 2 : 1);
    c.set("bus_pp11_powered", e.pp11);
    c.set("start_master_switch", e.master);
    c.frames(1);
    // The frame in which a condition goes sends nothing more, so the count stays at 3, while a
    // healthy attempt adds its fourth event.
    EXPECT_EQ(c.keys(0x102fc), e.runs ? 4 : 3);
    EXPECT_EQ(c.get("start_request_1"), e.runs ? 1 : 0);
    EXPECT_EQ(c.get("start_timer_armed_1"), e.runs ? 1 : 0);
    EXPECT_EQ(c.get("starter_engaged_1"), e.runs ? 1 : 0);
    EXPECT_EQ(c.shown("engstart_lights_vx", "1"), e.runs);
    ready_to_start(c);  // everything back: a stopped attempt does not resume
    c.frames(2);
    // Two more frames take a running attempt from 4 to 6. A stopped one stays at 3 because its
    // request was cleared and restoring the conditions does not set it again.
    EXPECT_EQ(c.keys(0x102fc), e.runs ? 6 : 3);
  }
}

// ---------------------------------------------------------------------------------------------
// Relight

struct RelightCase {
  double airspeed;
  double windmill_pct;
  double other_pct;
  int pp11;
  bool relights;
};

TEST(EngineRelight, LimitsAtOneHundredFiftyKnotsTwelveAndEightyPercent) {
  // All three limits are inclusive: exactly 150, 12 and 80 relight. The next three rows each bring
  // one value just below its limit while the others hold, so each limit is tested alone. PP.11 at
  // 2 counts as unpowered.
  const RelightCase cases[] = {
      {150, 12, 80, 1, true},     {149.99, 12, 80, 1, false}, {150, 11.99, 80, 1, false},
      {150, 12, 79.99, 1, false}, {150, 12, 80, 0, false},    {150, 12, 80, 2, false},
      {300, 40, 100, 1, true},    {0, 40, 100, 1, false},     {150.01, 12.01, 80.01, 1, true},
  };
  for (int engine : {1, 2}) {
    for (const RelightCase& r : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << engine << ": " << r.airspeed << " kt, " << r.windmill_pct
                                        << " % and " << r.other_pct << " %, PP.11 " << r.pp11);
      Cockpit c;  // no master switch, no start-bus voltage, no tank
      c.set("bus_pp11_powered", r.pp11);
      c.token(0x3d, r.airspeed);
      // The engine being relit gets the windmilling speed and the opposite engine gets the higher
      // one. The two tokens therefore change places with the engine under test.
      c.token(engine == 1 ? 0x271 : 0x284, r.windmill_pct);
      c.token(engine == 1 ? 0x284 : 0x271, r.other_pct);
      c.click("engstart_vx", engine == 1 ? 114 : 156, 21);
      // The press loads the counter whatever the airspeed, speeds or power. Those decide only
      // whether the following frames send events, which is why this check is the same for the
      // failing rows.
      EXPECT_EQ(c.get(engine == 1 ? "relight_counter_1" : "relight_counter_2"), 12);
      c.frames(15);
      // Fifteen frames are more than the counter of 12 lasts, so the total is final: a single
      // press gives eleven events, one fewer than the loaded value.
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fc : 0x102fd), r.relights ? 11 : 0);
      EXPECT_EQ(c.keys(engine == 1 ? 0x102fd : 0x102fc), 0);
    }
  }
}

struct PressCase {
  int before;
  int after;
};

// A press starts a counter at rest from ten and adds two; held long, the counter stops at its
// top instead of wrapping round.
TEST(EngineRelight, PressAddsTwoFramesAndStopsAtTheTop) {
  // From rest, 0 becomes 10 + 2 = 12, but a counter already running gets only the two, so 1
  // becomes 3. At the top, 254 + 2 = 256 would wrap to 0 in a byte and end the relight, so it
  // stops at 255.
  const PressCase cases[] = {{0, 12}, {1, 3}, {12, 14}, {200, 202}, {253, 255}, {254, 255}, {255, 255}};
  for (const PressCase& p : cases) {
    SCOPED_TRACE(p.before);
    Cockpit c;
    c.set("relight_counter_2", p.before);
    // This is a different point from the one the limits test clicks for engine 2, yet both act on
    // relight_counter_2. The value is read straight after the click, before the test runs a frame.
    c.click("engstart_vx", 189, 54);
    EXPECT_EQ(c.get("relight_counter_2"), p.after);
  }
}

// ---------------------------------------------------------------------------------------------
// Start voltmeter: no callback of its own; above its 130 V stop it shows and keeps 130.

struct VoltmeterCase {
  double volts;
  double shown;
};

TEST(EngineStartVoltmeter, ClampsToOneHundredThirtyInPlace) {
  const VoltmeterCase cases[] = {{0, 0}, {112, 112}, {129, 129}, {130, 130}, {131, 130}, {200, 130}, {255, 130}};
  for (const VoltmeterCase& v : cases) {
    SCOPED_TRACE(v.volts);
    // The voltmeter has to be alone on the panel. On the full panel the frame works out
    // start_bus_voltage from the power sources and would overwrite the value set below.
    Cockpit c("window main \"Start\"\ngauge engstart_volt_vx 0 0\n");
    c.set("start_bus_voltage", v.volts);
    c.frames(1);
    EXPECT_EQ(c.element("engstart_volt_vx", "1").value[0], v.shown);
    // The limit is written back to the shared field, so whatever else reads start_bus_voltage
    // after this gauge sees 130 as well, not the 131 or 255 that was set.
    EXPECT_EQ(c.get("start_bus_voltage"), v.shown);
  }
}

TEST(EngineStartVoltmeter, NeedleTurnsAtMostSixDegreesAFrame) {
  Cockpit c("window main \"Start\"\ngauge engstart_volt_vx 0 0\n");
  // One frame at 0 V puts the needle at its starting angle, from which the sweep is measured.
  c.frames(1);
  const double at_zero = c.element("engstart_volt_vx", "1").needle_angle;
  c.set("start_bus_voltage", 130);
  double previous = at_zero;
  int frames = 0;
  // The loop ends at the first frame that leaves the needle where it was, so the count is the
  // number of frames in which it moved. The bound of 100 keeps a needle that never settles from
  // hanging the test.
  for (; frames < 100; ++frames) {
    c.frames(1);
    const double angle = c.element("engstart_volt_vx", "1").needle_angle;
    // The small margin allows for rounding in the angle arithmetic, so a step of exactly six
    // degrees passes.
    EXPECT_LE(std::fabs(angle - previous), 6.0 + 1e-9) << "frame " << frames;
    if (angle == previous) break;
    previous = angle;
  }
  EXPECT_GT(frames, 5) << "the sweep from 0 to 130 V takes several frames";
  EXPECT_LT(frames, 100) << "and ends at the stop";
  EXPECT_NE(previous, at_zero);
}

// ---------------------------------------------------------------------------------------------
// HP and LP cocks

struct Engine {
  const char* gauge;
  // The engine number as text; named() appends it to a field's base name.
  const char* n;
  uint32_t throttle;
  // The opposite engine's throttle token, needed because during a fire the lever drawing follows
  // that throttle instead of its own.
  uint32_t other_throttle;
  uint32_t fuel_lever;
  uint32_t key_idle;
  uint32_t key_fuel_on;
  uint32_t key_fuel_off;
  int hp_x;  // the HP boxes' left edge
  // The point on the gauge to click to shut the LP cock.
  PIXPOINT lp_shut;
};

// Each cock test runs through both rows, so the two gauges are held to the same rules. The
// throttle tokens are crossed: 0x22e is the first engine's own and the second's other, and 0x238
// the reverse.
constexpr Engine engines[] = {
    {"thr_hpbp_left_vx", "1", 0x22e, 0x238, 0x230, 0x101af, 0x101bf, 0x101c3, 50, {0, 0}},
    {"thr_hpbp_right_vx", "2", 0x238, 0x22e, 0x23a, 0x101b4, 0x101c4, 0x101c8, 0, {45, 0}},
};

// A suffix after the number is added by the caller: named("engine_", e) + "_fire_active" gives
// engine_1_fire_active for the first row.
std::string named(const char* base, const Engine& e) { return std::string(base) + e.n; }

struct ShutCase {
  int fire;
  double throttle;
  int hp_after;
  int idle_events;
};

TEST(EngineCocks, HpCockShutsFromTheLeverOnlyAtIdleUnlessOnFire) {
  // Without a fire the cock shuts up to and including 0.02, reverse included, and sends no idle
  // event. Just above, at 0.0200001, the cock stays open and the click sends the idle event
  // instead. With the fire flag at 1 both happen at any throttle, even when it is already at 0.0.
  // A flag of 2 is treated as no fire.
  const ShutCase cases[] = {
      {0, 0.0, 0, 0},  {0, 0.01, 0, 0}, {0, 0.02, 0, 0}, {0, 0.0200001, 1, 1}, {0, 0.5, 1, 1},
      {0, -0.5, 0, 0}, {1, 0.0, 0, 1},  {1, 0.02, 0, 1}, {1, 0.8, 0, 1},       {2, 0.8, 1, 1},
  };
  for (const Engine& e : engines) {
    for (const ShutCase& sc : cases) {
      SCOPED_TRACE(::testing::Message() << e.gauge << " fire " << sc.fire << " throttle " << sc.throttle);
      Cockpit c;
      c.set(named("engine_", e) + "_fire_active", sc.fire);
      c.token(e.throttle, sc.throttle);
      c.click(e.gauge, e.hp_x, 273);
      EXPECT_EQ(c.get(named("hp_cock_open_", e)), sc.hp_after);
      EXPECT_EQ(c.keys(e.key_idle), sc.idle_events);
    }
  }
}

TEST(EngineCocks, LpCockShutsOnlyBehindAShutHpCock) {
  for (const Engine& e : engines) {
    // An HP value of 2 is not shut, so the LP cock must stay open: the rule tests for 0, not for
    // anything other than 1.
    for (int hp : {1, 0, 2}) {
      SCOPED_TRACE(::testing::Message() << e.gauge << " HP " << hp);
      Cockpit c;
      c.set(named("hp_cock_open_", e), hp);
      c.click(e.gauge, e.lp_shut.x, e.lp_shut.y);
      EXPECT_EQ(c.get(named("lp_cock_open_", e)), hp == 0 ? 0 : 1);
    }
  }
}

struct FuelCase {
  int hp;
  int lp;
  double fuel_lever;
  int on_events;
  int off_events;
};

// The host's fuel lever is on only while both cocks are open; each shut cock sends the off
// event while the host lever still reads on.
TEST(EngineCocks, HostFuelLeverFollowsBothCocks) {
  // The lever counts as on from 0.5 upwards. With both cocks open 0.49 brings the on event and 0.5
  // nothing; with one cock shut it is the reverse, 0.5 bringing the off event. With both shut,
  // each sends its own, hence two in one frame.
  const FuelCase cases[] = {
      {1, 1, 0.0, 1, 0}, {1, 1, 0.49, 1, 0}, {1, 1, 0.5, 0, 0},  {1, 1, 1.0, 0, 0}, {1, 0, 0.0, 0, 0},
      {1, 0, 0.5, 0, 1}, {0, 1, 0.5, 0, 1},  {0, 1, 0.49, 0, 0}, {0, 0, 0.5, 0, 2}, {0, 0, 0.0, 0, 0},
  };
  for (const Engine& e : engines) {
    for (const FuelCase& f : cases) {
      SCOPED_TRACE(::testing::Message() << e.gauge << " HP " << f.hp << " LP " << f.lp << " lever " << f.fuel_lever);
      Cockpit c;
      c.set(named("hp_cock_open_", e), f.hp);
      c.set(named("lp_cock_open_", e), f.lp);
      c.token(e.fuel_lever, f.fuel_lever);
      c.frames(1);
      EXPECT_EQ(c.keys(e.key_fuel_on), f.on_events);
      EXPECT_EQ(c.keys(e.key_fuel_off), f.off_events);
    }
  }
}

struct LeverCase {
  int hp;
  int lp;
  int fire;
  double throttle;
  double other_throttle;
  // The drawn position before the frame, which matters because some rows keep it or move away from
  // it in steps.
  int before;
  int after;
};

TEST(EngineCocks, LeverDrawingFollowsTheThrottle) {
  // The position is 100 minus the throttle percentage, truncated: 0.333 gives 66.7 and so 66. A
  // shut HP cock draws at 110, and on the way back anything above 100 goes to 100 first, following
  // the throttle a frame later. In a fire the other throttle is used, 0.3 giving 70, except that
  // an own throttle at or below zero draws at 0. With the HP cock open and the LP cock shut, or
  // with HP at 2, the position stays as it was.
  const LeverCase cases[] = {
      {1, 1, 0, 0.0, 0, 0, 100},
      {1, 1, 0, 0.5, 0, 0, 50},
      {1, 1, 0, 1.0, 0, 0, 0},
      {1, 1, 0, 0.333, 0, 0, 66},
      {1, 1, 0, 0.995, 0, 50, 0},
      {1, 1, 0, 0.5, 0, 110, 100},
      {1, 1, 0, 0.5, 0, 101, 100},
      {1, 1, 0, 0.5, 0, 100, 50},
      {1, 1, 1, 0.5, 0.3, 0, 70},
      {1, 1, 1, 0.0, 0.3, 50, 0},
      {1, 1, 1, -0.1, 0.3, 50, 0},
      {1, 1, 2, 0.5, 0.3, 0, 50},
      {1, 0, 0, 0.5, 0, 42, 42},
      {1, 0, 1, 0.5, 0.3, 42, 42},
      {0, 1, 0, 0.5, 0, 42, 110},
      {0, 0, 0, 0.5, 0, 42, 110},
      {2, 1, 0, 0.5, 0, 42, 42},
      // Outside the lever's travel: above full saturates at full forward (the unsigned position
      // would otherwise wrap), reverse stands at idle.
      {1, 1, 0, 1.5, 0, 0, 0},
      {1, 1, 0, 1e12, 0, 0, 0},
      {1, 1, 0, -0.25, 0, 0, 100},
      {1, 1, 0, -1.0, 0, 100, 100},
      {1, 1, 1, 0.5, 3.0, 0, 0},
  };
  for (const Engine& e : engines) {
    for (const LeverCase& l : cases) {
      SCOPED_TRACE(::testing::Message() << e.gauge << " HP " << l.hp << " LP " << l.lp << " fire " << l.fire
                                        << " throttle " << l.throttle << " other " << l.other_throttle << " from "
                                        << l.before);
      Cockpit c;
      c.set(named("hp_cock_open_", e), l.hp);
      c.set(named("lp_cock_open_", e), l.lp);
      c.set(named("engine_", e) + "_fire_active", l.fire);
      c.set(named("throttle_lever_pos_", e), l.before);
      c.token(e.throttle, l.throttle);
      c.token(e.other_throttle, l.other_throttle);
      // A single frame, so that the stop at 100 on the way from 110 can be seen before the next
      // frame moves on.
      c.frames(1);
      EXPECT_EQ(c.get(named("throttle_lever_pos_", e)), l.after);
    }
  }
}

// In reverse the drawing holds still at idle, frame after frame.
TEST(EngineCocks, ReverseDrawsSteadilyAtIdle) {
  Cockpit c;
  // Without a limit, -0.4 would give 100 + 40 = 140. That is above 100, so the next frame would
  // bring it back to 100 and the lever would jump to and fro; several frames are needed to rule
  // that out.
  c.token(0x22e, -0.4);
  for (int frame = 0; frame < 6; ++frame) {
    c.frames(1);
    EXPECT_EQ(c.get("throttle_lever_pos_1"), 100) << "frame " << frame;
    // The element's own value is checked as well as the field, since that is what the gauge draws.
    EXPECT_EQ(c.element("thr_hpbp_left_vx", "11").value[1], 100) << "frame " << frame;
  }
}

// ---------------------------------------------------------------------------------------------
// Throttle readout digits

struct DigitCase {
  double throttle;
  double hundreds;
  double tens;
  double units;
};

TEST(ThrottleReadout, DigitsOfTheThrottlePercentage) {
  // The sign is dropped, so -0.25 reads 025, and fractions are cut off, not rounded: 0.125 reads
  // 012 and 0.999 reads 099. Above full the hundreds digit carries on, 1.5 reading 150.
  const DigitCase cases[] = {
      {0.0, 0, 0, 0},  {0.75, 0, 7, 5},  {0.5, 0, 5, 0},  {1.0, 1, 0, 0}, {0.125, 0, 1, 2}, {0.999, 0, 9, 9},
      {0.05, 0, 0, 5}, {-0.25, 0, 2, 5}, {-1.0, 1, 0, 0}, {1.5, 1, 5, 0}, {5e9, 255, 0, 0},  // far outside the
                                                                                             // throttle's travel: the
                                                                                             // byte saturates
  };
  for (const DigitCase& d : cases) {
    SCOPED_TRACE(d.throttle);
    Cockpit c;
    // Both throttles get the same value so that one row checks both engines' digits.
    c.token(0x22e, d.throttle);
    c.token(0x238, d.throttle);
    c.frames(1);
    // Depths 3, 2, 1: engine 1 hundreds, tens, units; 6, 5, 4: engine 2.
    EXPECT_EQ(c.element("th_val_vx", "3").value[1], d.hundreds);
    EXPECT_EQ(c.element("th_val_vx", "2").value[1], d.tens);
    EXPECT_EQ(c.element("th_val_vx", "1").value[1], d.units);
    EXPECT_EQ(c.element("th_val_vx", "6").value[1], d.hundreds);
    EXPECT_EQ(c.element("th_val_vx", "5").value[1], d.tens);
    EXPECT_EQ(c.element("th_val_vx", "4").value[1], d.units);
  }
}

struct FireDigitCase {
  int fire;
  int extinguisher;
  double tens_1;  // engine 1 tens digit with throttle 1 at 0.3 and throttle 2 at 0.6
};

TEST(ThrottleReadout, EngineOneDigitsDuringAFireAndAfterTheExtinguisher) {
  // During a fire engine 1 shows throttle 2, even once the extinguisher has fired. With the fire
  // out and the extinguisher fired it shows 0. A 2 in either flag has no effect.
  const FireDigitCase cases[] = {{0, 0, 3}, {1, 0, 6}, {1, 1, 6}, {0, 1, 0}, {2, 0, 3}, {0, 2, 3}};
  for (const FireDigitCase& f : cases) {
    SCOPED_TRACE(::testing::Message() << "fire " << f.fire << " extinguisher " << f.extinguisher);
    Cockpit c;
    c.set("engine_1_fire_active", f.fire);
    c.set("extinguisher_1_fired", f.extinguisher);
    // The two throttles differ so that the digit tells which one was read: 3 for engine 1's own, 6
    // for the other.
    c.token(0x22e, 0.3);
    c.token(0x238, 0.6);
    c.frames(1);
    EXPECT_EQ(c.element("th_val_vx", "2").value[1], f.tens_1);
    EXPECT_EQ(c.element("th_val_vx", "5").value[1], 6) << "engine 2 always shows throttle 2";
  }
}

// The digits show from the frame that sees a throttle move and go out 36 ticks (2 s) later,
// counted again from each movement seen while they show.
TEST(ThrottleReadout, DigitsShowForTwoSecondsAfterTheLastMovementSeen) {
  for (int moves : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << moves << " movements");
    Cockpit c;
    c.frames(1);  // the reference throttles
    int last_seen = 0;
    for (int m = 1; m <= moves; ++m) {
      // Each movement needs a new value, because the digits react to a change from the reference
      // and not to the throttle's position.
      c.token(0x22e, 0.1 * m);
      c.frames(1);
      // The tick is read after the frame, so it is the one the gauge saw when it noticed the
      // movement and the one the 36 ticks count from.
      last_seen = static_cast<int>(c.host().tokens().get(0x1));
      EXPECT_TRUE(c.shown("th_val_vx", "1"));
      c.frames(1);  // the next frame takes the new reference
    }
    // The digits must still show at 35 ticks after the last movement. The loop leaves the clock
    // exactly there, and the single frame after it reaches 36, where they go out.
    while (c.host().tokens().get(0x1) < last_seen + 35) {
      c.frames(1);
      ASSERT_TRUE(c.shown("th_val_vx", "1")) << "tick " << c.host().tokens().get(0x1);
    }
    c.frames(1);
    EXPECT_FALSE(c.shown("th_val_vx", "1")) << "tick " << c.host().tokens().get(0x1);
    // Engine 2's digits go out at the same time, although only throttle 1 was moved.
    EXPECT_FALSE(c.shown("th_val_vx", "6"));
  }
}

// ---------------------------------------------------------------------------------------------
// Synchronisation light

struct FlasherCase {
  double n1;
  double n2;
  double difference;
  double half_period;
};

TEST(SynchronisationLight, HalfPeriodFromTheSpeedDifference) {
  // The difference is absolute and truncated, so 1.5 counts as 1 and 20.5 as 20. The half period
  // is 24 minus the difference, giving 23 for 1 and 12 for 12, and it stays at 4 from a difference
  // of 20 upwards. Without that floor a large difference would bring it to zero or below.
  const FlasherCase cases[] = {
      {50, 49, 1, 23},   {49, 50, 1, 23},
      {50, 48.5, 1, 23}, {50, 38, 12, 12},
      {60, 40, 20, 4},   {40, 60.5, 20, 4},
      {61, 40, 21, 4},   {80, 55, 25, 4},
      {100, 0, 100, 4},  {1e12, 0, std::numeric_limits<int32_t>::max(), 4},  // saturated, not wrapped negative
  };
  for (const FlasherCase& f : cases) {
    SCOPED_TRACE(::testing::Message() << f.n1 << " % and " << f.n2 << " %");
    Cockpit c;
    c.set("bus_pp11_powered", 1);
    c.set("synch_light_selector", 150);
    c.token(0x270, f.n1);
    c.token(0x283, f.n2);
    c.frames(1);
    EXPECT_EQ(c.get("synch_speed_difference"), f.difference);
    EXPECT_EQ(c.get("synch_half_period"), f.half_period);
  }
}

TEST(SynchronisationLight, CloseSpeedsGiveNoDifference) {
  // Anything under one whole per cent truncates to zero, as far as 50 against 50.99, in either
  // direction.
  const double cases[][2] = {{50, 50}, {50.1, 50}, {50, 50.1}, {50.2, 50}, {50, 50.99}, {0, 0.5}};
  for (const auto& n : cases) {
    SCOPED_TRACE(::testing::Message() << n[0] << " % and " << n[1] << " %");
    Cockpit c;
    c.set("bus_pp11_powered", 1);
    c.set("synch_light_selector", 20);
    c.token(0x270, n[0]);
    c.token(0x283, n[1]);
    // Several frames are run to show that the flash phase stays at rest and does not merely start
    // late.
    c.frames(3);
    EXPECT_EQ(c.get("synch_speed_difference"), 0);
    EXPECT_EQ(c.get("synch_flash_phase"), 0);
    EXPECT_FALSE(c.shown("synch_light_vx", "1"));
  }
}

// The light's pattern, frame by frame: on H ticks, off H ticks, on again 2H after it came on.
TEST(SynchronisationLight, FlashesOnAndOffForTheHalfPeriod) {
  struct Pattern {
    double n2;
    int half;
  };
  // The half periods follow from the differences: 1 gives 23, 5 gives 19, 20 gives 4, and 45 is
  // held at 4.
  for (const Pattern p : {Pattern{49, 23}, Pattern{45, 19}, Pattern{30, 4}, Pattern{5, 4}}) {
    SCOPED_TRACE(::testing::Message() << "50 % and " << p.n2 << " %");
    Cockpit c;
    c.set("bus_pp11_powered", 1);
    c.set("synch_light_selector", 150);
    c.token(0x270, 50);
    c.token(0x283, p.n2);
    std::vector<bool> lit;
    // Two full on-and-off cycles, plus one frame to catch the light coming on for the third time.
    for (int frame = 0; frame < 4 * p.half + 1; ++frame) {
      c.frames(1);
      lit.push_back(c.shown("synch_light_vx", "1"));
    }
    for (int frame = 0; frame < static_cast<int>(lit.size()); ++frame) {
      // Whole half periods are counted from the first frame, which is already lit. With a half
      // period of 4, frames 0 to 3 are on, 4 to 7 off, and 8 is on again.
      EXPECT_EQ(lit[frame], (frame / p.half) % 2 == 0) << "frame " << frame;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Thrust indicators

struct IndexCase {
  int before;
  bool up;
  int after;
};

TEST(ThrustIndicator, IndexMarkerStaysWithinZeroToNinety) {
  // The ends hold: a step down from 0 stays at 0, where the unsigned field would otherwise wrap to
  // a huge value, and a step up from 90 stays at 90.
  const IndexCase cases[] = {{7, false, 6}, {1, false, 0}, {0, false, 0}, {7, true, 8}, {89, true, 90}, {90, true, 90}};
  for (const char* n : {"1", "2"}) {
    for (const IndexCase& i : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << n << " from " << i.before << (i.up ? " up" : " down"));
      const std::string gauge = std::string("thrust_") + n + "_vx";
      Cockpit c;
      c.set(std::string("thrust_index_") + n, i.before);
      // The two click areas lie side by side at the same height, the right one raising the index
      // and the left one lowering it.
      c.click(gauge, i.up ? 100 : 84, 82);
      EXPECT_EQ(c.get(std::string("thrust_index_") + n), i.after);
      c.frames(1);
      // The marker moves three units for each index step, so an index of 8 is drawn at 24 and the
      // top of 90 at 270.
      EXPECT_EQ(c.element(gauge, "1").value[2], 3.0 * i.after) << "day marker";
      EXPECT_EQ(c.element(gauge, "4").value[2], 3.0 * i.after) << "night marker";
    }
  }
}

struct ThrustCase {
  double pct;
  double night;
};

TEST(ThrustIndicator, NightNeedleLimitsTheShownValue) {
  // The night value is held between 0 and 115, while the day needle takes the host's figure
  // unlimited, so 140 and -3 pass through to it unchanged.
  const ThrustCase cases[] = {{0, 0}, {55, 55}, {115, 115}, {115.5, 115}, {140, 115}, {-3, 0}};
  for (const ThrustCase& t : cases) {
    SCOPED_TRACE(t.pct);
    Cockpit c;
    c.token(0x283, t.pct);
    c.frames(1);
    EXPECT_EQ(c.element("thrust_2_vx", "2").value[0], t.pct) << "the day needle as the host gives it";
    EXPECT_EQ(c.element("thrust_2_vx", "5").value[0], t.night);
    // The stored value is the limited one that the night needle shows, not the host's raw figure.
    EXPECT_EQ(c.get("thrust_2_vx.thrust_shown_pct"), t.night);
    // Only engine 2's speed is set, so a field shared between the two gauges would show up here as
    // a value other than 0.
    EXPECT_EQ(c.get("thrust_1_vx.thrust_shown_pct"), 0) << "each twin its own value";
  }
}

}  // namespace
