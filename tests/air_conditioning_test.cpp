// The air conditioning through a freshly loaded module, with the aircraft model off: the cabin
// air supply, the air-conditioning valves and their landing latch, the overheat lights and their
// gong request, the main air valves and the bleed, the ventilation lights, the temperature
// regulation of the two zones and the thermometers. Each test places only the gauges it is
// about and holds every token and every flag of the other systems itself. A walk through the
// panels' switches is in tests/scenarios/aircond_panels.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host.h"
#include "tests/environment_cockpit.h"

namespace {

using namespace environment_test;

// ---------------------------------------------------------------------------------------------
// The cabin air supply, seen where the cabin altimeter pressurizes the cabin

TEST(CabinAirSupply, EitherSideWithBothValvesFullyOpenAndItsOwnEnginesBleed) {
  // Each side is described by the same three numbers, air-conditioning valve, main valve and bleed
  // flag, so a row can spoil exactly one of them and leave the rest at the values that give
  // supply.
  struct Case {
    const char* what;
    int left_aircond, left_main, bleed_1;
    int right_aircond, right_main, bleed_2;
    bool supply;
  };
  // The values that give supply are 255, 100 and 1, all on one side. The failing rows sit one step
  // off an end (254, 99), use 2 for the bleed flag to show that it is compared with 1 and not
  // merely with zero, or spread good values over both sides, which must not add up to a supply.
  const Case cases[] = {
      {"left side", 255, 100, 1, 0, 0, 0, true},
      {"right side", 0, 0, 0, 255, 100, 1, true},
      {"both sides", 255, 100, 1, 255, 100, 1, true},
      {"left air-conditioning valve at 254", 254, 100, 1, 0, 0, 0, false},
      {"left main valve at 99", 255, 99, 1, 0, 0, 0, false},
      {"no bleed from engine 1", 255, 100, 0, 0, 0, 0, false},
      {"bleed flag at 2 is not bleed", 255, 100, 2, 0, 0, 0, false},
      {"left valves with engine 2's bleed", 255, 100, 0, 0, 0, 1, false},
      {"valves of different sides", 255, 0, 1, 0, 100, 1, false},
      {"right main valve at 99", 0, 0, 0, 255, 99, 1, false},
      {"nothing", 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The supply has no field of its own here, so the cabin altimeter is placed and its reaction
    // read. A new cockpit for each row keeps one row's valve positions and cabin state out of the
    // next.
    Cockpit c{"pressu_alti_vx"};
    c.set("bus_pp11_powered", 1);
    c.token(altitude, 20000);  // in flight, exit shut
    c.set("left_aircond_valve_pos", k.left_aircond);
    c.set("left_main_air_valve_pos", k.left_main);
    c.set("engine_1_bleed_available", k.bleed_1);
    c.set("right_aircond_valve_pos", k.right_aircond);
    c.set("right_main_air_valve_pos", k.right_main);
    c.set("engine_2_bleed_available", k.bleed_2);
    c.frames(1);
    // At 20000 ft with the exit shut, the supply is what decides this flag: it reads 1 in the
    // three rows with a complete side and 0 in the others.
    EXPECT_EQ(c.get("cabin_equalizing"), k.supply ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Air-conditioning valves

struct ValveSide {
  // The field names, overheat flag and throttle token of one panel. The tests loop over both sides
  // through this table, so a name put in the wrong row would test one panel against the other's
  // state.
  const char* gauge;
  const char* valve_switch;
  const char* valve;
  const char* hp_cock;
  const char* overheat;
  uint32_t throttle;
};

// The address of this object also serves as the mark of the left side: tests compare the loop
// pointer with it to choose expected values or click positions, so the sides must stay these two
// named objects and not be copied.
const ValveSide left{"airc_valve_left_vx", "aircond_valve_switch_left", "left_aircond_valve_pos",
                     "hp_cock_open_1",     "aircond_overheat_left",     throttle_1};
const ValveSide right{"airc_valve_right_vx", "aircond_valve_switch_right", "right_aircond_valve_pos",
                      "hp_cock_open_2",      "aircond_overheat_right",     throttle_2};

// One frame of one panel, placed alone. The sides differ only by the landing latch: the left
// panel reads the airspeed and keeps the latch, the right one only obeys it.
TEST(AircondValves, OneFrameOfTravel) {
  // The inputs come first, then the start position, then the valve and latch expected after one
  // frame for each panel. The left and right results need separate columns because each panel runs
  // without the other.
  struct Case {
    const char* what;
    bool ground, pp11;
    int valve_switch, hp_cock;
    double throttle;
    int latch, startup_step;
    double knots;
    int from;
    int left_after, left_latch, right_after, right_latch;
  };
  // Ground rows use start-up step 0 or 11 and still move by 5, so the start-up step matters in
  // flight alone. Clamping shows at both ends: 3 shuts to 0, not -2, and 250 opens to 255.
  // Take-off power is a strict comparison, as 0.95 still opens and 0.96 shuts. In the 24.9 kt row
  // the left panel clears the latch and opens 200 to 205, while the right panel, alone with a
  // latch still at 2, shuts 200 to 195.
  const Case cases[] = {
      // On the ground, 5 a frame, shutting on the switch, the HP cock and take-off power.
      {"ground, opens", true, true, 1, 1, 0.5, 0, 0, 0, 100, 105, 0, 105, 0},
      {"ground, 249 opens to 254", true, true, 1, 1, 0.5, 0, 0, 0, 249, 254, 0, 254, 0},
      {"ground, 250 opens to 255", true, true, 1, 1, 0.5, 0, 0, 0, 250, 255, 0, 255, 0},
      {"ground, switch off", true, true, 0, 1, 0.5, 0, 0, 0, 100, 95, 0, 95, 0},
      {"ground, shuts from 3 to 0", true, true, 0, 1, 0.5, 0, 0, 0, 3, 0, 0, 0, 0},
      {"ground, HP cock shut", true, true, 1, 0, 0.5, 0, 0, 0, 100, 95, 0, 95, 0},
      {"ground, throttle 0.96", true, true, 1, 1, 0.96, 0, 0, 0, 100, 95, 0, 95, 0},
      {"ground, throttle exactly 0.95", true, true, 1, 1, 0.95, 0, 0, 0, 100, 105, 0, 105, 0},
      // The landing latch.
      {"just landed", true, true, 1, 1, 0.5, 1, 11, 140, 255, 255, 2, 255, 1},
      {"latched, fast", true, true, 1, 1, 0.5, 2, 11, 25, 255, 250, 2, 250, 2},
      {"latched, below 25 kt", true, true, 1, 1, 0.5, 2, 11, 24.9, 200, 205, 0, 195, 2},
      {"landed below 25 kt", true, true, 1, 1, 0.5, 1, 11, 10, 200, 205, 0, 200, 1},
      {"ground without PP.11", true, false, 1, 1, 0.5, 2, 11, 0, 100, 100, 1, 100, 2},
      // In flight, 1 a frame once the start-up configuration is over; take-off power 5.
      {"flight, opens", false, true, 1, 1, 0.5, 0, 11, 0, 100, 101, 1, 101, 0},
      {"flight, opens to 255", false, true, 1, 1, 0.5, 0, 11, 0, 254, 255, 1, 255, 0},
      {"flight, stays at 255", false, true, 1, 1, 0.5, 0, 11, 0, 255, 255, 1, 255, 0},
      {"flight, switch off", false, true, 0, 1, 0.5, 0, 11, 0, 100, 99, 1, 99, 0},
      {"flight, HP cock shut", false, true, 1, 0, 0.5, 0, 11, 0, 100, 95, 1, 95, 0},
      {"flight, throttle 0.96", false, true, 1, 1, 0.96, 0, 11, 0, 100, 95, 1, 95, 0},
      {"flight, start-up still running", false, true, 1, 1, 0.5, 0, 10, 0, 100, 100, 1, 100, 0},
      {"flight without PP.11", false, false, 0, 0, 1.0, 2, 11, 0, 100, 100, 1, 100, 2},
  };
  for (const ValveSide* side : {&left, &right}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(side->gauge) + ": " + k.what);
      // With one panel placed, the latch changes only if that panel writes it. This is why the
      // right column keeps the latch it was given in each row, even where the left panel would set
      // it to 1, 2 or 0.
      Cockpit c{side->gauge};
      c.token(on_ground, k.ground ? 1.0 : 0.0);
      c.token(airspeed, k.knots);
      c.token(side->throttle, k.throttle);
      c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
      c.set(side->valve_switch, k.valve_switch);
      c.set(side->hp_cock, k.hp_cock);
      // The latch reads 1 in flight or without PP.11, 2 while a landing holds the valves shut, and
      // 0 once that is over. A latch of 1 on the ground is therefore the state just after
      // touch-down.
      c.set("aircond_landing_latch", k.latch);
      c.set("startup_sequence_step", k.startup_step);
      c.set(side->valve, k.from);
      c.frames(1);
      const bool is_left = side == &left;
      EXPECT_EQ(c.get(side->valve), is_left ? k.left_after : k.right_after);
      // The latch is checked along with the valve because a wrong latch may leave this frame's
      // position right and show only in later frames.
      EXPECT_EQ(c.get("aircond_landing_latch"), is_left ? k.left_latch : k.right_latch);
    }
  }
}

// Each panel reads its own engine's throttle only.
TEST(AircondValves, TakeOffPowerShutsOnlyThatEnginesSide) {
  // Both panels are in flight with the start-up over and the switches at their starting on
  // position, so a valve opens 1 a frame unless its own throttle is at take-off power, when it
  // shuts 5.
  Cockpit c{"airc_valve_left_vx", "airc_valve_right_vx"};
  c.set("bus_pp11_powered", 1);
  c.set("startup_sequence_step", 11);
  c.set("left_aircond_valve_pos", 100);
  c.set("right_aircond_valve_pos", 100);
  c.token(throttle_1, 1.0);
  c.frames(1);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 95);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 101);
  // Swapping the throttles turns both valves round: the left opens from 95 to 96 and the right
  // shuts from 101 to 96. The equal results come from opposite movements.
  c.token(throttle_1, 0.0);
  c.token(throttle_2, 1.0);
  c.frames(1);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 96);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 96);
}

