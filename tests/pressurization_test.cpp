// The cabin pressurization through a freshly loaded module, with the aircraft model off: the
// controller's selectors and dial, the cabin altimeter and the cabin altitude it integrates, the
// rate and the differential limiting of the rate indicator, the differential pressure, and the
// test panel with its flags and the excess-altitude warning. Each test places only the gauges it
// is about and holds every token and every flag of the other systems itself; where the rate
// indicator is not placed the cabin rate and the limiting mode are set by hand. A whole flight
// is in tests/scenarios/pressu_flight.scn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/environment_cockpit.h"

namespace {

using namespace environment_test;

// ---------------------------------------------------------------------------------------------
// The controller (pressu_cabinctrl_vx)

constexpr const char* ctrl = "pressu_cabinctrl_vx";
constexpr PIXPOINT selector_down{240, 160}, selector_up{280, 160}, rate_down{20, 160}, rate_up{60, 160};
constexpr PIXPOINT selector_knob{150, 150};

TEST(CabinController, SelectorsStepOnlyFromInsideTheirRanges) {
  struct Case {
    const char* field;
    int from;
    PIXPOINT box;
    int after;
  };
  const Case cases[] = {
      {"cabin_altitude_selector_ft", 0, selector_down, -100},
      {"cabin_altitude_selector_ft", -900, selector_down, -1000},
      {"cabin_altitude_selector_ft", -1000, selector_down, -1000},
      {"cabin_altitude_selector_ft", 0, selector_up, 100},
      {"cabin_altitude_selector_ft", 9900, selector_up, 10000},
      {"cabin_altitude_selector_ft", 10000, selector_up, 10000},
      {"cabin_rate_selector_fpm", 500, rate_up, 550},
      {"cabin_rate_selector_fpm", 1950, rate_up, 2000},
      {"cabin_rate_selector_fpm", 2000, rate_up, 2000},
      {"cabin_rate_selector_fpm", 100, rate_down, 50},
      {"cabin_rate_selector_fpm", 50, rate_down, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.field << " from " << k.from);
    Cockpit c{ctrl};
    c.set(k.field, k.from);
    c.click(ctrl, k.box);
    EXPECT_EQ(c.get(k.field), k.after);
  }
  Cockpit c{ctrl};
  c.hold(ctrl, selector_down, 30);
  EXPECT_EQ(c.get("cabin_altitude_selector_ft"), -1000);
  c.hold(ctrl, rate_up, 60);
  EXPECT_EQ(c.get("cabin_rate_selector_fpm"), 2000);
  EXPECT_EQ(c.element(ctrl, 2).value[0], -1000);
  EXPECT_EQ(c.element(ctrl, 4).value[0], 2000);
}

// The dial reads the aircraft altitude at maximum differential: 21000 ft for a cabin at sea
// level, 2000 ft more per 1000 ft of cabin; past a cabin of 9000 ft it stays.
TEST(CabinController, DialTurnsWithTheSelectorUpTo9000) {
  struct Step {
    int selector;
    double dial_value, angle;
  };
  const Step steps[] = {
      {0, 210, 0.0},        {-1000, 190, -28.744}, {4500, 300, 129.348},  {9000, 390, 258.696},
      {9500, 400, 258.696}, {10000, 410, 258.696}, {-2000, 170, -57.488}, {-2100, 168, -57.488},
  };
  Cockpit c{ctrl};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.selector);
    c.set("cabin_altitude_selector_ft", s.selector);
    c.frames(1);
    EXPECT_NEAR(c.get("dial_value"), s.dial_value, 1e-3);
    EXPECT_NEAR(c.get("dial_angle_deg"), s.angle, 1e-3);
    EXPECT_NEAR(c.element(ctrl, 1).value[2], s.angle, 1e-3);
    EXPECT_NEAR(c.element(ctrl, 3).value[2], s.angle, 1e-3);
    EXPECT_EQ(c.element(ctrl, 2).value[0], s.selector) << "the selector needle itself goes on";
  }
}

