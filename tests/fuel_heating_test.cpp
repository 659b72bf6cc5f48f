// Fuel heating and temperature through a fresh copy of tarnopel.gau with the host's aircraft
// model off: the fuel temperature from the engine's oil temperature, the dial's lag on PP.11 and
// its limits, the night images, the heating valve switches, the alarm test and reset buttons,
// and the excess-temperature lamps at their threshold. Every dial case runs on both sides, each
// from its own engine's oil temperature while the other engine's carries something else.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

constexpr std::string_view fuel_heating_panel = R"(
window main "Fuel heating"
gauge toggle_pan_start 0 0
gauge fuel_heat_vx 0 80
gauge fuel_temp_left_vx 150 80
gauge fuel_temp_right_vx 270 80
)";

class Cockpit : public tarnopel_test::Cockpit {
 public:
  Cockpit() : tarnopel_test::Cockpit(tarnopel_test::parse_panel(fuel_heating_panel)) {}

  unsigned clicks() const { return host().sound("CLICK").buffer.plays; }
  double value(std::string_view gauge, int depth) const { return element(gauge, depth).value[0]; }
};

struct Side {
  const char* name;
  std::string dial, temperature, shown;
  uint32_t oil, other_oil;
};
const Side left{"left", "fuel_temp_left_vx", "fuel_temp_left_c", "fuel_temp_left_vx.fuel_temp_shown_c", 0x231, 0x23b};
const Side right{"right", "fuel_temp_right_vx", "fuel_temp_right_c", "fuel_temp_right_vx.fuel_temp_shown_c", 0x23b,
                 0x231};
const Side* const sides[] = {&left, &right};

// The oil temperature, degrees Rankine, that gives this fuel temperature.
double oil_rankine_for_fuel(double celsius) { return celsius * 1.5 / 0.55556 + 491.67; }

// ---------------------------------------------------------------------------------------------
// Fuel temperature

TEST(FuelTemperature, TwoThirdsOfTheOilTemperatureWhateverThePower) {
  struct Case {
    double oil_rankine;
    double fuel_c;
  };
  const Case cases[] = {{491.67, 0.0}, {671.67, 66.6672}, {311.67, -66.6672}, {0.0, -182.1015}};
  for (const Side* s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s->name << ": " << c.oil_rankine << " R");
      Cockpit k;
      k.token(s->oil, c.oil_rankine);
      k.token(s->other_oil, 600.0);
      k.frames(1);
      EXPECT_NEAR(k.get(s->temperature), c.fuel_c, 1e-3);
    }
  }
}

// On PP.11 the dial rises by 20 degrees a frame while it is more than 20 below and takes the
// temperature otherwise, falling at once; without PP.11 it stands.
TEST(FuelTemperature, OneFrameOfTheDial) {
  struct Case {
    const char* what;
    int pp11;
    double shown, fuel_c, shown_after;
  };
  const Case cases[] = {
      {"rises by 20", 1, 15.0, 65.0, 35.0},
      {"takes it within 20", 1, 45.001, 65.0, 65.0},
      {"rises by 20 from just over 20 below", 1, 44.0, 65.0, 64.0},
      {"falls at once", 1, 100.0, -40.0, -40.0},
      {"stands without PP.11", 0, 15.0, 65.0, 15.0},
  };
  for (const Side* s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s->name << ": " << c.what);
      Cockpit k;
      k.set("bus_pp11_powered", c.pp11);
      k.set(s->shown, c.shown);
      k.token(s->oil, oil_rankine_for_fuel(c.fuel_c));
      k.token(s->other_oil, oil_rankine_for_fuel(c.fuel_c + 50.0));
      k.frames(1);
      EXPECT_NEAR(k.get(s->shown), c.shown_after, 1e-4);
      EXPECT_NEAR(k.value(s->dial, 1), c.shown_after, 1e-4);
      EXPECT_NEAR(k.value(s->dial, 3), c.shown_after, 1e-4) << "the night needle shows the same";
    }
  }
}

TEST(FuelTemperature, AStepOfFiftyReachesTheDialInThreeFrames) {
  for (const Side* s : sides) {
    SCOPED_TRACE(s->name);
    Cockpit k;
    k.set("bus_pp11_powered", 1);
    k.token(s->oil, oil_rankine_for_fuel(15.0));
    k.frames(1);
    k.token(s->oil, oil_rankine_for_fuel(65.0));
    const double expected[] = {35.0, 55.0, 65.0, 65.0};
    for (double e : expected) {
      k.frames(1);
      EXPECT_NEAR(k.get(s->shown), e, 1e-4);
    }
  }
}

