// The altimeters and their neighbours through a freshly loaded module: the barometric altimeter
// alti_old_vx (pointer, thousands tape, setting counters and knob), the radio altimeter ralt_vx
// with its second view raltmini_vx, the vertical speed indicator vsi_vx and the turn indicator
// turn_vx. The aircraft model is off: each test holds the host's tokens and the AC flags itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "tests/cockpit.h"

namespace {

// Ids of the host tokens that the tests write before running a frame. The units differ: the
// altitude goes in as feet, the radio height as metres, and the turn and ball as raw deflections.
// altimeter_setting_event further down is not a token but the id of the key event that the setting
// knob sends.
constexpr uint32_t altitude = 0x4a;
constexpr uint32_t setting_mb = 0x4b;
constexpr uint32_t setting_inhg = 0x4c;
constexpr uint32_t radio_height = 0x266;
constexpr uint32_t vertical_speed = 0x41;
constexpr uint32_t ball = 0x45;
constexpr uint32_t turn = 0x46;
constexpr uint32_t ticks = 0x1;
constexpr uint32_t altimeter_setting_event = 0x101f8;
// The expected values depend on this exact factor. The radio altimeter cases convert with it both
// ways, and the vertical speed case of 196.86 is 60 times it.
constexpr double feet_per_metre = 3.281;

// Takes the shared fixture's name so that the tests can write plain Cockpit. The inherited
// constructors accept the gauge names to place.
struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;

  // Keeps the order of sending and leaves out events with other ids, so a test that must rule out
  // stray events also has to check the size of the whole list.
  std::vector<int32_t> event_values(uint32_t id) const {
    std::vector<int32_t> out;
    for (const host::KeyEvent& e : host().key_events()) {
      if (e.id == id) out.push_back(e.value);
    }
    return out;
  }
  // The token holds metres, while the radio altimeter's cases are written in feet.
  void radio_height_ft(double feet) { token(radio_height, feet / feet_per_metre); }
};

// ---------------------------------------------------------------------------------------------
// Barometric altimeter

TEST(BarometricAltimeter, PointerAndThousandsTapeFromTheAltitude) {
  // `hundreds` is the remainder of the altitude by 1000 feet, sign kept, divided by 10: 12345
  // leaves 345 and gives 34.5, -1001 leaves -1 and gives -0.1. `tape` is 50 less the thousands of
  // feet, held between 0 and 51: 12345 gives 50 - 12.345 = 37.655, while -5000 stops at 51 and
  // 61234 at 0.
  struct Case {
    double feet;
    double hundreds, tape;
  };
  const Case cases[] = {
      {12345, 34.5, 37.655}, {-250, -25, 50.25}, {0, 0, 50},        {999, 99.9, 49.001},
      {1000, 0, 49},         {-1000, 0, 51},     {-1001, -0.1, 51}, {-5000, 0, 51},
      {49999, 99.9, 0.001},  {50000, 0, 0},      {61234, 23.4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.feet << " ft");
    // A fresh module for each case, so no pointer or tape position carries over from the case
    // before.
    Cockpit k{"alti_old_vx"};
    k.set("ac_phase_c_powered", 1);
    k.token(altitude, c.feet);
    k.frames();
    EXPECT_NEAR(k.get("alti_hundreds_value"), c.hundreds, 1e-9);
    EXPECT_NEAR(k.value("alti_old_vx", 10), c.hundreds, 1e-9) << "the pointer";
    EXPECT_NEAR(k.get("alti_thousands_tape"), c.tape, 1e-9);
    // The last argument picks the element's axis: the tape moves along axis 1, and axis 0 has to
    // stay at 1 for every altitude.
    EXPECT_NEAR(k.value("alti_old_vx", 1, 1), c.tape, 1e-9) << "the tape";
    EXPECT_EQ(k.value("alti_old_vx", 1, 0), 1) << "the tape's fixed axis";
  }
}