TEST(CabinController, DialWindowStaysFiftyTicksAfterTheLastTouch) {
  Cockpit c{ctrl};
  c.frames(1);
  c.click(ctrl, rate_up);
  c.frames(1);
  EXPECT_FALSE(c.shown(ctrl, 3)) << "the rate selector brings no window";

  c.click(ctrl, selector_knob);
  c.frames(1);  // tick k: up
  EXPECT_TRUE(c.shown(ctrl, 3));
  c.frames(49);  // k + 49
  EXPECT_TRUE(c.shown(ctrl, 3));
  c.frames(1);  // k + 50
  EXPECT_FALSE(c.shown(ctrl, 3));
  EXPECT_EQ(c.get("dial_window_armed"), 0);

  // A touch while it is up: one frame disarmed, then fifty ticks from the next frame.
  c.click(ctrl, selector_up);
  c.frames(30);
  c.click(ctrl, selector_up);
  c.frames(1);
  EXPECT_EQ(c.get("dial_window_armed"), 0);
  EXPECT_TRUE(c.shown(ctrl, 3));
  c.frames(50);  // armed again at the first of these frames, k'
  EXPECT_TRUE(c.shown(ctrl, 3));
  c.frames(1);  // k' + 50
  EXPECT_FALSE(c.shown(ctrl, 3));
}

// ---------------------------------------------------------------------------------------------
// The cabin altimeter (pressu_alti_vx)

constexpr const char* alti = "pressu_alti_vx";
constexpr PIXPOINT setting_down{10, 180}, setting_up{25, 180};

TEST(CabinAltimeter, SettingStopsAt950And1050AndTurnsTheRing) {
  Cockpit c{alti};
  c.frames(1);
  EXPECT_EQ(c.get("baro_ring_angle_deg"), -2.0);
  c.click(alti, setting_up);
  c.frames(1);
  EXPECT_EQ(c.get("baro_setting_mb"), 1013.5);
  EXPECT_EQ(c.get("baro_ring_angle_deg"), 40.5);
  EXPECT_EQ(c.element(alti, 1).value[2], 40.5);
  c.hold(alti, setting_down, 200);
  EXPECT_EQ(c.get("baro_setting_mb"), 950.0);
  c.set("baro_setting_mb", 950.5);
  c.click(alti, setting_down);
  EXPECT_EQ(c.get("baro_setting_mb"), 950.0);
  c.click(alti, setting_down);
  EXPECT_EQ(c.get("baro_setting_mb"), 950.0);
  c.hold(alti, setting_up, 250);
  EXPECT_EQ(c.get("baro_setting_mb"), 1050.0);
  EXPECT_EQ(c.get("baro_ring_angle_deg"), 37 * 85.0 - 2.0);
}

TEST(CabinAltimeter, SettingWindowInTheLightOfItsTouchForOneHundredTicks) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "by night" : "by day");
    Cockpit c{alti};
    c.set("panel_night_lighting_on", night ? 1 : 0);
    c.frames(1);
    EXPECT_FALSE(c.shown(alti, 4));
    EXPECT_FALSE(c.shown(alti, 9));
    c.click(alti, setting_up);
    c.frames(1);
    EXPECT_EQ(c.shown(alti, 4), !night);
    EXPECT_EQ(c.shown(alti, 9), night);
    c.set("panel_night_lighting_on", night ? 0 : 1);  // the lights change: the window stays as it came up
    c.frames(99);
    EXPECT_EQ(c.shown(alti, 4), !night);
    EXPECT_EQ(c.shown(alti, 9), night);
    c.frames(1);
    EXPECT_FALSE(c.shown(alti, 4));
    EXPECT_FALSE(c.shown(alti, 9));
  }
}

TEST(CabinAltimeter, NightImagesFollowThePanelLights) {
  struct Case {
    const char* gauge;
    std::vector<int> night_images;
  };
  for (const Case& k :
       {Case{"pressu_alti_vx", {5, 6, 7, 8}}, Case{"pressu_vsi_vx", {2, 3}}, Case{"pressu_psi_vx", {2, 3}}}) {
    SCOPED_TRACE(k.gauge);
    Cockpit c{k.gauge};
    c.frames(1);
    for (int d : k.night_images) EXPECT_FALSE(c.shown(k.gauge, d)) << d;
    c.set("panel_night_lighting_on", 1);
    c.frames(1);
    for (int d : k.night_images) EXPECT_TRUE(c.shown(k.gauge, d)) << d;
    c.set("panel_night_lighting_on", 2);
    c.frames(1);
    for (int d : k.night_images) EXPECT_FALSE(c.shown(k.gauge, d)) << d;
  }
}