// Touch-down: the left panel latches in the first frame on the ground and the right one, later
// in the frame, already closes; both close 5 a frame until below 25 kt, then reopen.
TEST(AircondValves, LandingHoldsBothValvesShutUntilBelow25Knots) {
  // The order of the gauges matters: the left panel must run before the right one for the right
  // valve to see the new latch in the same frame.
  Cockpit c{"airc_valve_left_vx", "airc_valve_right_vx"};
  c.set("bus_pp11_powered", 1);
  c.set("startup_sequence_step", 11);
  c.set("left_aircond_valve_pos", 255);
  c.set("right_aircond_valve_pos", 255);
  c.token(airspeed, 140);
  // A frame in flight is needed first, because it is what sets the latch to 1. Without it the
  // latch would be 0 at touch-down, and the ground rows above show that a 0 latch holds nothing
  // shut.
  c.frames(1);
  EXPECT_EQ(c.get("aircond_landing_latch"), 1);
  c.token(on_ground, 1);
  c.frames(1);
  EXPECT_EQ(c.get("aircond_landing_latch"), 2);
  // The frame that turns the latch from 1 to 2 does not move the left valve, so it stays one step
  // of 5 behind the right one for the whole closing.
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 255);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 250);
  // Fifty frames at 5 take 250 off each valve: 255 becomes 5 on the left and 250 becomes 0 on the
  // right.
  c.frames(50);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 5);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 0);
  // The left valve needs one more frame to reach 0. The other nine show that it rests there and
  // that the latch holds for as long as the airspeed stays at 140 kt.
  c.frames(10);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 0);
  EXPECT_EQ(c.get("aircond_landing_latch"), 2);
  // Below 25 kt the left panel clears the latch and opens its valve in the same frame, and the
  // right panel, running after it, finds the latch at 0 and opens too. Both go from 0 to 5 and
  // from now on move together.
  c.token(airspeed, 24);
  c.frames(1);
  EXPECT_EQ(c.get("aircond_landing_latch"), 0);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 5);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 5);
  // The remaining 250 steps of travel take exactly fifty frames at 5.
  c.frames(50);
  EXPECT_EQ(c.get("left_aircond_valve_pos"), 255);
  EXPECT_EQ(c.get("right_aircond_valve_pos"), 255);
}