// The pointer shows a negative value where 100 less its magnitude shows, and goes on turning
// from 900 feet to the thousand instead of waiting at 90.
TEST(BarometricAltimeter, PointerTurnsOncePerThousandFeet) {
  Cockpit k{"alti_old_vx"};
  k.set("ac_phase_c_powered", 1);
  const auto pointer_at = [&](double feet) {
    k.token(altitude, feet);
    k.frames();
    // Adding two turns before the remainder brings a negative needle angle into 0 to 360, so that
    // angles reached from either side of zero can be compared.
    return std::fmod(k.element("alti_old_vx", 10).needle_angle + 720.0, 360.0);
  };
  const double at_250 = pointer_at(250);
  const double at_750 = pointer_at(750);
  // -250 feet gives the value -25, which has to stand where 100 - 25 = 75 stands, the place of 750
  // feet.
  EXPECT_NEAR(pointer_at(-250), at_750, 1e-9);
  EXPECT_NEAR(pointer_at(-750), at_250, 1e-9);
  const double at_900 = pointer_at(900);
  const double at_950 = pointer_at(950);
  // The value runs from 90 to 100 over these last hundred feet, so 950 feet lies at 95, halfway
  // through the angle left to the full turn. A needle table that ended at 90 would fail here.
  EXPECT_NEAR(at_950 - at_900, (360.0 - at_900) / 2, 1e-9) << "half way from 90 to the top";
  EXPECT_NEAR(pointer_at(-950), pointer_at(50), 1e-9);
}

TEST(BarometricAltimeter, WithoutPhaseCPointerAndTapeStop) {
  Cockpit k{"alti_old_vx"};
  k.set("ac_phase_c_powered", 1);
  k.token(altitude, 12345);
  k.frames();
  // Power goes before the new altitude arrives. Had the gauge still followed, 20000 feet would
  // give 0 on the pointer and 30 on the tape instead of the old 34.5 and 37.655.
  k.set("ac_phase_c_powered", 0);
  k.token(altitude, 20000);
  k.token(setting_mb, 1020);
  k.frames(3);
  EXPECT_NEAR(k.get("alti_hundreds_value"), 34.5, 1e-9);
  EXPECT_NEAR(k.get("alti_thousands_tape"), 37.655, 1e-9);
  // Depth 9 is the thousands drum and depth 7 the tens drum of the millibar counter: 1020 shows 1
  // and 2.
  EXPECT_EQ(k.value("alti_old_vx", 9, 1), 1) << "the counters follow the host whatever the power";
  EXPECT_EQ(k.value("alti_old_vx", 7, 1), 2);
}

TEST(BarometricAltimeter, SettingCountersRollAtTheirCarries) {
  // A drum above 9 turns the next one by the part beyond 9. For 1019.5 the units stand at 9.5, so
  // the tens show 1 + 0.5 = 1.5; that is not above 9, and the hundreds stay at 0. For 999.5 the
  // half passes through every drum, up to 0.5 on the thousands.
  struct Case {
    double x;  // millibars, or hundredths of an inch
    double units, tens, hundreds, thousands;
  };
  const Case cases[] = {
      {1013, 3, 1, 0, 1},          {1009.95, 9.95, 0.95, 0, 1},  // the tens drum's 0.95 is not above 9
      {999.5, 9.5, 9.5, 9.5, 0.5},                               // the carry rolls every drum standing at 9
      {999, 9, 9, 9, 0},           {1019.5, 9.5, 1.5, 0, 1},     {1099.25, 9.25, 9.25, 0.25, 1},
      {1090.5, 0.5, 9, 0, 1},  // a tens drum at 9 carries nothing
      {2992, 2, 9, 9, 2},          {2999.5, 9.5, 9.5, 9.5, 2.5}, {9999.9, 9.9, 9.9, 9.9, 9.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x);
    Cockpit k{"alti_old_vx"};
    k.token(setting_mb, c.x);
    // The inch counter shows hundredths of an inch, so a hundredth of the same number must put
    // both counters in the same position. Some cases are no real pressure in one of the units;
    // they are there for the drums.
    k.token(setting_inhg, c.x / 100.0);
    k.frames();
    // Depths 2 to 5: the inch counter, units first; 6 to 9 the millibar counter.
    for (int first : {2, 6}) {
      SCOPED_TRACE(first == 2 ? "inches" : "millibars");
      EXPECT_NEAR(k.value("alti_old_vx", first, 1), c.units, 1e-9);
      EXPECT_NEAR(k.value("alti_old_vx", first + 1, 1), c.tens, 1e-9);
      EXPECT_NEAR(k.value("alti_old_vx", first + 2, 1), c.hundreds, 1e-9);
      EXPECT_NEAR(k.value("alti_old_vx", first + 3, 1), c.thousands, 1e-9);
    }
  }
  Cockpit k{"alti_old_vx"};
  k.token(setting_inhg, 29.92);
  k.frames();
  EXPECT_NEAR(k.get("alti_inhg_thousands"), 2, 1e-9) << "29.92 in shows 2992";
  EXPECT_NEAR(k.get("alti_inhg_hundreds"), 9, 1e-9);
  EXPECT_NEAR(k.get("alti_inhg_tens"), 9, 1e-9);
  EXPECT_NEAR(k.get("alti_inhg_units"), 2, 1e-9);
}