// The short needle turns once per 10000 ft, the long one once per 1000 ft; above 10000 ft the
// short needle goes on round its dial.
TEST(CabinAltimeter, NeedlesShowThousandsAndHundreds) {
  struct Case {
    double cabin;
    double thousands, hundreds;
  };
  const Case cases[] = {
      {0, 0, 0},     {6500, 6.5, 5}, {9999, 9.999, 9.99},  {-2500, -2.5, -5},       {-9999, -9.999, -9.99},
      {10000, 0, 0}, {15000, 5, 0},  {12345, 2.345, 3.45}, {-12345, -2.345, -3.45}, {250, 0.25, 2.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cabin);
    Cockpit c{alti};
    c.token(altitude, k.cabin);  // unpressurized: the cabin is at the aircraft's altitude
    c.frames(1);
    ASSERT_EQ(c.get("cabin_altitude_ft"), k.cabin);
    EXPECT_NEAR(c.get("thousands_needle"), k.thousands, 1e-4);
    EXPECT_NEAR(c.get("hundreds_needle"), k.hundreds, 1e-3);
    EXPECT_NEAR(c.element(alti, 2).value[0], k.thousands, 1e-4);
    EXPECT_NEAR(c.element(alti, 3).value[0], k.hundreds, 1e-3);
  }
}

// ---------------------------------------------------------------------------------------------
// The cabin altitude

TEST(CabinModel, PressurizedClimbAndDescentStopWithinOneFootOfTheSelector) {
  Cockpit c{alti, "pressu_vsi_vx"};
  c.pressurized_flight(20000);
  c.set("cabin_differential_psi", 5.0);  // within the limits (the indicator is not placed)
  c.set("cabin_altitude_selector_ft", 6000);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 0.0) << "the rate of the frame before";
  EXPECT_EQ(c.get("cabin_rate_fpm"), 500);
  EXPECT_EQ(c.get("cabin_equalizing"), 1);
  c.frames(100);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 50.0) << "0.5 ft a frame";
  c.frames(11897);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 5998.5);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 5999.0);
  EXPECT_EQ(c.get("cabin_rate_fpm"), 0);
  c.frames(100);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 5999.0);

  c.set("cabin_altitude_selector_ft", 2000);
  c.set("cabin_rate_selector_fpm", 2000);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_rate_fpm"), -2000);
  c.frames(2000);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 2001.0);
  EXPECT_EQ(c.get("cabin_rate_fpm"), 0);
}