// Amber stands for fully shut and green for fully open, and both need the exact end value: at 1
// and at 254 neither is lit.
TEST(AircondValves, ClosedAndOpenLightsOnPp11) {
  struct Case {
    int valve;
    bool pp11;
    bool amber, green;
  };
  const Case cases[] = {{0, true, true, false},   {1, true, false, false},  {254, true, false, false},
                        {255, true, false, true}, {0, false, false, false}, {255, false, false, false}};
  for (const ValveSide* side : {&left, &right}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << side->gauge << " at " << k.valve << (k.pp11 ? "" : " without PP.11"));
      Cockpit c{side->gauge};  // in flight, start-up not over: the valve stays
      c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
      c.set(side->valve, k.valve);
      c.frames(1);
      // The lights are judged by the position after the frame, so the row means nothing if the
      // valve has moved. The assertion ends the test there instead of reporting misleading light
      // failures.
      ASSERT_EQ(c.get(side->valve), k.valve);
      EXPECT_EQ(c.shown(side->gauge, 3), k.amber);
      EXPECT_EQ(c.shown(side->gauge, 4), k.green);
    }
  }
}

// The valve switch starts on. Picture 1 belongs to off and picture 2 to on, and the upper click
// position (y 90) turns the switch off while the lower one (y 120) turns it on.
TEST(AircondValves, SwitchPicturesAndClicks) {
  for (const ValveSide* side : {&left, &right}) {
    SCOPED_TRACE(side->gauge);
    // The start panel is placed because it loads the sounds when it is installed. Without it the
    // click sound would have no buffer and the play counts would stay at 0.
    Cockpit c{"toggle_pan_start", side->gauge};
    const int x = side == &left ? 100 : 20;
    c.frames(1);
    EXPECT_FALSE(c.shown(side->gauge, 1));
    EXPECT_TRUE(c.shown(side->gauge, 2));
    c.click(side->gauge, x, 90);
    EXPECT_EQ(c.get(side->valve_switch), 0);
    c.click(side->gauge, x, 90);
    EXPECT_EQ(c.plays("CLICK"), 1u) << "already off: no click";
    // A click changes the switch at once, but the pictures follow in the panel's update, so a
    // frame has to pass before they are checked.
    c.frames(1);
    EXPECT_TRUE(c.shown(side->gauge, 1));
    EXPECT_FALSE(c.shown(side->gauge, 2));
    c.click(side->gauge, x, 120);
    c.click(side->gauge, x, 120);
    EXPECT_EQ(c.get(side->valve_switch), 1);
    // Play counts add up over the whole life of the cockpit: one from switching off and one from
    // switching on, with the repeated click in either position adding none.
    EXPECT_EQ(c.plays("CLICK"), 2u);
  }
}

// The test buttons light the side's red light, which asks for the overheat gong once; the right
// panel withdraws the request and frees the gong once no overheat light is lit.
struct OverheatCockpit : Cockpit {
  // Both panels are needed even for a test of one side, because the right panel is the one that
  // withdraws the request and frees the gong.
  OverheatCockpit() : Cockpit{"airc_valve_left_vx", "airc_valve_right_vx"} { set("bus_pp11_powered", 1); }
  void test_left() { click("airc_valve_left_vx", 90, 30); }
  void test_right() { click("airc_valve_right_vx", 45, 30); }
  void left_switch_off() { click("airc_valve_left_vx", 100, 90); }
  void right_switch_off() { click("airc_valve_right_vx", 20, 90); }
};

// The request field goes from 0 (none) to 1 (asked) and then 2 (answered). The test follows one
// overheat through all three and back to 0.
TEST(AircondOverheat, TestButtonLightsTheRedLightAndAsksForTheGongOnce) {
  OverheatCockpit c;
  c.frames(1);
  EXPECT_FALSE(c.shown("airc_valve_left_vx", 5));
  EXPECT_EQ(c.get("warn_state_aircond"), 0);
  c.test_left();
  // The click itself sets the overheat flag to 2. The light, the common lit flag and the request
  // come from the next frame.
  EXPECT_EQ(c.get("aircond_overheat_left"), 2);
  c.frames(1);
  EXPECT_TRUE(c.shown("airc_valve_left_vx", 5));
  EXPECT_FALSE(c.shown("airc_valve_right_vx", 5));
  EXPECT_EQ(c.get("aircond_warning_lit"), 1);
  EXPECT_EQ(c.get("warn_state_aircond"), 1);
  // The warning panel rings and takes the gong: the request stays answered.
  c.set("warn_state_aircond", 2);
  // No warning panel is placed, so the test plays its part: it marks the request answered and
  // gives the gong to owner 15. Three further frames with the light still on must not put the
  // request back to 1, or the gong would ring again and again.
  c.set("gong_owner", 15);
  c.frames(3);
  EXPECT_EQ(c.get("warn_state_aircond"), 2);
  EXPECT_EQ(c.get("gong_owner"), 15);
  // The left switch off cancels the overheat; the gong is freed.
  c.left_switch_off();
  // The switch clears the overheat flag in the click, before any frame runs. The frame that
  // follows puts out the light, withdraws the request and returns the gong from owner 15 to 0.
  EXPECT_EQ(c.get("aircond_overheat_left"), 0);
  c.frames(1);
  EXPECT_FALSE(c.shown("airc_valve_left_vx", 5));
  EXPECT_EQ(c.get("aircond_warning_lit"), 0);
  EXPECT_EQ(c.get("warn_state_aircond"), 0);
  EXPECT_EQ(c.get("gong_owner"), 0);
}