// One click point for each of the knob's four actions. The case at {40, 170}, one pixel right of
// and below fine_up, has to send nothing.
constexpr PIXPOINT fine_down{0, 148};
constexpr PIXPOINT fine_up{39, 169};
constexpr PIXPOINT coarse_down{19, 191};
constexpr PIXPOINT coarse_up{20, 170};

TEST(BarometricAltimeter, SettingKnobSendsSixteenthsOfAMillibarWithinItsLimits) {
  // The event carries the setting times 16, moved by 1 for a fine click and by 10 for a coarse
  // one: 1013.25 is 16212, so the four actions send 16211, 16213, 16202 and 16222. Fine clicks
  // stop at 739 and 1053, coarse ones at 749 and 1043; standing exactly on the limit already sends
  // nothing.
  struct Case {
    PIXPOINT at;
    double mb;
    int phase_c;
    std::vector<int32_t> sent;
  };
  const Case cases[] = {
      {fine_down, 1013.25, 1, {16211}}, {fine_up, 1013.25, 1, {16213}}, {coarse_down, 1013.25, 1, {16202}},
      {coarse_up, 1013.25, 1, {16222}}, {fine_down, 739, 1, {}},        {fine_down, 739.0625, 1, {11824}},
      {fine_up, 1053, 1, {}},           {fine_up, 1052.9, 1, {16847}},  {coarse_down, 749, 1, {}},
      {coarse_down, 749.5, 1, {11982}}, {coarse_up, 1043, 1, {}},       {coarse_up, 1042.5, 1, {16690}},
      {fine_down, 1013.25, 0, {}},      {coarse_up, 1013.25, 0, {}},    {{40, 170}, 1013.25, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << ", " << c.mb << " mb, phase C "
                                    << c.phase_c);
    Cockpit k{"alti_old_vx"};
    k.set("ac_phase_c_powered", c.phase_c);
    k.token(setting_mb, c.mb);
    k.click("alti_old_vx", c.at);
    EXPECT_EQ(k.event_values(altimeter_setting_event), c.sent);
    // Together with the check above, this proves that the click sent no event of another kind.
    EXPECT_EQ(k.host().key_events().size(), c.sent.size());
  }
  // Held, the knob sends once before every frame; the host's new setting comes back through
  // the tokens.
  Cockpit k{"alti_old_vx"};
  k.set("ac_phase_c_powered", 1);
  k.token(setting_mb, 1000);
  // The token stays at 1000 through the hold, so every frame computes the same 16000 + 10. The
  // knob works from the host's setting and keeps no running total of its own.
  k.host().hold(k.index("alti_old_vx"), coarse_up, 4);
  EXPECT_EQ(k.event_values(altimeter_setting_event), (std::vector<int32_t>{16010, 16010, 16010, 16010}));
}

// ---------------------------------------------------------------------------------------------
// Radio altimeter

// The set after its self-test, switched on with main AC, moving its pointer p toward the radio
// height h for one frame.
TEST(RadioAltimeter, PointerFollowsTheRadioHeight) {
  // NaN marks the cases that end exactly on the radio height. It is unequal even to itself, so it
  // has to be tested with std::isnan, not with ==.
  constexpr double to_h = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double above;  // the pointer's distance above the radio height, feet
    double h;
    double step;  // or to_h: the pointer comes to the radio height
  };
  // More than 500 feet above the radio height the pointer falls 50 a frame, and more than 10 above
  // it falls 10. Within 10 either way it lands on the height, and further below it climbs 50. The
  // pairs 501 and 500, 11 and 10, -10 and -11 pin these borders.
  const Case cases[] = {
      {600, 3000, -50}, {501, 3000, -50},  {500, 3000, -10},     {300, 3000, -10},  {11, 3000, -10},
      {10, 3000, to_h}, {-10, 3000, to_h}, {-11, 3000, 50},      {-3000, 3000, 50}, {-9, 4999, to_h},
      {600, 0, -50},    {120, -20, -10},   {-0.5, 4999.5, to_h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.above << " ft above a radio height of " << c.h);
    Cockpit k{"ralt_vx"};
    k.set("ac_main_powered", 1);
    k.set("ralt_switch_on", 1);
    // Timer on with an end tick of 0 means a self-test already over. With the timer off, the frame
    // would begin a new test and the pointer would not follow the height.
    k.set("ralt_test_timer_on", 1);
    k.set("ralt_test_until_tick", 0);
    k.set("ralt_flag_shown", 1);
    // The radio height as the set computes it from the host's metres, and the pointer against it.
    const double metres = c.h / feet_per_metre;
    // Feet to metres and back may differ from c.h in the last bit. Repeating the conversion here
    // allows the exact comparisons below.
    const double h = metres * feet_per_metre;
    const double p = h + c.above;
    k.token(radio_height, metres);
    k.set("ralt_display_ft", p);
    k.frames();
    const double after = std::isnan(c.step) ? h : p + c.step;
    EXPECT_EQ(k.get("ralt_display_ft"), after);
    EXPECT_EQ(k.value("ralt_vx", 2), after);
    EXPECT_EQ(k.get("ralt_flag_shown"), 0);
    EXPECT_FALSE(k.shown("ralt_vx", 1));
    EXPECT_EQ(k.get("ralt_switch_on"), 1);
  }
}