// Both needles limit the dial to -70 .. 150 and write the limit back.
TEST(FuelTemperature, TheDialStopsAtItsScaleEnds) {
  struct Case {
    double fuel_c, shown;
  };
  const Case cases[] = {{200.0, 150.0}, {150.0, 150.0}, {-100.0, -70.0}, {-70.0, -70.0}};
  for (const Side* s : sides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s->name << ": " << c.fuel_c);
      Cockpit k;
      k.set("bus_pp11_powered", 1);
      k.set(s->shown, c.fuel_c);  // within 20 of the temperature: the dial takes it
      k.token(s->oil, oil_rankine_for_fuel(c.fuel_c));
      k.frames(1);
      EXPECT_NEAR(k.value(s->dial, 1), c.shown, 1e-4);
      EXPECT_NEAR(k.get(s->shown), c.shown, 1e-4) << "written back";
      EXPECT_NEAR(k.get(s->temperature), c.fuel_c, 1e-3) << "the temperature itself is not limited";
    }
  }
}

TEST(FuelTemperature, NightImagesFollowThePanelLighting) {
  Cockpit k;
  for (int night : {1, 0, 1}) {
    k.set("panel_night_lighting_on", night);
    k.frames(1);
    for (const Side* s : sides) {
      EXPECT_EQ(k.shown(s->dial, 2), night == 1) << s->name;
      EXPECT_EQ(k.shown(s->dial, 3), night == 1) << s->name;
      EXPECT_TRUE(k.shown(s->dial, 1)) << s->name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The heating panel

struct HeatSwitch {
  const char* name;
  std::string field;
  int box_x;
  int closed, automatic, open;  // picture depths
};
const HeatSwitch heat_switches[] = {
    {"left", "heating_valve_switch_left", 24, 1, 2, 3},
    {"right", "heating_valve_switch_right", 78, 4, 5, 6},
};

// Closed and automatic stay where they are put, with a click; open is held for 10 frames and
// springs back to automatic, silently.
TEST(FuelHeating, HeatingValveSwitches) {
  for (const HeatSwitch& h : heat_switches) {
    SCOPED_TRACE(h.name);
    const HeatSwitch& other = &h == &heat_switches[0] ? heat_switches[1] : heat_switches[0];
    Cockpit k;
    k.frames(1);
    EXPECT_TRUE(k.shown("fuel_heat_vx", h.automatic));

    ASSERT_TRUE(k.click("fuel_heat_vx", h.box_x, 92));
    EXPECT_EQ(k.get(h.field), -1);
    k.click("fuel_heat_vx", h.box_x + 36, 111);
    EXPECT_EQ(k.clicks(), 1u) << "closed again: no click";
    k.frames(5);
    EXPECT_EQ(k.get(h.field), -1) << "closed stays";
    EXPECT_TRUE(k.shown("fuel_heat_vx", h.closed));
    EXPECT_FALSE(k.shown("fuel_heat_vx", h.automatic));
    EXPECT_FALSE(k.shown("fuel_heat_vx", h.open));
    EXPECT_TRUE(k.shown("fuel_heat_vx", other.automatic)) << "the other switch stays";

    ASSERT_TRUE(k.click("fuel_heat_vx", h.box_x, 112));
    EXPECT_EQ(k.get(h.field), 0);
    EXPECT_EQ(k.clicks(), 2u);
    k.click("fuel_heat_vx", h.box_x, 131);
    EXPECT_EQ(k.clicks(), 2u);

    ASSERT_TRUE(k.click("fuel_heat_vx", h.box_x, 132));
    EXPECT_EQ(k.get(h.field), 10);
    EXPECT_EQ(k.clicks(), 2u) << "the open position makes no sound";
    k.frames(9);
    EXPECT_EQ(k.get(h.field), 1);
    EXPECT_TRUE(k.shown("fuel_heat_vx", h.open));
    EXPECT_FALSE(k.shown("fuel_heat_vx", h.automatic));
    k.frames(1);
    EXPECT_EQ(k.get(h.field), 0);
    EXPECT_TRUE(k.shown("fuel_heat_vx", h.automatic));
    EXPECT_FALSE(k.shown("fuel_heat_vx", h.open));
    EXPECT_FALSE(k.click("fuel_heat_vx", h.box_x, 152));
  }
}

// The left cold test toggles; the right cold test runs for 10 frames (a second press stops it);
// the hot tests latch until their side's reset, which clears both of that side's tests.
TEST(FuelHeating, AlarmTestsAndResets) {
  Cockpit k;
  k.click("fuel_heat_vx", 14, 51);
  EXPECT_EQ(k.get("fuel_temp_cold_test_left"), 1);
  k.frames(20);
  EXPECT_EQ(k.get("fuel_temp_cold_test_left"), 1);
  k.click("fuel_heat_vx", 37, 74);
  EXPECT_EQ(k.get("fuel_temp_cold_test_left"), 0);
  k.click("fuel_heat_vx", 14, 51);

  k.click("fuel_heat_vx", 73, 51);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 10);
  k.frames(9);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 1);
  k.frames(1);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 0);
  k.frames(1);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 0);
  k.click("fuel_heat_vx", 73, 51);
  k.frames(3);
  k.click("fuel_heat_vx", 73, 51);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 0) << "pressed again while it runs";

  k.click("fuel_heat_vx", 43, 51);
  k.click("fuel_heat_vx", 102, 51);
  k.frames(30);
  EXPECT_EQ(k.get("fuel_temp_hot_test_left"), 1);
  EXPECT_EQ(k.get("fuel_temp_hot_test_right"), 1);
  k.click("fuel_heat_vx", 43, 51);
  EXPECT_EQ(k.get("fuel_temp_hot_test_left"), 1) << "a latch, not a toggle";

  k.click("fuel_heat_vx", 73, 51);  // the right cold test runs again
  k.click("fuel_heat_vx", 15, 173);
  EXPECT_EQ(k.get("fuel_temp_cold_test_left"), 0);
  EXPECT_EQ(k.get("fuel_temp_hot_test_left"), 0);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 10) << "the left reset leaves the right side";
  EXPECT_EQ(k.get("fuel_temp_hot_test_right"), 1);
  k.click("fuel_heat_vx", 125, 196);
  EXPECT_EQ(k.get("fuel_temp_cold_test_right"), 0);
  EXPECT_EQ(k.get("fuel_temp_hot_test_right"), 0);
  EXPECT_EQ(k.clicks(), 0u) << "the buttons make no sound";
}

