// The engine instruments of the centre panel, driven through a fresh copy of tarnopel.gau with
// the host's aircraft model off: the unit conversions, the lag of the electrically driven dials
// and their run-down without supply, the needles' limits, the turbine speed hands and the nozzle
// light's states with its window redraws. Every case runs on both engines, each from its own
// host values while the other engine's carry something else.
// The cockpit sequence of the nozzle light is in tests/scenarios/engine_dials_nozzle.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/needle.h"
#include "tests/cockpit.h"

namespace {

// An event counts as a window toggle in Cockpit::toggles() when it carries this id and its value
// is the window number, so the id alone doesn't tell which window was meant.
constexpr uint32_t key_panel_toggle = 0x103ca;

// One engine's inputs and its nozzle window. The turbine speed is set by name through set_named(),
// while the other inputs are numbers handed to token(). The constants below fill the fields by
// position, and five of them share one type on one line, so swapping two values still compiles and
// drives the wrong input.
struct Engine {
  int n;
  const char* rpm_variable;
  uint32_t throttle, egt, fuel_flow, oil_pressure, oil_temperature;
  uint32_t nozzle_window;
};

constexpr Engine engine_1{1, "leftTurbineRPM", 0x22e, 0x237, 0x27e, 0x232, 0x231, 10130};
constexpr Engine engine_2{2, "rightTurbineRPM", 0x238, 0x241, 0x291, 0x23c, 0x23b, 10050};
constexpr Engine engines[] = {engine_1, engine_2};

// Returns a reference to a namespace-scope constant, so the result outlives the call. The test on
// n assumes exactly two engines: a number other than 1 gives engine_1.
const Engine& other(const Engine& e) { return e.n == 1 ? engine_2 : engine_1; }

// "fuelflow" of engine 2 -> "fuelflow_2_vx".
std::string gauge(const char* kind, const Engine& e) { return std::string(kind) + "_" + std::to_string(e.n) + "_vx"; }
// Path of a gauge variable: "rpm", engine_1 and "rpm_fine" give "rpm_1_vx.rpm_fine".
std::string field(const char* kind, const Engine& e, const char* name) { return gauge(kind, e) + "." + name; }

// The gauge names here have to match what gauge() builds, kind_number_vx, because the tests look
// elements and variables up by that text.
constexpr std::string_view engine_dials = R"(
window main "Engine instruments"
gauge rpm_1_vx 0 0
gauge rpm_2_vx 120 0
gauge engtemp_1_vx 0 120
gauge engtemp_2_vx 120 120
gauge fuelflow_1_vx 0 240
gauge fuelflow_2_vx 120 240
gauge oilpress_1_vx 0 360
gauge oilpress_2_vx 120 360
gauge oiltemp_1_vx 0 480
gauge oiltemp_2_vx 120 480
gauge nozzle_1_vx 240 0
gauge nozzle_2_vx 260 0
)";

// The tests mostly build one of these per case, since the electric dials and the nozzle light
// carry their value from frame to frame and a reused cockpit would start the next case from the
// last one's result.
class Cockpit : public tarnopel_test::Cockpit {
 public:
  Cockpit() : tarnopel_test::Cockpit(tarnopel_test::parse_panel(engine_dials)) {}

  // The value an element of the gauge is drawn with, as opposed to get(), which reads the gauge's
  // variable. Tests check both, so a right variable wired to the wrong needle still fails.
  double value(const std::string& gauge, int depth) const { return element(gauge, depth).value[0]; }

  // Window toggles sent for this window since the log was cleared.
  int toggles(uint32_t window) const {
    int n = 0;
    // Adds 1 for a match and 0 otherwise. Closing and reopening send the same event, so a full
    // redraw counts 2 and the second half of one counts 1.
    for (const host::KeyEvent& k : host().key_events()) n += k.id == key_panel_toggle && k.value == int32_t(window);
    return n;
  }
};

// ---------------------------------------------------------------------------------------------