// The altimeter alone: it moves the cabin by the rate it is given.
TEST(CabinModel, OneFramePressurized) {
  struct Case {
    const char* what;
    int mode;
    double cabin;
    int selector, rate;
    double vertical_speed;
    double after;
  };
  const Case cases[] = {
      {"at the selector the cabin is put on it", 0, 6000, 6000, 500, 0, 6000},
      {"below the selector, at the rate", 0, 5000, 6000, 500, 0, 5000.5},
      {"the rate's sign decides", 0, 5000, 6000, -300, 0, 4999.7},
      {"within a foot, at rate 0, it stays", 0, 5999.5, 6000, 0, 0, 5999.5},
      {"limited, the aircraft level", 1, 5000, 6000, 1500, 0, 5000},
      {"limited, the aircraft climbing", 1, 5000, 6000, 1500, 100, 5001.5},
      {"holding", 2, 5000, 6000, 0, 1000, 5000},
      {"limited, the aircraft descending", 3, 5000, 6000, -500, -300, 4999.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{alti};
    c.pressurized_flight(20000);
    c.set("cabin_pressure_limit_mode", k.mode);
    c.set("cabin_altitude_ft", k.cabin);
    c.set("cabin_altitude_selector_ft", k.selector);
    c.set("cabin_rate_fpm", k.rate);
    c.set("vertical_speed_fpm", k.vertical_speed);
    c.frames(1);
    EXPECT_NEAR(c.get("cabin_altitude_ft"), k.after, 1e-3);
    EXPECT_EQ(c.get("cabin_equalizing"), 1);
  }
}

TEST(CabinModel, WhatEndsPressurization) {
  struct Case {
    const char* what;
    bool supply, pp11;
    double exit, ground;
    int equalizing_after;
    double cabin_after;
  };
  // A cabin at 3000 ft, pressurized before, with the aircraft at 20000 ft and the rate at 500.
  const Case cases[] = {
      {"still pressurized", true, true, 0.0, 0.0, 1, 3000.5},
      {"no air: it goes on at the rate", false, true, 0.0, 0.0, 1, 3000.5},
      {"no PP.11: the same", true, false, 0.0, 0.0, 1, 3000.5},
      {"on the ground: the same", true, true, 0.0, 1.0, 1, 3000.5},
      {"the exit opening: at the aircraft's altitude", true, true, 0.01, 0.0, 0, 20000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{alti};
    if (k.supply) c.air_supply();
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.token(altitude, 20000);
    c.token(main_exit, k.exit);
    c.token(on_ground, k.ground);
    c.set("cabin_equalizing", 1);
    c.set("cabin_altitude_ft", 3000);
    c.set("cabin_altitude_selector_ft", 6000);
    c.set("cabin_rate_fpm", 500);
    c.frames(1);
    EXPECT_EQ(c.get("cabin_equalizing"), k.equalizing_after);
    EXPECT_NEAR(c.get("cabin_altitude_ft"), k.cabin_after, 1e-3);
  }
}

// After landing the cabin returns to the airfield at 500 ft/min and then follows it; opening
// the door ends the return at once.
TEST(CabinModel, LandingTheCabinReturnsToTheAirfieldThenFollowsIt) {
  Cockpit c{alti, "pressu_vsi_vx"};
  c.air_supply();
  c.set("bus_pp11_powered", 1);
  c.token(on_ground, 1);
  c.token(altitude, 500);
  c.set("cabin_equalizing", 1);
  c.set("cabin_altitude_ft", 3000);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 3000.0);
  EXPECT_EQ(c.get("cabin_rate_fpm"), -500);
  c.frames(4998);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 501.0);
  EXPECT_EQ(c.get("cabin_equalizing"), 1);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 500.0);
  EXPECT_EQ(c.get("cabin_equalizing"), 0);
  EXPECT_EQ(c.get("cabin_rate_fpm"), 0);
  c.token(altitude, 620);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 620.0);

  c.set("cabin_equalizing", 1);
  c.set("cabin_altitude_ft", 100);
  c.frames(10);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 104.5) << "climbing back at 500 ft/min";
  c.token(main_exit, 1);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_altitude_ft"), 620.0);
  EXPECT_EQ(c.get("cabin_equalizing"), 0);
}

// ---------------------------------------------------------------------------------------------
// The cabin rate and the differential limiting (pressu_vsi_vx)

constexpr const char* vsi = "pressu_vsi_vx";

TEST(CabinRate, NormalModeRunsAtTheSelectedRateTowardTheSelector) {
  struct Case {
    double cabin;
    int rate_selector;
    int rate;
  };
  const Case cases[] = {
      {0, 500, 500},  {5998.9, 500, 500},  {5999, 500, 0},      {6000, 500, 0},
      {6001, 500, 0}, {6001.5, 500, -500}, {9000, 2000, -2000}, {-1000, 50, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cabin);
    Cockpit c{vsi};
    c.pressurized_flight(20000);
    c.set("cabin_differential_psi", 5.0);
    c.set("cabin_altitude_selector_ft", 6000);
    c.set("cabin_rate_selector_fpm", k.rate_selector);
    c.set("cabin_altitude_ft", k.cabin);
    c.frames(1);
    EXPECT_EQ(c.get("cabin_pressure_limit_mode"), 0);
    EXPECT_EQ(c.get("cabin_rate_fpm"), k.rate);
    EXPECT_EQ(c.element(vsi, 1).value[0], k.rate);
  }
}