// The opposite of the test above: the request is withdrawn by the other side's switch while the
// light that raised it is still on, and the gong belongs to someone else.
TEST(AircondOverheat, RightSwitchOffHoldsNoRequestWhileTheLeftLightStaysLit) {
  OverheatCockpit c;
  c.test_left();
  c.frames(1);
  ASSERT_EQ(c.get("warn_state_aircond"), 1);
  c.set("gong_owner", 13);  // another warning holds the gong
  c.right_switch_off();
  // Two frames instead of one show that the left panel, whose light was already lit, does not ask
  // again after the request has gone.
  c.frames(2);
  EXPECT_TRUE(c.shown("airc_valve_left_vx", 5));
  EXPECT_EQ(c.get("aircond_overheat_left"), 2);
  EXPECT_EQ(c.get("aircond_warning_lit"), 0);
  EXPECT_EQ(c.get("warn_state_aircond"), 0);
  // Owner 13 stays where owner 15 was cleared in the test above, so the gong is freed by comparing
  // its owner and not by simply writing 0.
  EXPECT_EQ(c.get("gong_owner"), 13) << "another warning's gong is left alone";
}

// The button press is kept without power: nothing lights for two frames, then the light and the
// request appear one frame after PP.11 comes back, without a second click.
TEST(AircondOverheat, RightTestAndNoRequestWithoutPp11) {
  OverheatCockpit c;
  c.set("bus_pp11_powered", 0);
  c.test_right();
  c.frames(2);
  EXPECT_FALSE(c.shown("airc_valve_right_vx", 5));
  EXPECT_EQ(c.get("aircond_warning_lit"), 0);
  EXPECT_EQ(c.get("warn_state_aircond"), 0);
  c.set("bus_pp11_powered", 1);
  c.frames(1);
  EXPECT_TRUE(c.shown("airc_valve_right_vx", 5));
  EXPECT_EQ(c.get("warn_state_aircond"), 1);
}

// ---------------------------------------------------------------------------------------------
// Main air valves and bleed

TEST(MainAirValves, BleedFromThirtyPercentTurbineSpeed) {
  // Thirty percent counts as enough and 29.99 does not. The first two rows cross the engines over,
  // so a panel that read one turbine for both flags would fail.
  struct Case {
    double speed_1, speed_2;
    int bleed_1, bleed_2;
  };
  for (const Case k : {Case{29.99, 30.0, 0, 1}, Case{30.0, 29.99, 1, 0}, Case{0, 0, 0, 0}, Case{95, 95, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << k.speed_1 << " % / " << k.speed_2 << " %");
    Cockpit c{"air_mainvalves_vx"};  // needs no power
    c.token(turbine_1, k.speed_1);
    c.token(turbine_2, k.speed_2);
    c.frames(1);
    EXPECT_EQ(c.get("engine_1_bleed_available"), k.bleed_1);
    EXPECT_EQ(c.get("engine_2_bleed_available"), k.bleed_2);
  }
}

// Both valves start at 0 with their switches open. At 1 a frame they are at 99 after 99 frames and
// reach 100 with the next.
TEST(MainAirValves, FullTravelTakesOneHundredFramesOpenFiftyShut) {
  Cockpit c{"air_mainvalves_vx"};
  c.set("bus_pp11_powered", 1);
  c.frames(99);
  EXPECT_EQ(c.get("left_main_air_valve_pos"), 99);
  c.frames(1);
  EXPECT_EQ(c.get("left_main_air_valve_pos"), 100);
  EXPECT_EQ(c.get("right_main_air_valve_pos"), 100);
  // Only the right switch is shut. At 2 a frame its valve covers 100 in fifty frames, and the left
  // valve must rest at its stop of 100 meanwhile.
  c.set("main_air_valve_switch_right", 0);
  c.frames(50);
  EXPECT_EQ(c.get("right_main_air_valve_pos"), 0);
  EXPECT_EQ(c.get("left_main_air_valve_pos"), 100);
}

// On PP.11 a valve opens 1 a frame and shuts 2; its flag shows where it stands after this
// frame's travel: black shut, white open, striped between or without PP.11.
TEST(MainAirValves, OneFrameOfTravelAndThePositionFlags) {
  // Both valves get the same start and switch, so one row checks the two sides together and the
  // expected flags apply to each.
  struct Case {
    bool pp11;
    int valve_switch, from, after;
    bool black, white;
  };
  // Rows near the ends show that the flag uses the new position: 99 turns white in the frame that
  // reaches 100, and 2 turns black in the frame that reaches 0. From 1, a step of 2 stops at 0
  // instead of passing it. Without PP.11 neither flag shows, even at 0 or 100.
  const Case cases[] = {
      {true, 1, 0, 1, false, false},      {true, 1, 50, 51, false, false},  {true, 1, 98, 99, false, false},
      {true, 1, 99, 100, false, true},    {true, 1, 100, 100, false, true}, {true, 0, 100, 98, false, false},
      {true, 0, 3, 1, false, false},      {true, 0, 2, 0, true, false},     {true, 0, 1, 0, true, false},
      {true, 0, 0, 0, true, false},       {false, 1, 50, 50, false, false}, {false, 0, 50, 50, false, false},
      {false, 1, 100, 100, false, false}, {false, 0, 0, 0, false, false},
  };
  constexpr const char* g = "air_mainvalves_vx";
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << k.valve_switch << " from " << k.from
                                    << (k.pp11 ? "" : " without PP.11"));
    Cockpit c{g};
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.set("main_air_valve_switch_left", k.valve_switch);
    c.set("main_air_valve_switch_right", k.valve_switch);
    c.set("left_main_air_valve_pos", k.from);
    c.set("right_main_air_valve_pos", k.from);
    c.frames(1);
    EXPECT_EQ(c.get("left_main_air_valve_pos"), k.after);
    EXPECT_EQ(c.get("right_main_air_valve_pos"), k.after);
    // Pictures 9 and 10 are the left valve's black and white flags, 11 and 12 the right valve's.
    // Striped has no picture number in this check: it is what remains when both are hidden.
    EXPECT_EQ(c.shown(g, 9), k.black);
    EXPECT_EQ(c.shown(g, 10), k.white);
    EXPECT_EQ(c.shown(g, 11), k.black);
    EXPECT_EQ(c.shown(g, 12), k.white);
    EXPECT_FALSE(c.shown(g, 13)) << "the red light is never lit";
  }
}

