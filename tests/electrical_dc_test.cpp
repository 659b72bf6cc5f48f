// The direct-current network through a freshly loaded module: battery capacity, current and
// charge over time, generators, bus distribution, the DC voltmeter, the TADG supply rule, the
// ground power conditions and the one-time alignment of the host's electrical switches.
//
// Each case places only the gauges it exercises (with the host's aircraft model off), so that
// the test holds every input itself: the host tokens, the switch positions and the flags that
// other systems would write.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

constexpr double tick_s = 1.0 / 18.0;

constexpr uint32_t time_seconds = 0x25c;
constexpr uint32_t engine1_speed = 0x271;
constexpr uint32_t engine2_speed = 0x284;
constexpr uint32_t electrical_failed = 0x117;
constexpr uint32_t on_ground = 0x3c;

constexpr uint32_t key_battery = 0x102C1;
constexpr uint32_t key_master = 0x102C2;
constexpr uint32_t key_avionics = 0x102F5;
constexpr uint32_t key_generator1 = 0x1033B;
constexpr uint32_t key_generator2 = 0x1033C;

// The shared cockpit (tests/cockpit.h), on the battery panel unless a test names its gauges.
// The host creates the gauges with the first frame, after what a test writes beforehand.
class Cockpit : public tarnopel_test::Cockpit {
 public:
  explicit Cockpit(const std::vector<std::string_view>& gauges = {"elec_bus_bat_vx"})
      : tarnopel_test::Cockpit(gauges, tarnopel_test::Start::at_first_frame) {}

  // One frame whose gauges read the host clock at `seconds` (the clock advances a tick at the
  // start of the frame).
  void frame_at(double seconds) {
    token(time_seconds, seconds - tick_s);
    frames(1);
  }

  // The event ids of the last frame run, in the order sent.
  std::vector<uint32_t> events_of_last_frame() const {
    std::vector<uint32_t> ids;
    for (const host::KeyEvent& e : host().key_events()) {
      if (e.frame == host().frame()) ids.push_back(e.id);
    }
    return ids;
  }
};

// Flags as a string of digits, in the order given, for compact tables.
std::string flags(const Cockpit& c, std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view n : names) out += std::to_string(static_cast<int>(c.get(n)));
  return out;
}

// ---------------------------------------------------------------------------------------------
// Capacity, safety batteries, master selector

TEST(DcBattery, CapacityAndSafetyBatteriesFromCommutatorAndMaster) {
  struct Case {
    int commutator;
    int master;
    int safety_connected;
    int capacity;
    int on_network;
  };
  const Case cases[] = {
      {1, 2, 1, 1800, 1}, {1, 1, 0, 900, 0},  {1, 0, 0, 900, 0},  {0, 2, 0, 900, 1},
      {0, 0, 0, 900, 0},  {2, 2, 0, 1800, 1}, {2, 0, 0, 1800, 0}, {2, 1, 0, 1800, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "commutator " << c.commutator << " master " << c.master);
    Cockpit k;
    k.set("battery_commutator", c.commutator);
    k.set("elec_master_selector", c.master);
    k.frames(1);
    EXPECT_EQ(k.get("safety_batteries_connected"), c.safety_connected);
    EXPECT_EQ(k.get("battery_capacity"), c.capacity);
    EXPECT_EQ(k.get("master_on_network"), c.on_network);
  }
}

// ---------------------------------------------------------------------------------------------
// Battery current and ammeters