// During the test, switched off or without main AC the pointer winds down to 0; off, the flag
// comes into view and the switch is thrown off.
TEST(RadioAltimeter, PointerWindsDownDuringTheTestAndWhenOff) {
  // Any mode but testing_set counts as off; a radio height above 5000 feet does so even with power
  // and the switch on.
  enum Mode { testing_set, switched_off, no_main_ac, above_5000_ft };
  struct Case {
    Mode mode;
    double p;
    double after;
  };
  // The speeds are those of the descent toward a height, taken against 0: 501 loses 50 and 500
  // loses 10. A last step that would pass 0 stops there, as 5 does.
  const Case cases[] = {
      {testing_set, 600, 550}, {testing_set, 501, 451},     {testing_set, 500, 490}, {testing_set, 5, 0},
      {testing_set, 0, 0},     {switched_off, 3000, 2950},  {switched_off, 10, 0},   {no_main_ac, 700, 650},
      {no_main_ac, 400, 390},  {above_5000_ft, 4000, 3950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pointer " << c.p);
    Cockpit k{"ralt_vx"};
    k.set("ac_main_powered", c.mode == no_main_ac ? 0 : 1);
    k.set("ralt_switch_on", c.mode == switched_off ? 0 : 1);
    k.set("ralt_test_timer_on", 1);
    // An end tick of 100 is still ahead after a single frame, so the self-test is running; 0 is
    // already past.
    k.set("ralt_test_until_tick", c.mode == testing_set ? 100 : 0);
    k.set("ralt_display_ft", c.p);
    k.radio_height_ft(c.mode == above_5000_ft ? 5000.5 : 1000);
    k.frames();
    EXPECT_NEAR(k.get("ralt_display_ft"), c.after, 1e-9);
    const bool off = c.mode != testing_set;
    EXPECT_EQ(k.get("ralt_switch_on"), off ? 0 : 1);
    EXPECT_EQ(k.get("ralt_test_timer_on"), off ? 0 : 1);
    EXPECT_EQ(k.get("ralt_flag_shown"), off ? 1 : 0) << "during the test the flag keeps its state";
  }
}

// The self-test and the switch's story: tests/scenarios/alti_radio_altimeter.scn.

TEST(RadioAltimeter, TestEndTickSaturates) {
  // Converting a double outside the int32_t range is undefined in C++, so the end tick has to be
  // limited first. The third case starts 179.5 ticks below the maximum and must end on it, not
  // wrap to a negative tick.
  struct Case {
    double tick;
    double until;
  };
  const Case cases[] = {
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {2147483467.5, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    Cockpit k{"ralt_vx"};
    k.set("ac_main_powered", 1);
    k.set("ralt_switch_on", 1);
    k.token(ticks, c.tick - 1);  // the frame's clock adds 1
    k.frames();
    EXPECT_EQ(k.get("ralt_test_until_tick"), c.until);
  }
}

TEST(RadioAltimeter, NightImagesOfBothViews) {
  Cockpit k{"ralt_vx", "raltmini_vx"};
  EXPECT_FALSE(k.shown("ralt_vx", 7)) << "at load";
  EXPECT_TRUE(k.shown("raltmini_vx", 7)) << "the copy's night lever shows until the first frame";
  k.frames();
  for (const char* g : {"ralt_vx", "raltmini_vx"}) {
    SCOPED_TRACE(g);
    EXPECT_TRUE(k.shown(g, 3));
    for (int d : {4, 5, 6, 7}) EXPECT_FALSE(k.shown(g, d)) << d;
    EXPECT_TRUE(k.shown(g, 1)) << "the flag by day";
  }
  // The set has no power here, so its flag stays out; depth 1 is the flag's day image and gives
  // way to the night images.
  k.set("panel_night_lighting_on", 1);
  k.frames();
  for (const char* g : {"ralt_vx", "raltmini_vx"}) {
    SCOPED_TRACE(g);
    EXPECT_FALSE(k.shown(g, 3));
    for (int d : {4, 5, 6, 7}) EXPECT_TRUE(k.shown(g, d)) << d;
    EXPECT_FALSE(k.shown(g, 1));
    EXPECT_TRUE(k.shown(g, 2)) << "the day pointer stays under the night face";
  }
}

// ---------------------------------------------------------------------------------------------
// Vertical speed and turn

TEST(VerticalSpeed, FeetPerMinuteLimitedToTheDialAndWrittenBack) {
  // The raw value counts 1/256 metre per second: 256 gives 60 * 3.281 = 196.86 feet per minute.
  // 7802.5 would come to just over 6000 and is the closest case to the limit.
  struct Case {
    double raw;
    double fpm;
  };
  const Case cases[] = {{256, 196.86}, {-256, -196.86}, {0, 0}, {7802.5, 6000}, {7804, 6000}, {-10000, -6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    Cockpit k{"vsi_vx"};
    k.token(vertical_speed, c.raw);
    k.frames();
    EXPECT_NEAR(k.get("vertical_speed_fpm"), c.fpm, 1e-9);
    EXPECT_NEAR(k.value("vsi_vx", 1), c.fpm, 1e-9);
    // The needle at depth 3 is hidden by day but must carry the value all the same.
    EXPECT_NEAR(k.value("vsi_vx", 3), c.fpm, 1e-9) << "the night needle";
  }
  Cockpit k{"vsi_vx"};
  k.frames();
  EXPECT_FALSE(k.shown("vsi_vx", 2));
  EXPECT_FALSE(k.shown("vsi_vx", 3));
  k.set("panel_night_lighting_on", 1);
  k.frames();
  EXPECT_TRUE(k.shown("vsi_vx", 2));
  EXPECT_TRUE(k.shown("vsi_vx", 3));
}

TEST(TurnIndicator, NeedleWithPowerAndItsReturnWithout) {
  // With both phases the needle takes the host's value at once, limited to 1200 either way.
  // Lacking either phase it ignores the host and moves 100 a frame toward 0 without passing it:
  // 350 goes to 250, 101 to 1, -100 to 0.
  struct Case {
    int a, c;
    double needle, host;
    double after;
  };
  const Case cases[] = {
      {1, 1, 0, 350, 350},   {1, 1, 0, -1500, -1200}, {1, 1, 0, 1200, 1200},
      {0, 1, 350, 900, 250}, {1, 0, -350, 900, -250}, {0, 0, 101, 0, 1},
      {0, 0, 100, 0, 0},     {0, 0, -100, 0, 0},      {0, 0, -150, 0, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " C " << c.c << " needle " << c.needle << " host " << c.host);
    Cockpit k{"turn_vx"};
    k.set("ac_phase_a_powered", c.a);
    k.set("ac_phase_c_powered", c.c);
    k.set("turn_needle_value", c.needle);
    k.token(turn, c.host);
    k.frames();
    EXPECT_EQ(k.get("turn_needle_value"), c.after);
    EXPECT_EQ(k.value("turn_vx", 3), c.after);
    EXPECT_EQ(k.value("turn_vx", 7), c.after) << "the night needle";
  }
}

TEST(TurnIndicator, BallRidesUpItsTubeWithoutPower) {
  // The rise grows with the square of the deflection, x * x / 300: 60 gives 12 and 30 gives 3, the
  // same on both sides.
  struct Case {
    double deflection;
    double x, y;
  };
  const Case cases[] = {{0, 0, 0}, {60, 60, 12}, {-60, -60, 12}, {30, 30, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deflection);
    Cockpit k{"turn_vx"};
    k.token(ball, c.deflection);
    k.frames();
    EXPECT_EQ(k.value("turn_vx", 1, 0), c.x);
    EXPECT_EQ(k.value("turn_vx", 1, 1), c.y);
    EXPECT_EQ(k.value("turn_vx", 5, 1), c.y) << "the night ball";
  }
  Cockpit k{"turn_vx"};
  // The cast is valid only while the element at depth 1 is a slider; if the gauge's layout
  // changes, this depth has to change with it.
  const auto& slider = reinterpret_cast<const ELEMENT_SLIDER&>(*k.element("turn_vx", 1).element);
  EXPECT_DOUBLE_EQ(12 * slider.scale_y, -0.6) << "a deflection of 60 raises the ball by 0.6 pixel";
  k.set("panel_night_lighting_on", 1);
  k.frames();
  for (int d : {4, 5, 6, 7}) EXPECT_TRUE(k.shown("turn_vx", d)) << d;
}

}  // namespace