// A closed guard: the shut half only lifts it; the open half on an open switch closes the
// guard over it.
TEST(MainAirValves, GuardedSwitches) {
  // The last four members are picture numbers in the gauge. The right side's run on from the
  // left's, 5 to 8 after 1 to 4.
  struct Side {
    const char* name;
    int x;
    const char* valve_switch;
    const char* guard;
    int guard_lifted, switch_shut, switch_open, guard_closed;
  };
  const Side sides[] = {
      {"left", 30, "main_air_valve_switch_left", "main_air_valve_guard_left", 1, 2, 3, 4},
      {"right", 110, "main_air_valve_switch_right", "main_air_valve_guard_right", 5, 6, 7, 8},
  };
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    Cockpit c{"toggle_pan_start", "air_mainvalves_vx"};
    const char* g = "air_mainvalves_vx";
    // The first click meets a closed guard, so it is spent on lifting it: the switch stays open at
    // 1 and no click is heard.
    c.click(g, s.x, 120);
    EXPECT_EQ(c.get(s.guard), 1);
    EXPECT_EQ(c.get(s.valve_switch), 1);
    EXPECT_EQ(c.plays("CLICK"), 0u);
    c.frames(1);
    EXPECT_TRUE(c.shown(g, s.guard_lifted));
    EXPECT_FALSE(c.shown(g, s.guard_closed));
    // The same spot now reaches the switch, since the guard is up. It moves to 0 with a click, and
    // the third press finds it shut already and stays silent.
    c.click(g, s.x, 120);
    EXPECT_EQ(c.get(s.valve_switch), 0);
    EXPECT_EQ(c.plays("CLICK"), 1u);
    c.click(g, s.x, 120);
    EXPECT_EQ(c.plays("CLICK"), 1u);
    c.frames(1);
    EXPECT_TRUE(c.shown(g, s.switch_shut));
    EXPECT_FALSE(c.shown(g, s.switch_open));
    // The open half does two jobs in turn: the first press moves the switch to 1, and the second,
    // finding it open, closes the guard with the metal sound instead of a click.
    c.click(g, s.x, 150);
    EXPECT_EQ(c.get(s.valve_switch), 1);
    EXPECT_EQ(c.get(s.guard), 1) << "opening leaves the guard lifted";
    EXPECT_EQ(c.plays("CLICK"), 2u);
    c.click(g, s.x, 150);
    EXPECT_EQ(c.get(s.guard), 0);
    EXPECT_EQ(c.plays("CACHEMETAL"), 1u);
    // With the switch open and the guard closed there is nothing left to do, so both play counts
    // must stay as they are.
    c.click(g, s.x, 150);
    EXPECT_EQ(c.plays("CACHEMETAL"), 1u) << "the guard is closed already";
    EXPECT_EQ(c.plays("CLICK"), 2u);
    c.frames(1);
    EXPECT_TRUE(c.shown(g, s.switch_open));
    EXPECT_FALSE(c.shown(g, s.switch_shut));
    EXPECT_TRUE(c.shown(g, s.guard_closed));
    EXPECT_FALSE(c.shown(g, s.guard_lifted));
  }
}

// ---------------------------------------------------------------------------------------------
// Ventilation

TEST(Ventilation, IndividualLightsShowWhileTheirSidesValveIsNotFullyOpen) {
  // A light needs three things at once: the switch on, PP.31 live and its own side's valve below
  // 255. The rows take these away one at a time, and 254 against 255 marks the edge.
  struct Case {
    int vent_switch;
    bool pp31;
    int left_valve, right_valve;
    bool left_light, right_light;
  };
  const Case cases[] = {
      {1, true, 0, 0, true, true},       {1, true, 255, 0, false, true}, {1, true, 254, 255, true, false},
      {1, true, 255, 255, false, false}, {1, false, 0, 0, false, false}, {0, true, 0, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << k.vent_switch << (k.pp31 ? "" : " without PP.31") << ", valves "
                                    << k.left_valve << " / " << k.right_valve);
    Cockpit c{"vent_indiv_vx"};
    c.set("individual_vent_switch", k.vent_switch);
    c.set("bus_pp31_powered", k.pp31 ? 1 : 0);
    c.set("left_aircond_valve_pos", k.left_valve);
    c.set("right_aircond_valve_pos", k.right_valve);
    c.frames(1);
    // The switch pictures follow the switch with or without PP.31, while pictures 3 and 4, the
    // lights, go out with the bus.
    EXPECT_EQ(c.shown("vent_indiv_vx", 1), k.vent_switch == 0);
    EXPECT_EQ(c.shown("vent_indiv_vx", 2), k.vent_switch == 1);
    EXPECT_EQ(c.shown("vent_indiv_vx", 3), k.left_light);
    EXPECT_EQ(c.shown("vent_indiv_vx", 4), k.right_light);
  }
}

TEST(Ventilation, SwitchesClickOnlyWhenTheyMove) {
  struct Case {
    const char* gauge;
    const char* field;
    int x, off_y, on_y;
  };
  // The two panels behave alike and differ only in where their halves lie, so the click positions
  // are part of the row.
  for (const Case& k : {Case{"vent_indiv_vx", "individual_vent_switch", 100, 30, 60},
                        Case{"vent_fog_vx", "demist_vent_switch", 50, 20, 50}}) {
    SCOPED_TRACE(k.gauge);
    Cockpit c{"toggle_pan_start", k.gauge};
    // Both switches start off, so this first press asks for the position already held and must be
    // silent.
    c.click(k.gauge, k.x, k.off_y);
    EXPECT_EQ(c.plays("CLICK"), 0u);
    c.click(k.gauge, k.x, k.on_y);
    c.click(k.gauge, k.x, k.on_y);
    EXPECT_EQ(c.get(k.field), 1);
    EXPECT_EQ(c.plays("CLICK"), 1u);
    c.frames(1);
    EXPECT_FALSE(c.shown(k.gauge, 1));
    EXPECT_TRUE(c.shown(k.gauge, 2));
    c.click(k.gauge, k.x, k.off_y);
    EXPECT_EQ(c.get(k.field), 0);
    EXPECT_EQ(c.plays("CLICK"), 2u);
    c.frames(1);
    EXPECT_TRUE(c.shown(k.gauge, 1));
    EXPECT_FALSE(c.shown(k.gauge, 2));
  }
}

// ---------------------------------------------------------------------------------------------
// Temperature regulation (aircondtemp_ctrl_vx)