TEST(DcBattery, CurrentFromSourcesAndLoadsWithTheGeneratorsOfThePreviousFrame) {
  struct Case {
    const char* what;
    int master;
    int commutator;
    int starter1;
    int starter2;
    int ground_power;
    int gen1_before;  // on line as left by the previous frame
    int gen2_before;
    int tadg;
    int charge;
    int current;
    int standby_ammeter;
  };
  const Case cases[] = {
      {"master off", 0, 1, 0, 0, 0, 1, 1, 1, 1000, 0, 0},
      {"master at ground power", 1, 2, 1, 0, 1, 0, 0, 1, 1000, 0, 0},
      {"starter 1 on the batteries", 2, 2, 1, 0, 0, 1, 1, 1, 1800, -120, -120},
      {"starter 2 on the batteries", 2, 2, 0, 1, 0, 0, 0, 0, 1800, -120, -120},
      {"starter on ground power", 2, 2, 1, 0, 1, 0, 0, 1, 1800, -50, -50},
      {"start position, no starter", 2, 2, 0, 0, 0, 0, 0, 0, 1800, -10, -10},
      {"batteries alone, TADG on", 2, 1, 0, 0, 0, 0, 0, 1, 1800, -50, -50},
      {"batteries alone, TADG off", 2, 1, 0, 0, 0, 0, 0, 0, 1800, -10, -10},
      {"centre, batteries alone", 2, 0, 0, 0, 0, 0, 0, 1, 900, -50, 0},
      {"charging far from full", 2, 1, 0, 0, 0, 1, 0, 1, 1000, 50, 50},
      {"charging at 50 below full", 2, 1, 0, 0, 0, 0, 1, 1, 1750, 50, 50},
      {"charging at 49 below full", 2, 1, 0, 0, 0, 1, 1, 1, 1751, 49, 49},
      {"charging one below full", 2, 1, 0, 0, 0, 1, 0, 1, 1799, 1, 1},
      {"full", 2, 1, 0, 0, 0, 1, 0, 1, 1800, 0, 0},
      {"generator, commutator at centre", 2, 0, 0, 0, 0, 1, 0, 1, 900, -50, 0},
      {"generator, commutator at centre, TADG off", 2, 0, 0, 0, 0, 0, 1, 0, 900, -10, 0},
      {"generator, start position, no starter", 2, 2, 0, 0, 0, 1, 1, 1, 1800, -50, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("elec_master_selector", c.master);
    k.set("battery_commutator", c.commutator);
    k.set("starter_engaged_1", c.starter1);
    k.set("starter_engaged_2", c.starter2);
    k.set("ground_power_connected", c.ground_power);
    k.set("gen1_online", c.gen1_before);
    k.set("gen2_online", c.gen2_before);
    k.set("tadg_supply_on", c.tadg);
    k.set("battery_charge", c.charge);
    // An open period keeps the charge where the case put it: a discharge would start from
    // the full capacity, a charge from the charge now.
    k.frame_at(100.5);
    EXPECT_EQ(k.get("battery_current"), c.current);
    EXPECT_EQ(k.get("batnorm_ammeter_value"), c.current);
    EXPECT_EQ(k.get("batstby_ammeter_value"), c.standby_ammeter);
    // The engines stand still: this frame took the generators off line again.
    EXPECT_EQ(k.get("gen1_online"), 0);
    EXPECT_EQ(k.get("gen2_online"), 0);
  }
}

// A charge put above the capacity by hand gives a current below the ammeter's byte: it
// saturates at -128 A instead of wrapping into a charging current.
TEST(DcBattery, CurrentOfAChargeAboveCapacitySaturates) {
  Cockpit k;
  k.set("gen1_online", 1);
  k.set("battery_charge", 2100);
  k.frame_at(10.5);
  EXPECT_EQ(k.get("battery_current"), -128);
  EXPECT_EQ(k.get("batnorm_ammeter_value"), -128);
  EXPECT_EQ(k.get("battery_charge"), 2100) << "no rate of the discharge formulas: the charge stays";
}

// ---------------------------------------------------------------------------------------------
// Charge over time: discharge periods

// Runs the batteries alone (master on the network, no generator) with the given load.
struct Discharge {
  const char* what;
  int commutator;
  int starter;  // 1: a starter engaged at the start position (-120 A)
  int tadg;
  int elapsed_s;
  int charge;
};

TEST(DcBattery, DischargeCountsFromTheFullCapacityAtTheStartOfThePeriod) {
  const Discharge cases[] = {
      {"-50 A at the start", 1, 0, 1, 0, 1800},
      {"-50 A, 1 s", 1, 0, 1, 1, 1799},
      {"-50 A, 1799 s", 1, 0, 1, 1799, 1},
      {"-50 A, 1800 s: flat", 1, 0, 1, 1800, 0},
      {"-50 A, long after flat", 1, 0, 1, 100000, 0},
      {"-10 A, 2 s", 1, 0, 0, 2, 1800},
      {"-10 A, 3 s", 1, 0, 0, 3, 1799},
      {"-10 A, 5399 s", 1, 0, 0, 5399, 1},
      {"-10 A, 5400 s: flat", 1, 0, 0, 5400, 0},
      {"-120 A, 1 s", 2, 1, 1, 1, 1797},
      {"-120 A, 599 s", 2, 1, 0, 599, 3},
      {"-120 A, 600 s: flat", 2, 1, 1, 600, 0},
      {"900 units, -50 A, 899 s", 0, 0, 1, 899, 1},
      {"900 units, -50 A, 900 s: flat", 0, 0, 1, 900, 0},
      {"900 units, -10 A, 2699 s", 0, 0, 0, 2699, 1},
  };
  for (const Discharge& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("battery_commutator", c.commutator);
    k.set("starter_engaged_1", c.starter);
    k.set("tadg_supply_on", c.tadg);
    k.set("battery_charge", 100);  // low: the period starts from the full capacity all the same
    k.frame_at(1000.5);
    EXPECT_EQ(k.get("battery_discharge_timing"), 1);
    EXPECT_EQ(k.get("battery_timer_start_s"), 1000);
    k.frame_at(1000.5 + c.elapsed_s);
    EXPECT_EQ(k.get("battery_timer_elapsed_s"), c.elapsed_s);
    EXPECT_EQ(k.get("battery_charge"), c.charge);
  }
}

constexpr std::string_view battery_buses[] = {"bus_bat_bord_powered", "bus_bat_secu_powered", "bus_pp11_powered"};

TEST(DcBattery, FlatBatteryDropsTheBatteryBusesAndPp11) {
  Cockpit k;
  k.frame_at(0.5);
  k.frame_at(1799.5);
  EXPECT_EQ(k.get("battery_charge"), 1);
  EXPECT_EQ(flags(k, battery_buses), "111");
  k.frame_at(1800.5);
  EXPECT_EQ(k.get("battery_charge"), 0);
  EXPECT_EQ(flags(k, battery_buses), "000");
  EXPECT_EQ(k.get("battery_current"), -50) << "the load stays on the flat battery";
}

// The loss of PP.11 takes the TADG supply with it and lightens the load to -10 A. Counted
// from the start of the period at that rate the flat battery would get a third of its time
// back, feed the buses again, take the TADG load again and go flat again, every other frame.
// It stays flat until a charge ends the period.
TEST(DcBattery, FlatBatteryStaysFlatWhenTheLoadLightens) {
  Cockpit k({"elec_bus_bat_vx", "tadg_sw_vx"});
  k.frame_at(0.5);
  EXPECT_EQ(k.get("tadg_supply_on"), 1);
  k.frame_at(1800.5);
  EXPECT_EQ(k.get("battery_charge"), 0);
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(n);
    k.frame_at(1801.5 + n);
    EXPECT_EQ(k.get("tadg_supply_on"), 0);
    EXPECT_EQ(k.get("battery_current"), -10);
    EXPECT_EQ(k.get("battery_charge"), 0);
    EXPECT_EQ(k.get("bus_pp11_powered"), 0);
  }
  // A generator charges it from flat; the next discharge period starts full.
  k.token(engine1_speed, 60.0);
  k.frame_at(2000.5);
  k.frame_at(2001.5);
  EXPECT_EQ(k.get("battery_current"), 50);
  k.frame_at(2031.5);
  EXPECT_EQ(k.get("battery_charge"), 30);
  k.token(engine1_speed, 0.0);
  k.frame_at(2032.5);
  k.frame_at(2033.5);
  EXPECT_EQ(k.get("battery_current"), -50);
  EXPECT_EQ(k.get("battery_charge"), 1800);
}