// The limiting mode is decided 36 ticks after the differential first went past a limit: in the
// 38th frame of the host's clock, whose first frame reads tick 1.
TEST(CabinRate, LimitingModeAfterTwoSeconds) {
  struct Case {
    const char* what;
    bool supply;
    float differential;
    int mode;
    bool timing;
  };
  const Case cases[] = {
      {"above 8.11: climb", true, 8.12f, 1, true},
      {"8.11: hold", true, 8.11f, 2, true},
      {"8.10: hold", true, 8.10f, 2, true},
      {"8.09: the limiting ends", true, 8.09f, 0, true},
      {"8.085: the limiting ends", true, 8.085f, 0, true},
      {"8.08: no limiting", true, 8.08f, 0, false},
      {"0.079: descend", true, 0.079f, 3, true},
      {"negative: descend", true, -1.0f, 3, true},
      {"0.08: no limiting", true, 0.08f, 0, false},
      {"no air, high", false, 9.0f, 0, false},
      {"no air, low", false, 0.0f, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{vsi};
    c.pressurized_flight(20000);
    if (!k.supply) c.set("engine_1_bleed_available", 0);
    c.set("cabin_differential_psi", k.differential);
    c.frames(1);
    EXPECT_EQ(c.get("limit_timer_armed"), k.timing ? 1 : 0);
    if (k.timing) {
      EXPECT_EQ(c.get("limit_timer_end_tick"), 37);
    }
    c.frames(36);
    EXPECT_EQ(c.get("cabin_pressure_limit_mode"), 0);
    c.frames(1);
    EXPECT_EQ(c.get("cabin_pressure_limit_mode"), k.mode);
    // Back within the limits the mode is normal at once.
    c.set("cabin_differential_psi", 5.0);
    c.frames(1);
    EXPECT_EQ(c.get("cabin_pressure_limit_mode"), 0);
    EXPECT_EQ(c.get("limit_timer_armed"), 0);
  }
}

TEST(CabinRate, LimitedTheCabinGoesWithTheAircraftAtLeastAtTheSelectedRate) {
  struct Case {
    float differential;  // sets the mode
    double vertical_speed;
    int rate;
  };
  const Case cases[] = {
      // Mode 1, the cabin must climb: at least 500 up, at most 2000.
      {9.0f, 3000, 2000},
      {9.0f, 2000, 2000},
      {9.0f, 1234.9, 1234},
      {9.0f, 500, 500},
      {9.0f, 100, 500},
      {9.0f, -1500, 500},
      {9.0f, -2000.5, -2000},
      // Mode 2, at the maximum: the cabin holds.
      {8.10f, 1500, 0},
      // Mode 3, the cabin must descend: at least 500 down, at most 2000.
      {0.0f, 3000, 2000},
      {0.0f, 1000, -500},
      {0.0f, -300, -500},
      {0.0f, -1234.9, -1234},
      {0.0f, -2500, -2000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.differential << " psi, aircraft at " << k.vertical_speed << " ft/min");
    Cockpit c{vsi};
    c.pressurized_flight(20000);
    c.set("cabin_differential_psi", k.differential);
    c.set("vertical_speed_fpm", k.vertical_speed);
    c.frames(38);
    ASSERT_NE(c.get("cabin_pressure_limit_mode"), 0);
    EXPECT_EQ(c.get("cabin_rate_fpm"), k.rate);
  }
}

TEST(CabinRate, UnpressurizedACabinThatWasPressurizedReturnsAt500) {
  struct Case {
    double cabin;
    int equalizing;
    int rate;
  };
  const Case cases[] = {{3000, 1, -500}, {501.5, 1, -500}, {501, 1, 0}, {499, 1, 0},
                        {498.5, 1, 500}, {0, 1, 500},      {3000, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.cabin << (k.equalizing ? "" : ", equalized"));
    Cockpit c{vsi};
    c.air_supply();
    c.token(on_ground, 1);
    c.token(altitude, 500);
    c.set("cabin_rate_selector_fpm", 2000);
    c.set("cabin_differential_psi", 5.0);
    c.set("cabin_altitude_ft", k.cabin);
    c.set("cabin_equalizing", k.equalizing);
    c.frames(1);
    EXPECT_EQ(c.get("cabin_rate_fpm"), k.rate);
  }
}

// ---------------------------------------------------------------------------------------------
// The differential pressure (pressu_psi_vx)

TEST(Differential, FromTheAircraftAboveTheCabin) {
  struct Case {
    double altitude, cabin;
    bool pp11;
    double psi;
    int needle;
  };
  const Case cases[] = {
      // The differential is kept in a single float: 7.62 psi is 7.61999988 there.
      {20000, 0, true, 7.62, 7619},
      {21000, 0, true, 8.001, 8001},
      {30000, 6000, true, 24000 * (0.000381 - 9000 * 6.95e-9), 7642},
      {21100, 100, true, 21000 * (0.000381 - 100 * 6.95e-9), 7986},
      {0, 500, true, -0.1905, 0},
      {20000, 0, false, 0, 0},
      // Past the needle's range (only a cabin far below the aircraft gets there): it stops at
      // the largest value it holds.
      {21000, -200000, true, 221000 * 0.000381, 65535},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.altitude << " ft, cabin " << k.cabin << (k.pp11 ? "" : ", no PP.11"));
    Cockpit c{"pressu_psi_vx"};
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.token(altitude, k.altitude);
    c.set("cabin_altitude_ft", k.cabin);
    c.frames(1);
    EXPECT_NEAR(c.get("cabin_differential_psi"), k.psi, 1e-5 * std::max(1.0, std::fabs(k.psi)));
    EXPECT_EQ(c.get("psi_needle_value"), k.needle);
    EXPECT_EQ(c.element("pressu_psi_vx", 1).value[0], k.needle);
  }
}