constexpr const char* ctrl = "aircondtemp_ctrl_vx";

// What differs between the two zones: field names, the codes of a cold and a hot command, click
// positions and picture numbers. The codes must be distinct across both zones, 2 and 3 against 4
// and 5, because one shared field, last_manual_press, records presses on either switch.
struct Zone {
  const char* name;
  const char* selector;
  const char* mode;
  const char* command;
  const char* zone;
  const char* duct;
  int cold, hot;
  PIXPOINT selector_down, selector_up, automatic, off, cold_press, hot_press;
  int automatic_image, off_image, cold_image, hot_image;
};

// The values follow the order of the members in the struct, so inserting or moving a member there
// shifts the numbers here without a compile error where the types agree.
const Zone cockpit{"cockpit",
                   "cockpit_temp_selector",
                   "cockpit_temp_mode_switch",
                   "cockpit_manual_command",
                   "cockpit_zone_temp_c",
                   "cockpit_duct_temp_c",
                   2,
                   3,
                   {30, 50},
                   {80, 50},
                   {60, 160},
                   {60, 140},
                   {40, 120},
                   {80, 120},
                   1,
                   2,
                   3,
                   4};
const Zone cabin{"cabin",
                 "cabin_temp_selector",
                 "cabin_temp_mode_switch",
                 "cabin_manual_command",
                 "cabin_zone_temp_c",
                 "cabin_duct_temp_c",
                 4,
                 5,
                 {140, 50},
                 {190, 50},
                 {170, 160},
                 {170, 140},
                 {150, 120},
                 {190, 120},
                 5,
                 6,
                 7,
                 8};

// Conditioned air: the cabin air supply, PP.11 and the main converter AC.
struct RegulatedCockpit : Cockpit {
  // The start panel is there for the click sounds, and the air supply for the regulation, which
  // stops without it.
  RegulatedCockpit() : Cockpit{"toggle_pan_start", ctrl} {
    air_supply();
    set("bus_pp11_powered", 1);
    set("ac_main_powered", 1);
  }
};

// The zone starts at 15 and the selector at 30, which asks for 22. The duct aims at target minus
// zone plus 35, using the zone as already stepped in this frame: 22 - 15.001 + 35 is 41.999, and
// the duct moves 0.5 toward it, from 15 to 15.5.
TEST(TemperatureRegulation, AutomaticZoneCreepsToItsTargetAndTheDuctRunsHotterTheColderTheZone) {
  for (const Zone* z : {&cockpit, &cabin}) {
    SCOPED_TRACE(z->name);
    RegulatedCockpit c;
    c.frames(1);
    EXPECT_EQ(c.get_float(z->zone), 15.001f);
    EXPECT_EQ(c.get_float(z->duct), 15.5f) << "toward 22 - 15.001 + 35";
    // Selector at 80: 32 degrees.
    c.set(z->selector, 80);
    c.set(z->zone, 31.0);
    c.set(z->duct, 35.0);
    // The zone steps first, to 31.001, and the duct then aims at 35.999. If the duct used the old
    // zone of 31.0 it would aim at 36.0 and miss the tolerance.
    c.frames(1);
    EXPECT_EQ(c.get_float(z->zone), 31.001f);
    EXPECT_NEAR(c.get(z->duct), 35.999, 1e-4) << "within 1 of 32 - 31.001 + 35: there at once";
    // After 100 frames in all the zone has gained 0.1, so the duct's aim has fallen to 32 - 31.1 +
    // 35, or 35.9.
    c.frames(99);
    EXPECT_NEAR(c.get(z->zone), 31.1, 1e-3);
    EXPECT_NEAR(c.get(z->duct), 35.9, 1e-3) << "once near, the duct follows its target";
    c.frames(900);
    // Exact equality holds because the last stretch is an assignment: once within 0.1 the zone
    // takes the target itself, so the rounding of hundreds of 0.001 steps does not remain.
    EXPECT_EQ(c.get_float(z->zone), 32.0f);
    EXPECT_EQ(c.get_float(z->duct), 35.0f);
    EXPECT_EQ(c.get_float(std::string(z->name) + "_zone_target_c"), 32.0f);
  }
}

TEST(TemperatureRegulation, ApproachSnapsWithinItsBand) {
  // Start and expected values after one frame. Zone and duct are tested together because the
  // duct's aim depends on the zone's new value.
  struct Case {
    float zone, duct;
    float zone_after, duct_after;
  };
  // Target 22 (selector 30): the duct aims at 35 - (zone - 22).
  const Case cases[] = {
      {21.95f, 35.0f, 22.0f, 35.0f},     // the zone within 0.1 takes the target; the duct is there
      {21.85f, 30.0f, 21.851f, 30.5f},   // outside it the zone steps 0.001; the duct 0.5
      {22.2f, 34.5f, 22.199f, 34.801f},  // from above; the duct within 1 takes its target
      {22.0f, 40.0f, 22.0f, 39.5f},      // the duct from above
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << k.zone << ", duct " << k.duct);
    RegulatedCockpit c;
    // In the third row the zone goes from 22.2 to 22.199, so the duct aims at 35 - 0.199, which is
    // 34.801. That is 0.301 away from 34.5, inside the band of 1, and is taken at once.
    c.set(cockpit.zone, k.zone);
    c.set(cockpit.duct, k.duct);
    c.frames(1);
    EXPECT_NEAR(c.get(cockpit.zone), k.zone_after, 1e-5);
    EXPECT_NEAR(c.get(cockpit.duct), k.duct_after, 1e-5);
  }
}