TEST(FuelHeating, ExcessTemperatureLamps) {
  struct Case {
    const char* what;
    int pp11;
    float temperature;
    int hot_test, cold_test;
    bool lit;
  };
  const Case cases[] = {
      {"exactly 53 degrees", 1, 53.0f, 0, 0, true},
      {"just below 53", 1, 52.99f, 0, 0, false},
      {"hot test", 1, 15.0f, 1, 0, true},
      {"cold test", 1, 15.0f, 0, 1, false},
      {"hot test without PP.11", 0, 15.0f, 1, 0, false},
      {"too hot without PP.11", 0, 80.0f, 0, 0, false},
  };
  const char* temperature[] = {"fuel_temp_left_c", "fuel_temp_right_c"};
  const char* hot_test[] = {"fuel_temp_hot_test_left", "fuel_temp_hot_test_right"};
  const char* cold_test[] = {"fuel_temp_cold_test_left", "fuel_temp_cold_test_right"};
  for (int side = 0; side < 2; ++side) {
    const int other = 1 - side;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (side == 0 ? "left: " : "right: ") << c.what);
      // The panel alone: nothing recomputes the temperatures it reads.
      tarnopel_test::Cockpit k{"fuel_heat_vx"};
      k.set("bus_pp11_powered", c.pp11);
      k.set(temperature[side], c.temperature);
      k.set(hot_test[side], c.hot_test);
      k.set(cold_test[side], c.cold_test * (side == 0 ? 1 : 5));
      k.set(temperature[other], c.lit ? 15.0 : 60.0);
      k.frames(1);
      EXPECT_EQ(k.shown("fuel_heat_vx", 7 + side), c.lit);
      EXPECT_EQ(k.shown("fuel_heat_vx", 7 + other), !c.lit && c.pp11 == 1);
    }
  }
}

}  // namespace