// ---------------------------------------------------------------------------------------------
// The test panel (pressu_cabinxs_vx)

constexpr const char* xs = "pressu_cabinxs_vx";
constexpr PIXPOINT switch_upper{230, 40}, switch_centre{230, 60}, switch_lower{230, 80};

TEST(TestPanel, TestSwitchSpringsBackAndSetsTheTestFlag) {
  Cockpit c{"toggle_pan_start", xs};
  c.set("bus_pp11_powered", 1);
  const auto picture = [&](int shown) {
    for (int d : {2, 3, 4}) EXPECT_EQ(c.shown(xs, d), d == shown) << "switch image " << d;
  };
  c.frames(1);
  picture(2);
  EXPECT_TRUE(c.shown(xs, 7)) << "test flag black";
  EXPECT_FALSE(c.shown(xs, 8));
  c.click(xs, switch_lower);
  EXPECT_EQ(c.get("pressure_test_switch"), 10);
  EXPECT_EQ(c.plays("CLICK"), 1u);
  c.frames(1);
  picture(4);
  EXPECT_EQ(c.get("test_flag_state"), 1);
  c.frames(4);
  c.click(xs, switch_lower);
  EXPECT_EQ(c.plays("CLICK"), 1u) << "springing back: the lower position does nothing";
  EXPECT_EQ(c.get("pressure_test_switch"), 5);
  c.frames(5);
  EXPECT_EQ(c.get("pressure_test_switch"), 0);
  picture(3);
  c.frames(1);
  EXPECT_TRUE(c.shown(xs, 8)) << "the test flag stays white";
  EXPECT_FALSE(c.shown(xs, 7));
  c.click(xs, switch_centre);
  EXPECT_EQ(c.plays("CLICK"), 1u);
  c.click(xs, switch_lower);
  EXPECT_EQ(c.plays("CLICK"), 2u) << "from the centre it goes down again";
  c.frames(12);
  c.click(xs, switch_upper);
  EXPECT_EQ(c.plays("CLICK"), 3u);
  c.frames(2);
  picture(2);
  EXPECT_EQ(c.get("test_flag_state"), 0);
  EXPECT_TRUE(c.shown(xs, 7));
}

TEST(TestPanel, WithoutPp11TheSwitchMovesAndTheFlagsAreDark) {
  Cockpit c{xs};
  c.click(xs, switch_lower);
  c.frames(1);
  EXPECT_TRUE(c.shown(xs, 4));
  EXPECT_EQ(c.get("test_flag_state"), 0) << "the flag does not move without power";
  for (int d : {5, 6, 7, 8}) EXPECT_FALSE(c.shown(xs, d)) << d;
  c.set("bus_pp11_powered", 1);
  c.frames(1);
  EXPECT_EQ(c.get("test_flag_state"), 1);
}