TEST(EngineInstruments, ShownValuesAtLoad) {
  // No frame is run here, so these are the values the gauges start with, before any host input has
  // reached them.
  Cockpit c;
  for (const Engine& e : engines) {
    SCOPED_TRACE(e.n);
    EXPECT_EQ(c.get(field("rpm", e, "rpm_coarse")), 0);
    EXPECT_EQ(c.get(field("rpm", e, "rpm_fine")), 0);
    EXPECT_EQ(c.field(field("nozzle", e, "nozzle_light_state")).type_name(), "u8");
    EXPECT_EQ(c.get(field("engtemp", e, "egt_c")), 0);
    EXPECT_EQ(c.get(field("fuelflow", e, "fuel_flow_kgh")), 0);
    EXPECT_EQ(c.get(field("oilpress", e, "oil_pressure")), 0);
    EXPECT_EQ(c.get(field("oiltemp", e, "oil_temperature_c")), 15);
    EXPECT_TRUE(c.shown(gauge("nozzle", e), 0));  // until its first frame
  }
}

// ---------------------------------------------------------------------------------------------
// Turbine speed

struct RpmCase {
  double rpm;
  double coarse, fine;
};

// The coarse hand takes the whole speed, even past 10000, and the fine hand what is left after the
// whole thousands: 12345 gives 12345 and 345. The remainder keeps the sign of the speed, so -1500
// gives -500 and not 500.
TEST(EngineRpm, FineHandOncePerThousandCoarseOncePerTenThousand) {
  const RpmCase cases[] = {
      {0, 0, 0},         {999.9, 999.9, 999.9}, {1000, 1000, 0},      {1999.9, 1999.9, 999.9},
      {9500, 9500, 500}, {12345, 12345, 345},   {-1500, -1500, -500},  // toward zero
  };
  for (const Engine& e : engines) {
    for (const RpmCase& r : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << e.n << " rpm " << r.rpm);
      Cockpit c;
      c.host().set_named(e.rpm_variable, r.rpm);
      // Mixed-up engines would show 4321 and 321, which no case expects.
      c.host().set_named(other(e).rpm_variable, 4321);
      c.frames(1);
      const std::string g = gauge("rpm", e);
      EXPECT_NEAR(c.get(g + ".rpm_coarse"), r.coarse, 1e-9);
      EXPECT_NEAR(c.get(g + ".rpm_fine"), r.fine, 1e-9);
      // Depths 1 and 2 are the day hands, 4 and 5 the night ones. Both pairs have to carry the
      // value although this test never sets the panel lighting.
      EXPECT_NEAR(c.value(g, 1), r.fine, 1e-9);
      EXPECT_NEAR(c.value(g, 2), r.coarse, 1e-9);
      EXPECT_NEAR(c.value(g, 4), r.fine, 1e-9);
      EXPECT_NEAR(c.value(g, 5), r.coarse, 1e-9);
    }
  }
}

TEST(EngineRpm, NoPublisherReadsZero) {
  Cockpit c;
  c.frames(1);
  for (const Engine& e : engines) {
    EXPECT_EQ(c.value(gauge("rpm", e), 2), 0);
    EXPECT_EQ(c.host().named(e.rpm_variable), 0);  // the dial registered it and reads nothing
  }
}

// ---------------------------------------------------------------------------------------------
// Exhaust gas temperature: no lag, no supply, no limit.

struct EgtCase {
  double rankine, celsius;
};