TEST(TemperatureRegulation, ManualCommandDriftsTheZoneAndSetsTheDuct) {
  struct Case {
    const char* what;
    int mode;
    bool hot;
    float duct, duct_after;
    float step;
  };
  // A cold command sends the duct toward 15 and a hot one toward 55, whatever the zone
  // temperature. It moves 0.5 a frame and takes the end value within 1, as 15.9 to 15.0 and 54.1
  // to 55.0 show. The last row starts below 15, so the duct warms although the command is cold and
  // the zone still cools.
  const Case cases[] = {
      {"held cold", 11, false, 30.0f, 29.5f, -0.0025f},      {"off after cold", 0, false, 15.9f, 15.0f, -0.0025f},
      {"held hot", 11, true, 30.0f, 30.5f, 0.0025f},         {"off after hot", 0, true, 54.1f, 55.0f, 0.0025f},
      {"cold from below", 0, false, 10.0f, 10.5f, -0.0025f},
  };
  for (const Zone* z : {&cockpit, &cabin}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(z->name) + ", " + k.what);
      RegulatedCockpit c;
      // Mode 11 stands for a switch still held against its spring, and 0 for one that has returned
      // to off. The drift is the same in both, because the command outlives the press.
      c.set(z->mode, k.mode);
      c.set(z->command, k.hot ? z->hot : z->cold);
      // The last press is set to match the command, so a frame that takes the command from it
      // while the switch is held arrives at the same code.
      c.set("last_manual_press", k.hot ? z->hot : z->cold);
      c.set(z->duct, k.duct);
      c.frames(1);
      EXPECT_NEAR(c.get(z->zone), 15.0f + k.step, 1e-6);
      EXPECT_NEAR(c.get(z->duct), k.duct_after, 1e-6);
    }
  }
}

TEST(TemperatureRegulation, WithoutConditionedAirTheZonesDriftToTheOutsideAirAndTheDuctsStay) {
  struct Case {
    const char* what;
    bool supply, pp11, ac;
  };
  // Each row removes one of the three conditions and keeps the other two, which shows that any one
  // missing is enough to stop the regulation.
  for (const Case& k : {Case{"no air supply", false, true, true}, Case{"no PP.11", true, false, true},
                        Case{"no main converter AC", true, true, false}}) {
    SCOPED_TRACE(k.what);
    Cockpit c{ctrl};
    if (k.supply) c.air_supply();
    c.set("bus_pp11_powered", k.pp11 ? 1 : 0);
    c.set("ac_main_powered", k.ac ? 1 : 0);
    c.token(outside_air, -30);
    // The two zones cover both parts of the drift: the cockpit is far from -30 and moves 0.001,
    // while the cabin is 0.05 away, inside the 0.1 band, and lands on it exactly.
    c.set(cockpit.zone, 20.0);
    c.set(cabin.zone, -29.95);
    c.set(cockpit.duct, 40.0);
    c.frames(1);
    EXPECT_NEAR(c.get(cockpit.zone), 19.999, 1e-5);
    EXPECT_EQ(c.get_float(cabin.zone), -30.0f);
    // The ducts keep what they had: 40 as set for the cockpit, and 15, the starting value, for the
    // cabin.
    EXPECT_EQ(c.get_float(cockpit.duct), 40.0f);
    EXPECT_EQ(c.get_float(cabin.duct), 15.0f);
  }
}

TEST(TemperatureRegulation, SelectorsStopAtTheirEnds) {
  for (const Zone* z : {&cockpit, &cabin}) {
    SCOPED_TRACE(z->name);
    Cockpit c{ctrl};
    c.click(ctrl, z->selector_up);
    EXPECT_EQ(c.get(z->selector), 31);
    // From 31 there are 49 positions to the end stop, so a hold of 60 runs into it and shows that
    // the selector stops at 80.
    c.hold(ctrl, z->selector_up, 60);
    EXPECT_EQ(c.get(z->selector), 80);
    c.frames(1);
    // Elements 9 and 10 are the selectors' pointers. Reading the value shows that the pointer is
    // fed by the selector and not just that the field has changed.
    EXPECT_EQ(c.element(ctrl, z == &cockpit ? 9 : 10).value[0], 80);
    c.hold(ctrl, z->selector_down, 100);
    EXPECT_EQ(c.get(z->selector), 0);
    c.click(ctrl, z->selector_down);
    EXPECT_EQ(c.get(z->selector), 0);
  }
}

// The mode field carries three things: 100 for automatic, 0 for off, and a countdown from 12 while
// a cold or hot press springs back.
TEST(TemperatureRegulation, ModeSwitchPicturesAndTheSpringBackToOff) {
  for (const Zone* z : {&cockpit, &cabin}) {
    SCOPED_TRACE(z->name);
    RegulatedCockpit c;
    // Checks all four pictures, so a second one left showing fails as surely as a missing one.
    const auto picture = [&](int shown) {
      for (int image : {z->automatic_image, z->off_image, z->cold_image, z->hot_image})
        EXPECT_EQ(c.shown(ctrl, image), image == shown) << "image " << image;
    };
    c.frames(1);
    picture(z->automatic_image);
    c.click(ctrl, z->automatic);
    EXPECT_EQ(c.plays("CLICK"), 0u) << "automatic already";
    c.click(ctrl, z->hot_press);
    EXPECT_EQ(c.plays("CLICK"), 1u);
    // The press sets the countdown at once, but the command is read after a frame because the
    // panel's update takes it over from the press.
    EXPECT_EQ(c.get(z->mode), 12);
    c.frames(1);
    picture(z->hot_image);
    EXPECT_EQ(c.get(z->command), z->hot);
    // Held: the repeats keep it against the spring, without a click.
    c.hold(ctrl, z->hot_press, 30);
    EXPECT_GE(c.get(z->mode), 10);
    EXPECT_EQ(c.plays("CLICK"), 1u);
    picture(z->hot_image);
    // Released: back at off after the spring's frames; the zone drifts hot on.
    c.frames(10);
    // The countdown stands at 12 or less when the button is let go. After ten frames it must still
    // be running and after two more it must have ended, which pins the spring's length from both
    // sides.
    EXPECT_GE(c.get(z->mode), 1);
    c.frames(2);
    EXPECT_EQ(c.get(z->mode), 0);
    picture(z->off_image);
    // The temperature has drifted during the hold by an amount this test does not fix, so the
    // reading before the frame is the base for the 0.0025 step.
    const double zone = c.get(z->zone);
    c.frames(1);
    EXPECT_NEAR(c.get(z->zone), zone + 0.0025, 1e-5);
    // Cold, then automatic again.
    c.click(ctrl, z->cold_press);
    EXPECT_EQ(c.plays("CLICK"), 2u);
    c.frames(1);
    picture(z->cold_image);
    EXPECT_EQ(c.get(z->command), z->cold);
    // The cold press is still springing back here. Automatic must replace the countdown with 100,
    // and a further frame must not count it down.
    c.click(ctrl, z->automatic);
    EXPECT_EQ(c.get(z->mode), 100);
    EXPECT_EQ(c.plays("CLICK"), 3u);
    c.frames(1);
    picture(z->automatic_image);
    c.click(ctrl, z->off);
    c.click(ctrl, z->off);
    EXPECT_EQ(c.get(z->mode), 0);
    // Four clicks in all: hot, cold, automatic and the first off. The repeats during the hold and
    // the second off add none.
    EXPECT_EQ(c.plays("CLICK"), 4u);
  }
}