// A change of load within one period recomputes from its start at the new rate, a heavier
// load down and a lighter one up.
TEST(DcBattery, ANewRateWithinThePeriodCountsFromItsStart) {
  Cockpit k;
  k.frame_at(0.5);
  k.frame_at(100.5);
  EXPECT_EQ(k.get("battery_charge"), 1700);
  k.set("battery_commutator", 2);
  k.set("starter_engaged_2", 1);
  k.frame_at(101.5);
  EXPECT_EQ(k.get("battery_current"), -120);
  EXPECT_EQ(k.get("battery_timer_start_s"), 0) << "the same period";
  EXPECT_EQ(k.get("battery_charge"), 1800 - 3 * 101);
  k.set("starter_engaged_2", 0);
  k.set("tadg_supply_on", 0);
  k.frame_at(102.5);
  EXPECT_EQ(k.get("battery_current"), -10);
  EXPECT_EQ(k.get("battery_charge"), 1800 - 102 / 3);
}

// The master selector off stops the current, not the period: its time goes on counting and
// the loss shows when the batteries are loaded again.
TEST(DcBattery, DischargePeriodStaysOpenWhileTheMasterIsOff) {
  Cockpit k;
  k.frame_at(1000.5);
  k.frame_at(1100.5);
  EXPECT_EQ(k.get("battery_charge"), 1700);
  k.set("elec_master_selector", 0);
  for (double t : {1101.5, 1200.5, 1299.5}) {
    k.frame_at(t);
    EXPECT_EQ(k.get("battery_current"), 0);
    EXPECT_EQ(k.get("battery_charge"), 1700) << "no current, no change at " << t;
    EXPECT_EQ(k.get("battery_discharge_timing"), 1);
  }
  k.set("elec_master_selector", 2);
  k.frame_at(1300.5);
  EXPECT_EQ(k.get("battery_current"), -50);
  EXPECT_EQ(k.get("battery_timer_start_s"), 1000);
  EXPECT_EQ(k.get("battery_charge"), 1500);
}

// A host clock set back before the start of the period counts as no time (the elapsed
// seconds saturate at 0 instead of wrapping).
TEST(DcBattery, ClockSetBackCountsAsNoTime) {
  Cockpit k;
  k.frame_at(1000.5);
  k.frame_at(1500.5);
  EXPECT_EQ(k.get("battery_charge"), 1300);
  k.frame_at(400.5);
  EXPECT_EQ(k.get("battery_timer_elapsed_s"), 0);
  EXPECT_EQ(k.get("battery_charge"), 1800);
}

// ---------------------------------------------------------------------------------------------
// Charge over time: charging

// The left generator on line with the commutator at normal: the batteries charge.
void charge_from_left_generator(Cockpit& k, int charge) {
  k.token(engine1_speed, 60.0);
  k.set("battery_charge", charge);
  k.set("gen1_online", 1);
}

TEST(DcBattery, ChargingAddsOneUnitASecondFromTheChargeAtTheStart) {
  Cockpit k;
  k.frame_at(50.5);  // a discharge period opens on the batteries alone
  EXPECT_EQ(k.get("battery_discharge_timing"), 1);
  charge_from_left_generator(k, 1000);
  k.frame_at(2000.5);
  EXPECT_EQ(k.get("battery_current"), 50);
  EXPECT_EQ(k.get("battery_discharge_timing"), 0) << "the charging current ends the discharge period";
  EXPECT_EQ(k.get("battery_charge_timing"), 1);
  EXPECT_EQ(k.get("battery_charge_at_charge_start"), 1000);
  EXPECT_EQ(k.get("battery_timer_start_s"), 2000);
  EXPECT_EQ(k.get("battery_charge"), 1000);
  for (double t : {2000.9, 2001.05, 2001.4}) {
    k.token(time_seconds, t - tick_s);
    k.frames(1);
    EXPECT_EQ(k.get("battery_charge"), t < 2001.0 ? 1000 : 1001) << t;
  }
  k.frame_at(2100.5);
  EXPECT_EQ(k.get("battery_charge"), 1100);
  EXPECT_EQ(k.get("battery_timer_elapsed_s"), 100);
}