TEST(EngineEgt, RankineToCelsiusEveryFrame) {
  // Celsius is (R - 491.67) * 0.55556. The rounded factor is part of the expected result: 1391.67
  // R gives 900 * 0.55556 = 500.004, and an exact 5/9 would give 500 and miss the tolerance of
  // 1e-6. The case at 0 R shows that nothing holds the value at a lower end.
  const EgtCase cases[] = {
      {491.67, 0}, {671.67, 100.0008}, {1391.67, 500.004}, {1931.67, 800.0064}, {2291.67, 1000.008}, {0, -273.1521852},
  };
  for (const Engine& e : engines) {
    for (const EgtCase& t : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << e.n << " " << t.rankine << " R");
      Cockpit c;  // every supply off
      c.token(e.egt, t.rankine);
      c.token(other(e).egt, 1000);
      c.frames(1);
      EXPECT_NEAR(c.get(field("engtemp", e, "egt_c")), t.celsius, 1e-6);
      EXPECT_NEAR(c.value(gauge("engtemp", e), 1), t.celsius, 1e-6);
      EXPECT_NEAR(c.value(gauge("engtemp", e), 3), t.celsius, 1e-6);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The electrically driven dials: fuel flow, oil pressure, oil temperature.

struct LagCase {
  const char* what;
  // Written straight into the gauge's variable before the frame, so a case can start anywhere on
  // the scale without running up to it.
  double shown_before;
  double host;  // the engine's host value in its own units
  bool powered;
  double shown;  // after one frame, as the needles pinned it
};

struct ElectricDial {
  const char* kind;    // "fuelflow_N_vx", ...
  const char* shown;   // the gauge's shown value
  const char* supply;  // the flag of its supply (fuel flow needs the generator bus as well)
  // A pointer to member, so expect_one_frame() can take the same input from the engine under test
  // and from the other one.
  uint32_t Engine::*input;
  // Depth of the needle in the night image. It is 4 for oil temperature because that dial's day
  // image takes depths 0 to 2, against 0 and 1 for the other two.
  int night_needle;
};

constexpr ElectricDial fuel_flow{"fuelflow", "fuel_flow_kgh", "ac_main_instr_powered", &Engine::fuel_flow, 3};
constexpr ElectricDial oil_pressure{"oilpress", "oil_pressure", "ac_26v_powered", &Engine::oil_pressure, 3};
constexpr ElectricDial oil_temperature{"oiltemp", "oil_temperature_c", "bus_bat_secu_powered", &Engine::oil_temperature,
                                       4};

// One frame of each case on each engine, the other engine's input holding something else.
template <size_t N>
void expect_one_frame(const ElectricDial& d, const LagCase (&cases)[N]) {
  for (const Engine& e : engines) {
    for (const LagCase& l : cases) {
      SCOPED_TRACE(::testing::Message() << d.kind << " " << e.n << ": " << l.what);
      Cockpit c;
      // On in every case, so that for fuel flow the case's own flag alone decides whether there is
      // supply.
      c.set("bus_generators_powered", 1);
      c.set(d.supply, l.powered ? 1 : 0);
      c.set(field(d.kind, e, d.shown), l.shown_before);
      c.token(e.*d.input, l.host);
      // The cases where the two targets lie in different directions tell the inputs apart. Fuel
      // flow at 1006 falls to 906 on its own 2000 lb/h, but would rise to 1106 on the other
      // engine's 7000.
      c.token(other(e).*d.input, l.host + 5000);
      c.frames(1);
      // The variable is held to the limits as well as the needle, so the next frame starts from
      // the limited value.
      EXPECT_NEAR(c.get(field(d.kind, e, d.shown)), l.shown, 1e-6);
      EXPECT_NEAR(c.value(gauge(d.kind, e), 1), l.shown, 1e-6);
      EXPECT_NEAR(c.value(gauge(d.kind, e), d.night_needle), l.shown, 1e-6);
    }
  }
}

// Fuel flow on ac_main_instr_powered and bus_generators_powered; 2000 lb/h is 906 kg/h.
TEST(EngineFuelFlow, FollowsByHundredsAndRunsDownWithoutSupply) {
  // A frame moves the value 100 towards its target, or onto it when the gap is 100 or less. The
  // limit comes after the step: 5950 goes to 6050 and is pinned at 6000, and 50 goes to -50 and is
  // pinned at 0.
  const LagCase cases[] = {
      {"rises by 100", 500, 2000, true, 600},
      {"just over a step below", 805.9, 2000, true, 905.9},
      {"a step below: taken at once", 806, 2000, true, 906},
      {"a step above: taken at once", 1006, 2000, true, 906},
      {"just over a step above", 1006.1, 2000, true, 906.1},
      {"pinned at 6000", 5950, 20000, true, 6000},
      {"pinned at 0", 50, -2000, true, 0},
      {"no supply: down by 100", 906, 2000, false, 806},
      {"no supply: 100 goes to 0", 100, 2000, false, 0},
      {"no supply: just over 100", 100.5, 2000, false, 0.5},
  };
  expect_one_frame(fuel_flow, cases);
}

TEST(EngineFuelFlow, NeedsBothTheMainConverterAndTheGeneratorBus) {
  struct Supply {
    int ac_main_instr, generators;
    double shown;
  };
  // The start value 906 equals the target for 2000 lb/h, so it stays put with supply and drops to
  // 806 without. A flag of 2 counts as off: the gauge needs exactly 1 in both.
  const Supply supplies[] = {{1, 1, 906}, {1, 0, 806}, {0, 1, 806}, {0, 0, 806}, {2, 1, 806}, {1, 2, 806}};
  for (const Supply& s : supplies) {
    SCOPED_TRACE(::testing::Message() << s.ac_main_instr << " " << s.generators);
    Cockpit c;
    c.set("ac_main_instr_powered", s.ac_main_instr);
    c.set("bus_generators_powered", s.generators);
    for (const Engine& e : engines) {
      c.set(field("fuelflow", e, "fuel_flow_kgh"), 906);
      c.token(e.fuel_flow, 2000);
    }
    c.frames(1);
    for (const Engine& e : engines) EXPECT_NEAR(c.get(field("fuelflow", e, "fuel_flow_kgh")), s.shown, 1e-9) << e.n;
  }
}

// Oil pressure on ac_26v_powered; the dial shows the host value / 200 (6000 -> 30).
TEST(EngineOilPressure, FollowsByFivesAndRunsDownWithoutSupply) {
  // Same rule with a step of 5: 14000 / 200 is 70, so 58 steps to 63 and is pinned at 60.
  const LagCase cases[] = {
      {"rises by 5", 20, 6000, true, 25},
      {"within a step: taken at once", 26, 6000, true, 30},
      {"falls by 5", 40, 6000, true, 35},
      {"pinned at 60", 58, 14000, true, 60},
      {"no supply: down by 5", 30, 6000, false, 25},
      {"no supply: 5 goes to 0", 5, 6000, false, 0},
      {"no supply: just over 5", 5.5, 6000, false, 0.5},
  };
  expect_one_frame(oil_pressure, cases);
}

// Oil temperature on bus_bat_secu_powered, from degrees Rankine (671.67 R -> 100.0008 C).
TEST(EngineOilTemperature, FollowsByTwentiesAndRunsDownToMinusFifty) {
  // Without supply the target is the bottom of the scale, -50, and not 0. From -29 a full step of
  // 20 gives -49, while from -30 the gap is just 20 and the value lands on -50.
  const LagCase cases[] = {
      {"within a step of 0 C: taken at once", 15, 491.67, true, 0},
      {"rises by 20", 15, 671.67, true, 35},
      {"within a step of 100 C", 90, 671.67, true, 100.0008},
      {"pinned at 150", 140, 1031.67, true, 150},  // 300 C
      {"pinned at -50", -45, 0, true, -50},
      {"no supply: down by 20", 15, 671.67, false, -5},
      {"no supply: -29 takes one more step", -29, 671.67, false, -49},
      {"no supply: -30 goes to -50", -30, 671.67, false, -50},
  };
  expect_one_frame(oil_temperature, cases);
}

TEST(EngineDials, WithoutSupplyTheElectricDialsDropAndTheOthersReadOn) {
  Cockpit c;
  c.set("ac_main_instr_powered", 1);
  c.set("bus_generators_powered", 1);
  c.set("ac_26v_powered", 1);
  c.set("bus_bat_secu_powered", 1);
  for (const Engine& e : engines) {
    c.host().set_named(e.rpm_variable, 8000);
    c.token(e.egt, 1391.67);
    c.token(e.fuel_flow, 4000);          // 1812 kg/h
    c.token(e.oil_pressure, 8000);       // 40
    c.token(e.oil_temperature, 671.67);  // 100 C
  }
  // Enough frames for the slowest dial to settle: fuel flow needs 18 steps of 100 and a last one
  // of 12 to reach 1812, oil pressure 8 frames and oil temperature 5.
  c.frames(30);
  for (const Engine& e : engines) {
    EXPECT_NEAR(c.get(field("fuelflow", e, "fuel_flow_kgh")), 1812, 1e-9);
    EXPECT_NEAR(c.get(field("oilpress", e, "oil_pressure")), 40, 1e-9);
    EXPECT_NEAR(c.get(field("oiltemp", e, "oil_temperature_c")), 100.0008, 1e-6);
  }
  // The generator bus stays on; losing the other of its two flags is enough to run fuel flow down.
  c.set("ac_main_instr_powered", 0);
  c.set("ac_26v_powered", 0);
  c.set("bus_bat_secu_powered", 0);
  // Stops one frame short of zero fuel flow, so the remainder of 12 shows the steps are still 100
  // each. The extra frame at the end takes that remainder to 0.
  c.frames(18);
  for (const Engine& e : engines) {
    SCOPED_TRACE(e.n);
    EXPECT_NEAR(c.get(field("fuelflow", e, "fuel_flow_kgh")), 12, 1e-9);  // 18 steps of 100
    EXPECT_EQ(c.get(field("oilpress", e, "oil_pressure")), 0);            // 7 steps of 5, then 0
    EXPECT_EQ(c.get(field("oiltemp", e, "oil_temperature_c")), -50);      // 7 steps of 20, then -50
    EXPECT_EQ(c.get(field("rpm", e, "rpm_coarse")), 8000);
    EXPECT_NEAR(c.get(field("engtemp", e, "egt_c")), 500.004, 1e-6);
  }
  c.frames(1);
  for (const Engine& e : engines) EXPECT_EQ(c.get(field("fuelflow", e, "fuel_flow_kgh")), 0);
}

TEST(EngineDials, NightImagesWhileThePanelLightsAreOn) {
  struct Night {
    const char* kind;
    std::vector<int> night_depths, day_depths;
  };
  const Night dials[] = {
      {"rpm", {3, 4, 5}, {0, 1, 2}}, {"engtemp", {2, 3}, {0, 1}},       {"fuelflow", {2, 3}, {0, 1}},
      {"oilpress", {2, 3}, {0, 1}},  {"oiltemp", {3, 4, 5}, {0, 1, 2}},
  };
  Cockpit c;
  // Going back to 0 after 1 checks that the night images are hidden again, and 2 checks that only
  // exactly 1 turns them on. The day images stay shown throughout.
  for (const int night : {1, 0, 2}) {
    c.set("panel_night_lighting_on", night);
    c.frames(1);
    for (const Engine& e : engines) {
      for (const Night& d : dials) {
        SCOPED_TRACE(::testing::Message() << gauge(d.kind, e) << " night " << night);
        for (int depth : d.night_depths) EXPECT_EQ(c.shown(gauge(d.kind, e), depth), night == 1) << depth;
        for (int depth : d.day_depths) EXPECT_TRUE(c.shown(gauge(d.kind, e), depth)) << depth;
      }
    }
  }
}

struct AimCase {
  const char* kind;
  int depth;
  PIXPOINT pivot, point;  // the needle's pivot on the dial and the scale point of the value
};

// Every supply on, each dial given one value of its scale (both engines alike): 7000 RPM (the
// fine hand at 0), 600 C EGT, 4000 kg/h, oil pressure 40 and 100 C.
TEST(EngineDials, NeedlesAimAtTheirScalePoints) {
  // The day needle and its night twin of each hand have to aim at the same point.
  const AimCase cases[] = {
      {"rpm", 1, {56, 56}, {56, 4}},       {"rpm", 2, {56, 56}, {6, 72}},       {"rpm", 4, {56, 56}, {56, 4}},
      {"rpm", 5, {56, 56}, {6, 72}},       {"engtemp", 1, {56, 56}, {103, 35}}, {"engtemp", 3, {56, 56}, {103, 35}},
      {"fuelflow", 1, {51, 50}, {13, 87}}, {"fuelflow", 3, {51, 50}, {13, 87}}, {"oilpress", 1, {54, 54}, {90, 17}},
      {"oilpress", 3, {54, 54}, {90, 17}}, {"oiltemp", 1, {54, 80}, {82, 28}},  {"oiltemp", 4, {54, 80}, {82, 28}},
  };
  Cockpit c;
  c.set("ac_main_instr_powered", 1);
  c.set("bus_generators_powered", 1);
  c.set("ac_26v_powered", 1);
  c.set("bus_bat_secu_powered", 1);
  for (const Engine& e : engines) {
    c.host().set_named(e.rpm_variable, 7000);
    // The inverse of the gauge's conversion with the same rounded factor, so the dial comes out at
    // 600 and not slightly beside it.
    c.token(e.egt, 600 / 0.55556 + 491.67);
    // The lagged dials start at their target, since a single frame from the load value would move
    // fuel flow by just 100. The turbine speed and exhaust temperature have no lag and need no
    // such start.
    c.set(field("fuelflow", e, "fuel_flow_kgh"), 4000);
    c.token(e.fuel_flow, 4000 / 0.453);
    c.set(field("oilpress", e, "oil_pressure"), 40);
    c.token(e.oil_pressure, 8000);
    c.set(field("oiltemp", e, "oil_temperature_c"), 100);
    c.token(e.oil_temperature, 100 / 0.55556 + 491.67);
  }
  c.frames(1);
  for (const Engine& e : engines) {
    for (const AimCase& a : cases) {
      SCOPED_TRACE(::testing::Message() << gauge(a.kind, e) << " " << a.depth);
      // fmod keeps the sign of its first argument, so 720 is added first to bring angles down to
      // -720 into 0 to 360, where they can be compared with the bearing: -90 becomes 630 and then
      // 270.
      const double angle = std::fmod(c.element(gauge(a.kind, e), a.depth).needle_angle + 720.0, 360.0);
      EXPECT_NEAR(angle, host::bearing(a.pivot, a.point), 1e-6);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Nozzle light

struct NozzleCase {
  const char* what;
  bool night;
  int safety_bus;
  double throttle;
  int state_before;
  int state, toggles;
  bool lit;
};

TEST(NozzleLight, OneFrameOfTheLightAndItsWindowRedraws) {
  // State 5 is lit and 0 is out with nothing left to redraw. Going out by day stops at 1, which
  // leaves the redraw owed until night, when it is paid with two toggles. States 2 and 4 are
  // halfway through going out and lighting, so one toggle remains. The throttle has to be above
  // 0.98, not at it, and the supply flag has to be exactly 1.
  const NozzleCase cases[] = {
      // By day the light simply follows; no window is redrawn.
      {"day: throttle at 0.98 stays out", false, 1, 0.98, 0, 0, 0, false},
      {"day: past 0.98 lights", false, 1, 0.981, 0, 5, 0, true},
      {"day: lit stays lit", false, 1, 1.0, 5, 5, 0, true},
      {"day: no supply, no light", false, 0, 1.0, 0, 0, 0, false},
      {"day: supply flag at 2 is no supply", false, 2, 1.0, 0, 0, 0, false},
      {"day: throttle back puts it out", false, 1, 0.5, 5, 1, 0, false},
      {"day: out stays out", false, 1, 0.5, 1, 1, 0, false},
      // By night each change has the window closed and reopened in the frame.
      {"night: lights, window redrawn", true, 1, 1.0, 0, 5, 2, true},
      {"night: lit by day, nothing to redraw", true, 1, 1.0, 5, 5, 0, true},
      {"night: goes out, window redrawn", true, 1, 0.5, 5, 0, 2, false},
      {"night: supply lost, window redrawn", true, 0, 1.0, 5, 0, 2, false},
      {"night: gone out by day, redrawn now", true, 1, 0.5, 1, 0, 2, false},
      {"night: out stays out", true, 1, 0.5, 0, 0, 0, false},
      {"night: half through going out", true, 1, 0.5, 2, 0, 1, false},
      {"night: half through lighting", true, 1, 1.0, 4, 5, 1, true},
  };
  for (const Engine& e : engines) {
    for (const NozzleCase& k : cases) {
      SCOPED_TRACE(::testing::Message() << "engine " << e.n << ": " << k.what);
      Cockpit c;
      const std::string g = gauge("nozzle", e);
      c.set("panel_night_lighting_on", k.night ? 1 : 0);
      c.set("bus_bat_secu_powered", k.safety_bus);
      c.set(g + ".nozzle_light_state", k.state_before);
      c.token(e.throttle, k.throttle);
      // Puts the other throttle on the opposite side of the threshold, so a light reading the
      // wrong engine would come out wrong. At exactly 0.98 the other one gets 1.0, since 0.98
      // doesn't light.
      c.token(other(e).throttle, k.throttle > 0.98 ? 0.0 : 1.0);
      // The other light starts in the same state but may redraw its own window in this frame;
      // toggles() filters by window number, so those events stay out of the count.
      c.set(gauge("nozzle", other(e)) + ".nozzle_light_state", k.state_before);
      c.frames(1);
      EXPECT_EQ(c.get(g + ".nozzle_light_state"), k.state);
      EXPECT_EQ(c.shown(g, 0), k.lit);
      EXPECT_EQ(c.toggles(e.nozzle_window), k.toggles);
    }
  }
}

}  // namespace