// The last manual press decides the command of the zone whose switch it was on: a press on the
// cabin's switch while the cockpit's still springs back leaves the cockpit's command alone.
TEST(TemperatureRegulation, APressOnOneZonesSwitchLeavesTheOtherZonesCommand) {
  struct Case {
    const Zone* first;
    bool first_hot;
    const Zone* second;
    bool second_hot;
  };
  // Both zones take the first press in turn, with equal and with differing directions, so a
  // command copied from the other zone's code cannot pass by chance: cabin cold is 4 where cockpit
  // cold is 2.
  const Case cases[] = {{&cockpit, false, &cabin, false},
                        {&cockpit, false, &cabin, true},
                        {&cabin, false, &cockpit, false},
                        {&cabin, true, &cockpit, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.first->name) + (k.first_hot ? " hot" : " cold") + ", then " + k.second->name +
                 (k.second_hot ? " hot" : " cold"));
    RegulatedCockpit c;
    c.click(ctrl, k.first_hot ? k.first->hot_press : k.first->cold_press);
    // One frame lets the first command be taken but leaves most of the countdown from 12. The
    // second press therefore overwrites the shared last press while the first switch is still held
    // by its spring, which is the overlap to be tested.
    c.frames(1);
    c.click(ctrl, k.second_hot ? k.second->hot_press : k.second->cold_press);
    c.frames(1);
    // The first zone must ignore a code that belongs to the other. With cockpit cold and then
    // cabin hot, the last press is 5 while the cockpit's command stays 2.
    EXPECT_EQ(c.get(k.first->command), k.first_hot ? k.first->hot : k.first->cold);
    EXPECT_TRUE(c.shown(ctrl, k.first_hot ? k.first->hot_image : k.first->cold_image));
    EXPECT_FALSE(c.shown(ctrl, k.first_hot ? k.first->cold_image : k.first->hot_image));
    EXPECT_EQ(c.get(k.second->command), k.second_hot ? k.second->hot : k.second->cold);
    EXPECT_TRUE(c.shown(ctrl, k.second_hot ? k.second->hot_image : k.second->cold_image));
  }
}

// ---------------------------------------------------------------------------------------------
// Thermometers

struct Thermometer {
  // The two stops also tell the kinds apart: a low stop of -70 marks a duct thermometer, and the
  // tests choose the expected column by it.
  const char* gauge;
  const char* temperature;
  int low, high;
};

// A thermometer added here is covered by the test of stops and power, as long as its range is one
// of these two. Another range would need its own column of expected values.
const Thermometer thermometers[] = {
    {"airductemp_cockpit_vx", "cockpit_duct_temp_c", -70, 150},
    {"airductemp_cabin_vx", "cabin_duct_temp_c", -70, 150},
    {"aircondtemp_cockpit_vx", "cockpit_zone_temp_c", -20, 70},
    {"aircondtemp_cabin_vx", "cabin_zone_temp_c", -20, 70},
};

TEST(Thermometers, WholeDegreesTowardZeroWithinTheStopsOnTheSafetyBus) {
  struct Case {
    double temperature;
    bool powered;
    int duct, zone;
  };
  // The fraction is dropped, not rounded down: -5.7 reads -5, where rounding down would give -6.
  // Values such as 1e9 and -300 rest on the stops. Without power, 35.0 reads -70 or -20, so an
  // unpowered needle lies on the low stop and does not hold its last reading.
  const Case cases[] = {
      {22.9, true, 22, 22},   {-5.7, true, -5, -5},    {0.4, true, 0, 0},       {149.9, true, 149, 70},
      {150.5, true, 150, 70}, {1e9, true, 150, 70},    {-69.9, true, -69, -20}, {-300, true, -70, -20},
      {70.8, true, 70, 70},   {-20.5, true, -20, -20}, {35.0, false, -70, -20},
  };
  for (const Thermometer& t : thermometers) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << t.gauge << " at " << k.temperature << (k.powered ? "" : " unpowered"));
      Cockpit c{t.gauge};
      c.set("bus_bat_secu_powered", k.powered ? 1 : 0);
      c.set(t.temperature, k.temperature);
      c.frames(1);
      const int expected = t.low == -70 ? k.duct : k.zone;
      // The stored value and the needle's element are both checked, since the first could be right
      // while the needle was fed from something else.
      EXPECT_EQ(c.get(std::string(t.gauge) + ".thermometer_value"), expected);
      EXPECT_EQ(c.element(t.gauge, 1).value[0], expected);
    }
  }
}

TEST(Thermometers, EachReadsItsOwnTemperature) {
  // All four are placed together with four different temperatures, so two gauges that shared a
  // field or had theirs exchanged would show at once.
  Cockpit c{"airductemp_cockpit_vx", "airductemp_cabin_vx", "aircondtemp_cockpit_vx", "aircondtemp_cabin_vx"};
  c.set("bus_bat_secu_powered", 1);
  c.set("cockpit_duct_temp_c", 41);
  c.set("cabin_duct_temp_c", 42);
  c.set("cockpit_zone_temp_c", 23);
  c.set("cabin_zone_temp_c", 24);
  c.frames(1);
  EXPECT_EQ(c.get("airductemp_cockpit_vx.thermometer_value"), 41);
  EXPECT_EQ(c.get("airductemp_cabin_vx.thermometer_value"), 42);
  EXPECT_EQ(c.get("aircondtemp_cockpit_vx.thermometer_value"), 23);
  EXPECT_EQ(c.get("aircondtemp_cabin_vx.thermometer_value"), 24);
}

}  // namespace