// Near full the current is what is missing, and the charge stops at the capacity.
TEST(DcBattery, ChargingTapersToZeroAtFullCharge) {
  Cockpit k;
  charge_from_left_generator(k, 1740);
  int before = 1740;
  for (int t = 0; t <= 70; ++t) {
    SCOPED_TRACE(t);
    k.frame_at(3000.5 + t);
    const int expected_current = before > 1750 ? 1800 - before : 50;
    EXPECT_EQ(k.get("battery_current"), expected_current);
    const int expected_charge = expected_current > 0 ? std::min(1740 + t, 1800) : before;
    EXPECT_EQ(k.get("battery_charge"), expected_charge);
    before = static_cast<int>(k.get("battery_charge"));
  }
  EXPECT_EQ(before, 1800);
  EXPECT_EQ(k.get("battery_current"), 0);
}

// The host's clock jumping ahead (a test, a host reset of its time) charges no further than
// the capacity: without the limit the charge would pass full and the current turn negative.
TEST(DcBattery, ChargingStopsAtTheCapacityWhenTheClockJumps) {
  Cockpit k;
  charge_from_left_generator(k, 1700);
  k.frame_at(10.5);
  k.frame_at(510.5);
  EXPECT_EQ(k.get("battery_charge"), 1800);
  k.frame_at(511.5);
  EXPECT_EQ(k.get("battery_current"), 0);
  EXPECT_EQ(k.get("battery_charge"), 1800);
}

// After a charge the next discharge starts again from the full capacity.
TEST(DcBattery, DischargeAfterChargingStartsFromFull) {
  Cockpit k;
  charge_from_left_generator(k, 600);
  k.frame_at(10.5);
  k.frame_at(110.5);
  EXPECT_EQ(k.get("battery_charge"), 700);
  k.token(engine1_speed, 0.0);  // the engine stops: the generator drops off line
  k.frame_at(111.5);
  EXPECT_EQ(k.get("gen1_online"), 0);
  EXPECT_EQ(k.get("battery_current"), 50) << "one frame late";
  k.frame_at(112.5);
  EXPECT_EQ(k.get("battery_current"), -50);
  EXPECT_EQ(k.get("battery_charge_timing"), 0);
  EXPECT_EQ(k.get("battery_charge"), 1800);
}

// ---------------------------------------------------------------------------------------------
// Generators

TEST(DcGenerators, OnLineConditionsAtTheirBoundaries) {
  struct Case {
    const char* what;
    double speed;
    int host_failed;
    int overheat;
    int ground_power;
    int breaker;
    int hp_cock;
    int online;
  };
  const Case cases[] = {
      {"20.1 %", 20.1, 0, 0, 0, 1, 1, 1},
      {"exactly 20.0 %", 20.0, 0, 0, 0, 1, 1, 0},
      {"host electrical failure", 80.0, 1, 0, 0, 1, 1, 0},
      {"overheat active", 80.0, 0, 1, 0, 1, 1, 0},
      {"overheat acknowledged", 80.0, 0, 2, 0, 1, 1, 0},
      {"ground power connected", 80.0, 0, 0, 1, 1, 1, 0},
      {"breaker at COUPE", 80.0, 0, 0, 0, 0, 1, 0},
      {"HP cock shut", 80.0, 0, 0, 0, 1, 0, 0},
  };
  struct Side {
    uint32_t speed_token;
    const char* overheat;
    const char* breaker;
    const char* hp_cock;
    const char* online;
    const char* other;
  };
  const Side sides[] = {
      {engine1_speed, "gen1_overheat_fault", "gen1_breaker_switch", "hp_cock_open_1", "gen1_online", "gen2_online"},
      {engine2_speed, "gen2_overheat_fault", "gen2_breaker_switch", "hp_cock_open_2", "gen2_online", "gen1_online"},
  };
  for (const Side& side : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << side.online << ": " << c.what);
      Cockpit k;
      k.token(side.speed_token, c.speed);
      k.token(electrical_failed, c.host_failed);
      k.set(side.overheat, c.overheat);
      k.set("ground_power_connected", c.ground_power);
      k.set(side.breaker, c.breaker);
      k.set(side.hp_cock, c.hp_cock);
      k.frames(1);
      EXPECT_EQ(k.get(side.online), c.online);
      EXPECT_EQ(k.get(side.other), 0);
    }
  }
}

TEST(DcGenerators, CurrentsShareTheLoad) {
  struct Case {
    double speed1;
    double speed2;
    int tadg;
    int current1;
    int current2;
  };
  const Case cases[] = {
      {80, 80, 1, 25, 25}, {80, 0, 1, 45, 0}, {0, 80, 1, 0, 45}, {80, 80, 0, 13, 13},
      {80, 0, 0, 26, 0},   {0, 80, 0, 0, 26}, {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed1 << " " << c.speed2 << " TADG " << c.tadg);
    Cockpit k;
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.set("tadg_supply_on", c.tadg);
    k.frames(1);
    EXPECT_EQ(k.get("gen1_current"), c.current1);
    EXPECT_EQ(k.get("gen2_current"), c.current2);
  }
}