TEST(TestPanel, GroundFlagConditions) {
  struct Case {
    const char* what;
    double ground, throttle_1, throttle_2;
    bool pp11;
    bool moves;
  };
  const Case cases[] = {
      {"standing", 1.0, 0.5, 0.5, true, true},
      {"throttle 1 at 0.95", 1.0, 0.95, 0.5, true, false},
      {"throttle 2 at 0.96", 1.0, 0.0, 0.96, true, false},
      {"throttles just below 0.95", 1.0, 0.9499, 0.9499, true, true},
      {"airborne", 0.0, 0.5, 0.5, true, false},
      {"no PP.11", 1.0, 0.5, 0.5, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c{xs};
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.token(on_ground, k.ground);
    c.token(throttle_1, k.throttle_1);
    c.token(throttle_2, k.throttle_2);
    c.frames(1);
    EXPECT_EQ(c.get("ground_flag_state"), k.moves ? 2 : 0);
    EXPECT_EQ(c.get("ground_flag_timer_armed"), k.moves ? 1 : 0);
  }
}

TEST(TestPanel, GroundFlagTravels150TicksAndEndsWhereTheAircraftIsThen) {
  Cockpit c{xs};
  c.set("bus_pp11_powered", 1);
  c.token(on_ground, 1);
  c.frames(1);  // tick 1: the travel ends at 151
  EXPECT_EQ(c.get("ground_flag_end_tick"), 151);
  EXPECT_TRUE(c.shown(xs, 5)) << "the flags show the state before this frame's travel";
  c.frames(1);
  EXPECT_FALSE(c.shown(xs, 5)) << "in transit: striped";
  EXPECT_FALSE(c.shown(xs, 6));
  c.frames(149);  // tick 151
  EXPECT_EQ(c.get("ground_flag_state"), 1);
  EXPECT_EQ(c.get("ground_flag_timer_armed"), 0);
  c.frames(1);
  EXPECT_TRUE(c.shown(xs, 6));
  EXPECT_FALSE(c.shown(xs, 5));

  // Take-off power, then back to idle during the travel: the flag ends white.
  c.token(throttle_1, 1.0);
  c.frames(10);
  EXPECT_EQ(c.get("ground_flag_state"), 2);
  c.token(throttle_1, 0.0);
  c.frames(140);
  EXPECT_EQ(c.get("ground_flag_state"), 2);
  c.frames(1);
  EXPECT_EQ(c.get("ground_flag_state"), 1);
  c.token(on_ground, 0);
  c.frames(151);
  EXPECT_EQ(c.get("ground_flag_state"), 0);
}

// The end tick is a signed 32-bit count: a clock beyond it saturates the end, which is then
// already behind the clock.
TEST(TestPanel, GroundFlagEndTickSaturates) {
  Cockpit c{xs};
  c.set("bus_pp11_powered", 1);
  c.token(on_ground, 1);
  c.token(ticks, 3e9);
  c.frames(1);
  EXPECT_EQ(c.get("ground_flag_end_tick"), 0) << "cleared once run out";
  EXPECT_EQ(c.get("ground_flag_state"), 1);
  c.token(ticks, static_cast<double>(std::numeric_limits<int32_t>::max()) - 100.0);
  c.token(on_ground, 0);
  c.frames(1);
  EXPECT_EQ(c.get("ground_flag_end_tick"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(c.get("ground_flag_state"), 2);
}

TEST(TestPanel, ExcessCabinAltitudeLightAndOneGongRequest) {
  Cockpit c{xs};
  c.set("bus_pp11_powered", 1);
  c.set("cabin_altitude_ft", 10500);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_excess_altitude"), 0);
  EXPECT_FALSE(c.shown(xs, 1));
  c.set("cabin_altitude_ft", 10501);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_excess_altitude"), 1);
  EXPECT_TRUE(c.shown(xs, 1));
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 1);
  // The warning panel rings: the request is not raised again while the cabin stays high.
  c.set("warn_state_cabin_alt", 2);
  c.frames(5);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 2);
  // Without PP.11 no excess, no light; the rung request is cleared.
  c.set("bus_pp11_powered", 0);
  c.frames(1);
  EXPECT_EQ(c.get("cabin_excess_altitude"), 0);
  EXPECT_FALSE(c.shown(xs, 1));
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 0);
  c.set("bus_pp11_powered", 1);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 1);
  // A request not yet rung stays while the cabin comes back down.
  c.set("cabin_altitude_ft", 9000);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 1);
  EXPECT_FALSE(c.shown(xs, 1));
  c.set("warn_state_cabin_alt", 2);
  c.frames(1);
  EXPECT_EQ(c.get("warn_state_cabin_alt"), 0);
}

}  // namespace