// ---------------------------------------------------------------------------------------------
// Bus distribution

constexpr std::string_view main_buses[] = {"bus_generators_powered", "bus_bat_secu_powered", "bus_bat_bord_powered"};
constexpr std::string_view generator_sections[] = {"bus_pp41_powered", "bus_pp42_powered", "bus_pp31_powered",
                                                   "bus_pp32_powered", "bus_pp33_powered"};
constexpr std::string_view safety_sections[] = {"bus_pp21_powered", "bus_pp22_powered", "bus_pp23_powered",
                                                "bus_pp24_powered"};

TEST(DcBuses, DistributionFromTheSources) {
  struct Case {
    const char* what;
    double speed1;
    double speed2;
    int ground_power;
    int master;
    int commutator;
    bool flat;
    double on_ground;
    int load_shed;
    int secours;
    const char* main;       // generator bus, safety-battery bus, onboard-battery bus
    const char* generator;  // PP.41 PP.42 PP.31 PP.32 PP.33
    const char* safety;     // PP.21 PP.22 PP.23 PP.24
    int pp11;
  };
  const Case cases[] = {
      {"cold and dark", 0, 0, 0, 0, 1, false, 1.0, 1, 1, "000", "00000", "0000", 0},
      {"master at PRISE PARC, no unit", 0, 0, 0, 1, 1, false, 1.0, 1, 1, "000", "00000", "0000", 0},
      {"ground power on the ground", 0, 0, 1, 1, 1, false, 1.0, 1, 1, "111", "11111", "1111", 1},
      {"ground power, engines running", 80, 80, 1, 1, 1, false, 1.0, 1, 2, "111", "11111", "1111", 1},
      {"one generator", 80, 0, 0, 2, 1, false, 1.0, 1, 1, "111", "11100", "1111", 1},
      {"the other generator", 0, 80, 0, 2, 1, false, 0.0, 1, 1, "111", "11100", "1111", 1},
      {"both generators in flight", 80, 80, 0, 2, 1, false, 0.0, 1, 1, "111", "11111", "1111", 1},
      {"both generators on the ground", 80, 80, 0, 2, 1, false, 1.0, 1, 1, "111", "11101", "1111", 1},
      {"generators with the master off", 80, 80, 0, 0, 0, false, 1.0, 1, 1, "111", "11101", "1111", 1},
      {"batteries, commutator normal", 0, 0, 0, 2, 1, false, 1.0, 1, 1, "011", "00000", "1110", 1},
      {"batteries, radio side 2 kept", 0, 0, 0, 2, 1, false, 1.0, 0, 1, "011", "00000", "1101", 1},
      {"batteries, selector elsewhere", 0, 0, 0, 2, 1, false, 1.0, 2, 1, "011", "00000", "1101", 1},
      {"batteries, PP.11 from the safety bus", 0, 0, 0, 2, 1, false, 1.0, 1, 2, "011", "00000", "1110", 1},
      {"commutator at centre", 0, 0, 0, 2, 0, false, 1.0, 1, 1, "001", "00000", "0000", 1},
      {"centre, PP.11 from the safety bus", 0, 0, 0, 2, 0, false, 1.0, 1, 2, "001", "00000", "0000", 0},
      {"commutator at start", 0, 0, 0, 2, 2, false, 1.0, 1, 1, "001", "00000", "0000", 1},
      {"flat battery", 0, 0, 0, 2, 1, true, 1.0, 1, 1, "000", "00000", "0000", 0},
      {"flat battery, one generator", 80, 0, 0, 2, 1, true, 1.0, 1, 2, "111", "11100", "1111", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.token(on_ground, c.on_ground);
    k.set("ground_power_connected", c.ground_power);
    k.set("elec_master_selector", c.master);
    k.set("battery_commutator", c.commutator);
    k.set("radio_load_shed_switch", c.load_shed);
    k.set("pp11_supply_switch", c.secours);
    if (c.flat) {
      // A discharge period opened long ago has emptied the batteries.
      k.set("battery_discharge_timing", 1);
      k.set("battery_timer_start_s", 0);
      k.token(time_seconds, 10000.5);
    }
    k.frames(2);
    EXPECT_EQ(flags(k, main_buses), c.main);
    EXPECT_EQ(flags(k, generator_sections), c.generator);
    EXPECT_EQ(flags(k, safety_sections), c.safety);
    EXPECT_EQ(k.get("bus_pp11_powered"), c.pp11);
    EXPECT_EQ(k.get("bus_pp11_hyd_powered"), c.pp11);
    EXPECT_EQ(k.get("extinguisher_supply_powered"), c.pp11);
  }
}

TEST(DcBuses, ExtinguisherSupplyOnceLiveStaysLive) {
  Cockpit k;
  k.frames(1);
  EXPECT_EQ(k.get("bus_pp11_powered"), 1);
  EXPECT_EQ(k.get("extinguisher_supply_powered"), 1);
  k.set("elec_master_selector", 0);
  k.frames(3);
  EXPECT_EQ(k.get("bus_pp11_powered"), 0);
  EXPECT_EQ(k.get("extinguisher_supply_powered"), 1);
}

// ---------------------------------------------------------------------------------------------
// DC voltmeter

TEST(DcVoltmeter, ReadsTheSelectedSource) {
  struct Case {
    const char* what;
    int selector;
    double speed1;
    double speed2;
    int master;
    int commutator;
    bool flat;
    int reserve_button;
    int volts;
  };
  const Case cases[] = {
      {"RESEAU, generator bus live", 0, 80, 0, 2, 1, false, 0, 28},
      {"RESEAU, batteries only", 0, 0, 0, 2, 1, false, 0, 0},
      {"GENE G on line", 1, 80, 0, 2, 1, false, 0, 28},
      {"GENE G, only the right one", 1, 0, 80, 2, 1, false, 0, 0},
      {"GENE D on line", 2, 0, 80, 2, 1, false, 0, 28},
      {"GENE D, only the left one", 2, 80, 0, 2, 1, false, 0, 0},
      {"B.S.1 connected", 3, 0, 0, 2, 1, false, 0, 24},
      {"B.S.2 connected", 4, 0, 0, 2, 1, false, 0, 24},
      {"B.S.1, commutator at centre", 3, 0, 0, 2, 0, false, 0, 0},
      {"B.S.2, commutator at start", 4, 0, 0, 2, 2, false, 0, 0},
      {"B.S.1, flat", 3, 0, 0, 2, 1, true, 0, 0},
      {"BAT. BORD", 5, 0, 0, 2, 0, false, 0, 24},
      {"BAT. BORD, master at PRISE PARC", 5, 0, 0, 1, 1, false, 0, 0},
      {"BAT. BORD, flat", 5, 0, 0, 2, 1, true, 0, 0},
      {"beyond the selector", 6, 80, 80, 2, 1, false, 0, 0},
      {"reserve button, RESEAU live", 0, 80, 80, 2, 1, false, 12, 0},
      {"reserve button held at 1, BAT. BORD", 5, 0, 0, 2, 1, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("dc_voltmeter_selector", c.selector);
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.set("elec_master_selector", c.master);
    k.set("battery_commutator", c.commutator);
    k.set("reserve_battery_button_hold", c.reserve_button);
    if (c.flat) {
      k.set("battery_discharge_timing", 1);
      k.token(time_seconds, 10000.5);
    }
    k.frames(1);
    EXPECT_EQ(k.get("dc_voltmeter_value"), c.volts);
  }
}

// ---------------------------------------------------------------------------------------------
// TADG supply

TEST(DcTadg, SupplyFromPp11OrEitherAcPhase) {
  struct Case {
    int tadg_switch;
    int pp11;
    int phase_a;
    int phase_c;
    double gyro;
    int supply;
    bool lamp;
    int gyro_events;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0.0, 1, false, 0},    {1, 0, 1, 0, 0.0, 1, false, 0},   {1, 0, 0, 1, 0.0, 1, false, 0},
      {1, 0, 0, 0, 0.0, 0, false, 0},    {0, 1, 1, 1, 0.0, 0, true, 0},    {0, 0, 1, 1, 0.0, 0, false, 0},
      {1, 1, 0, 0, 50.0, 1, false, 1},   {1, 1, 0, 0, -50.0, 1, false, 1}, {1, 1, 0, 0, 49.99, 1, false, 0},
      {1, 1, 0, 0, -49.99, 1, false, 0}, {0, 1, 0, 0, 80.0, 0, true, 0},   {2, 1, 1, 1, 80.0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << c.tadg_switch << " PP.11 " << c.pp11 << " A " << c.phase_a << " C "
                                    << c.phase_c << " gyro " << c.gyro);
    Cockpit k({"tadg_sw_vx"});
    k.set("tadg_switch", c.tadg_switch);
    k.set("bus_pp11_powered", c.pp11);
    k.set("ac_phase_a_powered", c.phase_a);
    k.set("ac_phase_c_powered", c.phase_c);
    k.token(0x55, c.gyro);
    k.frames(3);
    EXPECT_EQ(k.get("tadg_supply_on"), c.supply);
    EXPECT_EQ(k.shown("tadg_sw_vx", "5"), c.lamp) << "red lamp";
    EXPECT_EQ(k.shown("tadg_sw_vx", "3"), c.tadg_switch == 1) << "switch up";
    EXPECT_EQ(k.shown("tadg_sw_vx", "2"), c.tadg_switch != 1) << "switch down";
    size_t sent = 0;
    for (const host::KeyEvent& e : k.host().key_events()) sent += e.id == 0x10020 && e.value == 0 ? 1 : 0;
    EXPECT_EQ(sent, static_cast<size_t>(3 * c.gyro_events)) << "every frame it holds";
  }
}

// ---------------------------------------------------------------------------------------------
// Ground power conditions

TEST(DcGroundPower, PermittedOnTheGroundStandingWithTheEnginesNotBothRunning) {
  struct Case {
    const char* what;
    double height_m;
    double on_ground;
    double speed1;
    double speed2;
    double velocity1;
    double velocity2;
    int permitted;
  };
  const Case cases[] = {
      {"parked", 0.0, 1.0, 0, 0, 0, 0, 1},
      {"exactly 2 m, off the ground", 2.0, 0.0, 0, 0, 0, 0, 1},
      {"above 2 m, off the ground", 2.01, 0.0, 0, 0, 0, 0, 0},
      {"above 2 m, on the ground", 50.0, 1.0, 0, 0, 0, 0, 1},
      {"above 2 m, ground flag not exactly 1", 50.0, 0.5, 0, 0, 0, 0, 0},
      {"both engines at 40 %", 0.0, 1.0, 40.0, 40.0, 0, 0, 0},
      {"one engine just under 40 %", 0.0, 1.0, 40.0, 39.99, 0, 0, 1},
      {"the other just under 40 %", 0.0, 1.0, 39.99, 95.0, 0, 0, 1},
      {"velocity sum exactly 2", 0.0, 1.0, 0, 0, 1.0, 1.0, 1},
      {"velocity sum above 2", 0.0, 1.0, 0, 0, 2.01, 0.0, 0},
      {"velocity sum exactly -2", 0.0, 1.0, 0, 0, -1.5, -0.5, 1},
      {"velocity sum below -2", 0.0, 1.0, 0, 0, 0.0, -2.01, 0},
      {"components that cancel", 0.0, 1.0, 0, 0, 3.0, -3.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k({"elec_ext_pwr_vx"});
    k.token(0x266, c.height_m);
    k.token(on_ground, c.on_ground);
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.token(0x227, c.velocity1);
    k.token(0x228, c.velocity2);
    k.set("ground_power_requested", 1);
    k.frames(1);
    EXPECT_EQ(k.get("ground_power_permitted"), c.permitted);
    EXPECT_EQ(k.get("ground_power_available"), c.permitted);
    EXPECT_EQ(k.get("ground_power_requested"), c.permitted) << "a request not permitted is cancelled";
    EXPECT_EQ(k.shown("elec_ext_pwr_vx", "1"), c.permitted == 1) << "green lamp";
  }
}

TEST(DcGroundPower, ConnectedOnlyAtPriseParc) {
  for (int master : {0, 1, 2}) {
    SCOPED_TRACE(master);
    Cockpit k({"elec_ext_pwr_vx"});
    k.set("elec_master_selector", master);
    k.set("ground_power_requested", 1);
    k.frames(1);
    EXPECT_EQ(k.get("ground_power_available"), 1);
    EXPECT_EQ(k.get("ground_power_connected"), master == 1 ? 1 : 0);
  }
}

// The airport's ground equipment is told on the ground only, and only on a change.
TEST(DcGroundPower, AirportVariableFollowsTheUnitOnTheGround) {
  struct Case {
    const char* what;
    int available;
    double height_m;
    double on_ground;
    double before;
    double after;
  };
  const Case cases[] = {
      {"unit plugged in", 1, 0.0, 1.0, 0.0, 1.0},
      {"unit plugged in, already shown", 1, 0.0, 1.0, 1.0, 1.0},
      {"unit plugged in, other value", 1, 0.0, 1.0, 0.5, 0.5},
      {"unit gone", 0, 0.0, 1.0, 1.0, 0.0},
      {"unit gone, value negative", 0, 0.0, 1.0, -1.0, -1.0},
      {"in the air", 0, 300.0, 0.0, 1.0, 1.0},
      {"2 m, off the ground", 0, 2.0, 0.0, 1.0, 0.0},
      {"high, ground flag", 0, 300.0, 1.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k({"elec_ext_pwr_vx"});
    k.token(0x266, c.height_m);
    k.token(on_ground, c.on_ground);
    k.set("ground_power_requested", c.available);
    k.host().set_named("airport_extpwr_connected", c.before);
    k.frames(1);
    EXPECT_EQ(k.get("ground_power_available"), c.available);
    EXPECT_EQ(k.host().named("airport_extpwr_connected"), c.after);
  }
}

// ---------------------------------------------------------------------------------------------
// Alignment of the host's switches

TEST(DcHostSwitches, EventsOnlyForSwitchesWantedOnThatReadExactlyOff) {
  struct Case {
    const char* what;
    int master;
    int commutator;
    double speed1;
    double speed2;
    int tadg;
    double battery;  // host tokens before the frame
    double master_token;
    double avionics;
    double generator1;
    double generator2;
    std::vector<uint32_t> events;
  };
  const Case cases[] = {
      {"at load", 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, {key_battery, key_avionics, key_master}},
      {"everything wanted, all off",
       2,
       1,
       80,
       80,
       1,
       0,
       0,
       0,
       0,
       0,
       {key_battery, key_avionics, key_master, key_generator1, key_generator2}},
      {"centre: on the network still", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, {key_battery, key_master}},
      {"master off", 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, {key_avionics}},
      {"master at PRISE PARC", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, {}},
      {"right generator only", 0, 1, 0, 80, 0, 0, 0, 0, 0, 0, {key_generator2}},
      {"host switches already on", 2, 1, 80, 80, 1, 1, 1, 1, 1, 0, {key_generator2}},
      {"tokens neither off nor on", 2, 1, 80, 80, 1, 0.5, 0.5, 0.5, 0.5, 0.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.set("elec_master_selector", c.master);
    k.set("battery_commutator", c.commutator);
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.set("tadg_supply_on", c.tadg);
    k.token(0x16c, c.battery);
    k.token(0x16b, c.master_token);
    k.token(0x2e4, c.avionics);
    k.token(0x235, c.generator1);
    k.token(0x23f, c.generator2);
    // The generators are put on line before the alignment of the same frame.
    k.frames(1);
    EXPECT_EQ(k.events_of_last_frame(), c.events);
    for (const host::KeyEvent& e : k.host().key_events()) EXPECT_EQ(e.value, 0);
    EXPECT_EQ(k.get("host_switches_synced"), 0);
    // With the model off nobody answers: the same events again, every frame.
    k.frames(1);
    EXPECT_EQ(k.events_of_last_frame(), c.events);
  }
}

TEST(DcHostSwitches, AlignmentEndsForGoodOnceAllFiveReadOn) {
  const uint32_t switches[] = {0x16c, 0x16b, 0x2e4, 0x235, 0x23f};
  // Four of five on is not enough.
  for (uint32_t off : switches) {
    SCOPED_TRACE(off);
    Cockpit k;
    for (uint32_t t : switches) k.token(t, t == off ? 0.0 : 1.0);
    k.frames(2);
    EXPECT_EQ(k.get("host_switches_synced"), 0);
  }
  Cockpit k;
  for (uint32_t t : switches) k.token(t, 1.0);
  k.frames(1);
  EXPECT_EQ(k.get("host_switches_synced"), 1);
  EXPECT_TRUE(k.host().key_events().empty());
  // The host's crew turns everything off: the module leaves it so.
  for (uint32_t t : switches) k.token(t, 0.0);
  k.token(engine1_speed, 80.0);
  k.token(engine2_speed, 80.0);
  k.frames(50);
  EXPECT_EQ(k.get("gen1_online"), 1);
  EXPECT_TRUE(k.host().key_events().empty());
  EXPECT_EQ(k.get("host_switches_synced"), 1);
}

// ---------------------------------------------------------------------------------------------
// Synoptic lamps

TEST(DcSynoptic, BatterySideLampsFollowTheBuses) {
  struct Case {
    const char* what;
    double speed1;
    int master;
    int commutator;
    int load_shed;
    int secours;
    // depths 1..12 of elec_bus_bat_vx: "SECOURS" 1 and 2, PP.11, tie, generator side,
    // "BAT. BORD", "BAT. SECURITE 1" and "2", PP.24, PP.23, PP.22, PP.21
    const char* lamps;
  };
  const Case cases[] = {
      {"at load", 0, 2, 1, 1, 1, "101001110111"},
      {"radio side 2", 0, 2, 1, 0, 1, "101001111011"},
      {"SECOURS at 2", 0, 2, 1, 1, 2, "011001110111"},
      {"commutator at centre", 0, 2, 0, 1, 1, "101001000000"},
      {"master off", 0, 0, 1, 1, 1, "100000000000"},
      {"one generator", 80, 2, 1, 1, 1, "101111111111"},
      {"generator, master off", 80, 0, 1, 1, 1, "101110001111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k({"elec_bus_bat_vx"});
    k.token(engine1_speed, c.speed1);
    k.set("elec_master_selector", c.master);
    k.set("battery_commutator", c.commutator);
    k.set("radio_load_shed_switch", c.load_shed);
    k.set("pp11_supply_switch", c.secours);
    k.frames(2);
    std::string lamps;
    for (int depth = 1; depth <= 12; ++depth) lamps += k.shown("elec_bus_bat_vx", std::to_string(depth)) ? '1' : '0';
    EXPECT_EQ(lamps, c.lamps);
  }
}

TEST(DcSynoptic, GeneratorSideLampsFollowTheSourcesAndSections) {
  struct Case {
    const char* what;
    double speed1;
    double speed2;
    double on_ground;
    int master;
    int requested;
    // depths 1..8 of elec_bus_gen_vx: "PRISE PARC", "GENE. DROITE", "GENE. GAUCHE", PP.33,
    // PP.32, PP.31, PP.42, PP.41
    const char* lamps;
  };
  const Case cases[] = {
      {"at load", 0, 0, 1.0, 2, 0, "00000000"},
      {"unit plugged in, master at RESEAU BORD", 0, 0, 1.0, 2, 1, "00000000"},
      {"unit at PRISE PARC", 0, 0, 1.0, 1, 1, "10011111"},
      {"unit at PRISE PARC, engines idling", 30, 30, 1.0, 1, 1, "10011111"},
      {"unit plugged in, master off", 0, 0, 1.0, 0, 1, "00000000"},
      {"left generator", 80, 0, 1.0, 2, 0, "00100111"},
      {"right generator", 0, 80, 1.0, 2, 0, "01000111"},
      {"both, on the ground", 80, 80, 1.0, 2, 0, "01110111"},
      {"both, in flight", 80, 80, 0.0, 2, 0, "01111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k({"elec_ext_pwr_vx", "elec_bus_bat_vx", "elec_bus_gen_vx"});
    k.token(engine1_speed, c.speed1);
    k.token(engine2_speed, c.speed2);
    k.token(on_ground, c.on_ground);
    k.set("elec_master_selector", c.master);
    k.set("ground_power_requested", c.requested);
    k.frames(2);
    std::string lamps;
    for (int depth = 1; depth <= 8; ++depth) lamps += k.shown("elec_bus_gen_vx", std::to_string(depth)) ? '1' : '0';
    EXPECT_EQ(lamps, c.lamps);
  }
}

}  // namespace
