// The airspeed indicators ias_vx and iasmini_vx and the Machmeter mach_vx, driven through a
// fresh copy of tarnopel.gau with the host's aircraft model off: the needles' lag and rest, the
// reference speeds by weight and flap band, the speeds buttons and their captions, the bug knobs
// at their limits, the speed card's digits at their carries, the take-off callouts once per run
// and their re-arming, the night images and the Machmeter's failure wind-down.
// The cockpit sequences are in tests/scenarios/ias_*.scn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/needle.h"
#include "tests/cockpit.h"

namespace {

constexpr uint32_t ticks = 0x1;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t heading = 0x54;
constexpr uint32_t flaps = 0x38b;
constexpr uint32_t airbrake = 0x146;
constexpr uint32_t throttle_1 = 0x22e;
constexpr uint32_t throttle_2 = 0x238;
constexpr uint32_t mach = 0x40;
constexpr uint32_t airspeed_failed = 0x112;
constexpr const char* weight = "(A:TOTAL WEIGHT,kilogram)";

constexpr std::string_view speed_panel = R"(
window main "Speed instruments"
gauge toggle_pan_start 0 0
gauge ias_vx 0 80
gauge iasmini_vx 210 80
gauge mach_vx 420 80
)";

// The mouse boxes of the dials, by what they do.
constexpr PIXPOINT low_down{10, 20}, low_up{30, 20}, high_down{160, 20}, high_up{200, 20};
constexpr PIXPOINT landing_button{150, 150}, takeoff_button{10, 150}, card_button{100, 80};

class Cockpit : public tarnopel_test::Cockpit {
 public:
  explicit Cockpit(std::string_view panel = speed_panel) : tarnopel_test::Cockpit(tarnopel_test::parse_panel(panel)) {}

  void weight_kg(double kg) { host().set_calculator(weight, kg); }
  // The weight that gives this reference speed VRF.
  void vrf(double kt) { weight_kg(((kt - 119.5) / 1.4375 + 40.0) * 1000.0); }

  // The next frame sees the tick counter at `tick` (the clock advances first).
  void next_frame_at_tick(double tick) {
    token(ticks, tick - 1.0);
    frames(1);
  }

  void hold(std::string_view gauge, PIXPOINT at, int frames) { host().hold(index(gauge), at, frames); }
  unsigned plays(std::string_view sound) const { return host().sound(sound).buffer.plays; }
  double value(std::string_view gauge, int depth, int axis = 0) const { return element(gauge, depth).value[axis]; }
};

// ---------------------------------------------------------------------------------------------
// At load

TEST(Airspeed, AtLoadTheNeedlesRestAtFortyKnotsAndTheBugsAtFortyFiveAndNinety) {
  Cockpit c;
  c.frames(1);  // airspeed 0: below the dial's threshold, nothing moves
  for (const char* gauge : {"ias_vx", "iasmini_vx"}) {
    SCOPED_TRACE(gauge);
    EXPECT_EQ(c.value(gauge, 1), 40);
    EXPECT_EQ(c.value(gauge, 2), 40);
    EXPECT_EQ(c.value(gauge, 3), 45);
    EXPECT_EQ(c.value(gauge, 4), 90);
    for (int d = 5; d <= 11; ++d) EXPECT_FALSE(c.shown(gauge, d)) << d;
  }
  for (int d = 12; d <= 19; ++d) EXPECT_FALSE(c.shown("ias_vx", d)) << d;
  EXPECT_EQ(c.get("ias_hundreds"), 0);
  EXPECT_EQ(c.field("speed_bug_low").type_name(), "u32");
  EXPECT_EQ(c.field("ias_vx.ias_hundreds").type_name(), "i32");
  EXPECT_EQ(c.get("mach_vx.mach_needle"), 0);
}

// ---------------------------------------------------------------------------------------------
// Needles

struct NeedleCase {
  const char* what;
  double needle_before;  // ias_hundreds_needle_kt
  double airspeed, heading;
  double needle, hundreds, tens;
};

TEST(AirspeedNeedles, OneFrameOfTheShortNeedleAndTheLongNeedle) {
  const NeedleCase cases[] = {
      // The dial moves only above 38.5 knots plus a hundredth of the heading.
      {"at the threshold, heading 0", 40, 38.5, 0, 40, 0, 40},
      {"just above, heading 0", 40, 38.6, 0, 38.6, 0, 38.6},
      {"below the threshold, heading 360", 40, 42.1, 360, 40, 0, 40},
      {"above it, heading 360", 40, 42.2, 360, 42.2, 0, 42.2},
      // The short needle rises 10 knots a frame; the long one reads past 100 meanwhile.
      {"jump from 40 to 250", 40, 250, 0, 50, 0, 250},
      {"within 10 knots: taken at once", 240, 250, 0, 250, 2, 50},
      {"just over 10 knots: one step", 239.9, 250, 0, 249.9, 2, 50},
      {"the short needle's hundreds", 190, 205, 0, 200, 2, 5},
      {"lagging below a hundred", 95, 150, 0, 105, 1, 50},
      // It falls at once.
      {"falls at once", 300, 120, 0, 120, 1, 20},
  };
  for (const NeedleCase& n : cases) {
    SCOPED_TRACE(n.what);
    Cockpit c;
    c.set("ias_hundreds_needle_kt", n.needle_before);
    c.token(airspeed, n.airspeed);
    c.token(heading, n.heading);
    c.frames(1);
    EXPECT_DOUBLE_EQ(c.get("ias_hundreds_needle_kt"), n.needle);
    EXPECT_EQ(c.get("ias_hundreds"), n.hundreds);
    EXPECT_DOUBLE_EQ(c.get("ias_tens_needle_kt"), n.tens);
    EXPECT_DOUBLE_EQ(c.value("ias_vx", 1), n.needle);
    EXPECT_DOUBLE_EQ(c.value("ias_vx", 2), n.tens);
    EXPECT_DOUBLE_EQ(c.value("iasmini_vx", 2), n.tens);
  }
}

TEST(AirspeedNeedles, ShortNeedleCatchesUpTenKnotsAFrame) {
  Cockpit c;
  c.token(airspeed, 250);
  for (int frame = 1; frame <= 20; ++frame) {
    c.frames(1);
    ASSERT_DOUBLE_EQ(c.get("ias_hundreds_needle_kt"), 40 + 10 * frame) << frame;
    ASSERT_GT(c.get("ias_tens_needle_kt"), 100 * (frame < 16 ? 1 : 0)) << frame;
  }
  c.frames(1);
  EXPECT_EQ(c.get("ias_hundreds_needle_kt"), 250);
  EXPECT_EQ(c.get("ias_tens_needle_kt"), 50);
  // Slowing below the threshold leaves both needles where they were.
  c.token(airspeed, 30);
  c.frames(3);
  EXPECT_EQ(c.get("ias_hundreds_needle_kt"), 250);
  EXPECT_EQ(c.get("ias_tens_needle_kt"), 50);
}

struct AimCase {
  const char* gauge;
  int depth;
  const char* field;
  double value;
  PIXPOINT pivot, point;  // the needle's pivot on the face and the scale point of that value
};

TEST(AirspeedNeedles, AimAtTheirScalePoints) {
  const AimCase cases[] = {
      {"ias_vx", 1, "ias_hundreds_needle_kt", 300, {103, 101}, {154, 119}},
      {"ias_vx", 6, "ias_hundreds_needle_kt", 400, {103, 101}, {135, 145}},
      {"iasmini_vx", 1, "ias_hundreds_needle_kt", 100, {103, 101}, {136, 58}},
      {"ias_vx", 2, "ias_tens_needle_kt", 70, {103, 101}, {18, 130}},
      {"ias_vx", 7, "ias_tens_needle_kt", 10, {103, 101}, {154, 32}},
      {"ias_vx", 3, "speed_bug_low", 20, {103, 101}, {185, 76}},
      {"ias_vx", 9, "speed_bug_high", 80, {103, 101}, {18, 75}},
      {"mach_vx", 1, "mach_needle", 100, {93, 93}, {93, 3}},  // held at the top up to 0.150
      {"mach_vx", 3, "mach_needle", 400, {93, 93}, {175, 60}},
  };
  for (const AimCase& a : cases) {
    SCOPED_TRACE(::testing::Message() << a.gauge << " " << a.depth);
    Cockpit c;  // airspeed 0: the airspeed needles rest where they are set
    c.set(a.field, a.value);
    c.token(mach, (c.get("mach_needle") + 5) * 20);  // the Mach needle's own value as its target
    c.frames(1);
    EXPECT_NEAR(std::fmod(c.element(a.gauge, a.depth).needle_angle + 720.0, 360.0), host::bearing(a.pivot, a.point),
                1e-9);
  }
}

// ---------------------------------------------------------------------------------------------
// Reference speeds

struct SpeedsCase {
  double weight_kg, flaps_deg;
  double airbrake;  // token 0x146, against airbrake_threshold_low 1000
  double vrf, vr, vapp;
};

TEST(ReferenceSpeeds, FromWeightAndFlapBand) {
  const SpeedsCase cases[] = {
      // 50 t: VRF 133.875, each flap band at both its ends.
      {50000, 0, 5000, 133.875, 148.875, 148.875},
      {50000, 4, 5000, 133.875, 148.875, 148.875},
      {50000, 4.01, 5000, 133.875, 142.875, 148.875},
      {50000, 9, 5000, 133.875, 142.875, 148.875},
      {50000, 9.01, 5000, 133.875, 138.875, 143.875},
      {50000, 19, 5000, 133.875, 138.875, 143.875},
      {50000, 19.01, 5000, 133.875, 138.875, 137.875},
      {50000, 29, 5000, 133.875, 138.875, 137.875},
      {50000, 29.01, 5000, 133.875, 138.875, 135.875},
      {50000, 34, 5000, 133.875, 138.875, 135.875},
      // Landing flaps: 5 knots more with the speed brakes past their threshold.
      {50000, 34.01, 5000, 133.875, 138.875, 138.875},
      {50000, 39, 1001, 133.875, 138.875, 138.875},
      {50000, 39, 1000, 133.875, 138.875, 133.875},
      {50000, 35, 0, 133.875, 138.875, 133.875},
      {50000, 39.01, 5000, 133.875, 138.875, 128.875},
      {50000, 40, 0, 133.875, 138.875, 128.875},
      // The ends of the weight range: empty (nothing reported) and very heavy.
      {0, 0, 0, 62.0, 77.0, 77.0},
      {40000, 0, 0, 119.5, 134.5, 134.5},
      {100000, 40, 0, 205.75, 210.75, 200.75},
  };
  for (const SpeedsCase& s : cases) {
    SCOPED_TRACE(::testing::Message() << s.weight_kg << " kg, flaps " << s.flaps_deg << ", airbrake " << s.airbrake);
    Cockpit c;
    c.weight_kg(s.weight_kg);
    c.token(flaps, s.flaps_deg);
    c.token(airbrake, s.airbrake);
    c.frames(1);
    EXPECT_EQ(c.get("total_weight_kg"), s.weight_kg);
    EXPECT_DOUBLE_EQ(c.get("vrf_kt"), s.vrf);
    EXPECT_DOUBLE_EQ(c.get("vr_kt"), s.vr);
    EXPECT_DOUBLE_EQ(c.get("v1_kt"), s.vr - 10);
    EXPECT_DOUBLE_EQ(c.get("vapp_kt"), s.vapp);
    EXPECT_EQ(c.get("vr_kt_whole"), static_cast<int>(s.vr));
  }
}

TEST(ReferenceSpeeds, TheSpeedBrakeThresholdIsTheOneTheServoPanelSets) {
  Cockpit c;
  c.weight_kg(50000);
  c.token(flaps, 36);
  c.token(airbrake, 1500);
  c.frames(1);
  EXPECT_DOUBLE_EQ(c.get("vapp_kt"), 138.875);
  c.set("airbrake_threshold_low", 2000);  // green pressure low: the brakes count as out later
  c.frames(1);
  EXPECT_DOUBLE_EQ(c.get("vapp_kt"), 133.875);
}

// ---------------------------------------------------------------------------------------------
// Speeds buttons

struct ButtonCase {
  const char* what;
  double weight_kg, flaps_deg;
  bool takeoff;
  double low, high;
};

// The bugs are unsigned: a speed below 100 knots puts the bug at 0, not round the top.
TEST(SpeedsButtons, SetTheBugsOnceSaturatingBelowAHundredKnots) {
  const ButtonCase cases[] = {
      {"take-off, 50 t", 50000, 0, true, 48, 50},
      {"take-off, flaps 40", 50000, 40, true, 38, 50},
      {"take-off, Vr 101.4", 17000, 0, true, 1, 50},
      {"take-off, Vr 100", 16000, 0, true, 0, 50},
      {"take-off, Vr 98.6", 15000, 0, true, 0, 50},
      {"take-off, empty: Vr 77", 0, 0, true, 0, 50},
      {"landing, 50 t", 50000, 0, false, 33, 58},
      {"landing, VRF 76.375", 10000, 0, false, 0, 1},
      {"landing, empty: VRF 62", 0, 0, false, 0, 0},
      // Past the top the night needle pins the bug at 90 in the same frame; beyond the
      // field's range the bug saturates before it is pinned.
      {"take-off, heavy: Vr 220.75", 100000, 0, true, 90, 50},
      {"landing, far beyond the field", 4e12, 0, false, 90, 90},
  };
  for (const ButtonCase& b : cases) {
    SCOPED_TRACE(b.what);
    Cockpit c("window main\ngauge ias_vx 0 0\n");
    c.weight_kg(b.weight_kg);
    c.token(flaps, b.flaps_deg);
    c.frames(1);
    EXPECT_TRUE(c.click("ias_vx", b.takeoff ? takeoff_button : landing_button));
    c.frames(1);
    EXPECT_EQ(c.get("speed_bug_low"), b.low);
    EXPECT_EQ(c.get("speed_bug_high"), b.high);
  }
}

TEST(SpeedsButtons, CaptionBurnsThirtySixTicksAndTheKnobsAreNotUndone) {
  for (const bool takeoff : {true, false}) {
    SCOPED_TRACE(takeoff ? "take-off" : "landing");
    const int caption = takeoff ? 10 : 11;
    const char* request = takeoff ? "takeoff_speeds_request" : "landing_speeds_request";
    const char* armed = takeoff ? "takeoff_speeds_armed" : "landing_speeds_armed";
    const char* until = takeoff ? "takeoff_speeds_until_tick" : "landing_speeds_until_tick";
    Cockpit c;
    c.weight_kg(50000);
    c.next_frame_at_tick(100);
    EXPECT_TRUE(c.click("ias_vx", takeoff ? takeoff_button : landing_button));
    EXPECT_EQ(c.get(request), 1);
    c.next_frame_at_tick(200);
    EXPECT_EQ(c.get(armed), 1);
    EXPECT_EQ(c.get(until), 236);
    EXPECT_TRUE(c.shown("ias_vx", caption));
    EXPECT_FALSE(c.shown("ias_vx", takeoff ? 11 : 10));
    EXPECT_FALSE(c.shown("iasmini_vx", caption));  // the copy's captions stay out
    const double low = c.get("speed_bug_low");

    // The knob moves the bug while the caption burns; pressing again changes nothing.
    c.click("ias_vx", low_down);
    EXPECT_TRUE(c.click("ias_vx", takeoff ? takeoff_button : landing_button));
    c.frames(34);  // tick 234
    EXPECT_EQ(c.get("speed_bug_low"), low - 1);
    EXPECT_EQ(c.get(until), 236);
    c.frames(1);  // tick 235
    EXPECT_TRUE(c.shown("ias_vx", caption));
    c.frames(1);  // tick 236: out
    EXPECT_FALSE(c.shown("ias_vx", caption));
    EXPECT_EQ(c.get(request), 0);
    EXPECT_EQ(c.get(armed), 0);
    EXPECT_EQ(c.get("speed_bug_low"), low - 1);

    // A new press sets the bugs again.
    EXPECT_TRUE(c.click("iasmini_vx", takeoff ? takeoff_button : landing_button));
    c.frames(1);
    EXPECT_EQ(c.get("speed_bug_low"), low);
    EXPECT_TRUE(c.shown("ias_vx", caption));
  }
}

// ---------------------------------------------------------------------------------------------
// Bug knobs

struct KnobCase {
  uint32_t low_before, high_before;
  PIXPOINT box;
  uint32_t low, high;
};

TEST(BugKnobs, OneStepAtTheLimitsAndTheSpacing) {
  const KnobCase cases[] = {
      // First bug down: to 0 and no further.
      {5, 90, low_down, 4, 90},
      {1, 90, low_down, 0, 90},
      {0, 90, low_down, 0, 90},
      // First bug up: alone while more than 3 below the second, else pushing it; never past 87.
      {40, 90, low_up, 41, 90},
      {50, 54, low_up, 51, 54},
      {50, 53, low_up, 51, 54},
      {86, 90, low_up, 87, 90},
      {87, 90, low_up, 87, 90},
      {95, 50, low_up, 87, 50},  // left past the top by a speeds button
      // Second bug down: alone while more than 3 above the first, else pushing it; never below 3.
      {45, 90, high_down, 45, 89},
      {45, 49, high_down, 45, 48},
      {45, 48, high_down, 44, 47},
      {1, 4, high_down, 0, 3},
      {0, 3, high_down, 0, 3},
      {0, 0, high_down, 0, 3},
      {60, 50, high_down, 59, 49},  // a take-off setting with the first bug above the second
      // Second bug up: never past 90.
      {45, 89, high_up, 45, 90},
      {45, 90, high_up, 45, 90},
      {45, 120, high_up, 45, 90},
  };
  for (const char* gauge : {"ias_vx", "iasmini_vx"}) {
    for (const KnobCase& k : cases) {
      SCOPED_TRACE(::testing::Message() << gauge << " " << k.low_before << "/" << k.high_before << " at " << k.box.x);
      Cockpit c(std::string("window main\ngauge ") + gauge + " 0 0\n");
      c.set("speed_bug_low", k.low_before);
      c.set("speed_bug_high", k.high_before);
      EXPECT_TRUE(c.click(gauge, k.box));
      EXPECT_EQ(c.get("speed_bug_low"), k.low);
      EXPECT_EQ(c.get("speed_bug_high"), k.high);
    }
  }
}

TEST(BugKnobs, HeldTheyRepeatUpToTheirStops) {
  Cockpit c;
  c.hold("ias_vx", low_up, 10);
  EXPECT_EQ(c.get("speed_bug_low"), 55);
  c.hold("ias_vx", low_up, 60);  // stops at 87, three below the second bug
  EXPECT_EQ(c.get("speed_bug_low"), 87);
  EXPECT_EQ(c.get("speed_bug_high"), 90);
  c.hold("iasmini_vx", high_down, 100);
  EXPECT_EQ(c.get("speed_bug_high"), 3);
  EXPECT_EQ(c.get("speed_bug_low"), 0);
  EXPECT_EQ(c.value("ias_vx", 3), 0);
  EXPECT_EQ(c.value("ias_vx", 4), 3);
}

// ---------------------------------------------------------------------------------------------
// Speed card

struct CardCase {
  const char* what;
  double vrf, flaps_deg;
  bool ground;
  int upper_tens, upper_units, lower_tens, lower_units;
};

TEST(SpeedCard, DigitsAtTheirCarriesAndSaturatedOutsideTheCard) {
  const CardCase cases[] = {
      {"50 t on the ground: 133 / Vr 148", 133.875, 0, true, 3, 3, 4, 8},
      {"50 t in the air, flaps 40: Vapp 128", 133.875, 40, false, 3, 3, 2, 8},
      {"before the tens carry", 139.5, 0, true, 3, 9, 5, 4},
      {"after the tens carry", 140.5, 0, true, 4, 0, 5, 5},
      {"Vr 199", 184.5, 0, true, 8, 4, 9, 9},
      {"Vr 200: past the card", 185.5, 0, true, 8, 5, 10, 0},
      {"in the air, flaps 20: Vapp 144", 140.5, 20, false, 4, 0, 4, 4},
      {"VRF 99.5", 99.5, 0, false, 0, 0, 1, 4},
      {"Vapp 95.5: below the card", 100.5, 40, false, 0, 0, 0, 0},
      {"empty: VRF 62, Vr 77", 62, 0, true, 0, 0, 0, 0},
  };
  for (const CardCase& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c;
    c.vrf(k.vrf);
    c.token(flaps, k.flaps_deg);
    c.token(on_ground, k.ground ? 1 : 0);
    EXPECT_TRUE(c.click("ias_vx", card_button));
    c.frames(1);
    EXPECT_EQ(c.get("card_upper_tens"), k.upper_tens);
    EXPECT_EQ(c.get("card_upper_units"), k.upper_units);
    EXPECT_EQ(c.get("card_lower_tens"), k.lower_tens);
    EXPECT_EQ(c.get("card_lower_units"), k.lower_units);
    EXPECT_EQ(c.value("ias_vx", 18, 1), k.upper_tens);
    EXPECT_EQ(c.value("ias_vx", 17, 1), k.upper_units);
    EXPECT_EQ(c.value("ias_vx", 15, 1), k.lower_tens);
    EXPECT_EQ(c.value("ias_vx", 14, 1), k.lower_units);
    EXPECT_EQ(c.value("ias_vx", 16, 1), 1);
    EXPECT_EQ(c.value("ias_vx", 19, 1), 1);
    EXPECT_EQ(c.value("ias_vx", 14, 0), 1);
    EXPECT_EQ(c.shown("ias_vx", 12), k.ground);
    EXPECT_EQ(c.shown("ias_vx", 13), !k.ground);
    for (int d = 14; d <= 19; ++d) EXPECT_TRUE(c.shown("ias_vx", d)) << d;
  }
}

TEST(SpeedCard, TheButtonTogglesTheCard) {
  Cockpit c;
  c.weight_kg(50000);
  c.token(on_ground, 1);
  c.click("ias_vx", card_button);
  c.frames(1);
  EXPECT_TRUE(c.shown("ias_vx", 12));
  c.token(on_ground, 0);  // lift-off: Vapp replaces Vr
  c.frames(1);
  EXPECT_FALSE(c.shown("ias_vx", 12));
  EXPECT_TRUE(c.shown("ias_vx", 13));
  c.click("ias_vx", card_button);
  EXPECT_EQ(c.get("speed_card_on"), 0);
  c.frames(1);
  for (int d = 12; d <= 19; ++d) EXPECT_FALSE(c.shown("ias_vx", d)) << d;
  EXPECT_FALSE(c.click("iasmini_vx", card_button));  // the copy has no card
}

// ---------------------------------------------------------------------------------------------
// Take-off callouts (50 t, flaps 0: V1 138.875, Vr 148.875, called at 148)

void expect_plays(const Cockpit& c, unsigned v80, unsigned v1, unsigned vr) {
  EXPECT_EQ(c.plays("V80KTS"), v80);
  EXPECT_EQ(c.plays("V1KTS"), v1);
  EXPECT_EQ(c.plays("VRKTS"), vr);
}

struct CalloutCase {
  const char* what;
  double ground, throttle_1, throttle_2, airspeed;
  unsigned v80, v1, vr;
};

TEST(TakeoffCallouts, WhichSoundAtWhichSpeedAndThrust) {
  const CalloutCase cases[] = {
      {"79.9 kt", 1, 1, 1, 79.9, 0, 0, 0},
      {"80 kt", 1, 1, 1, 80, 1, 0, 0},
      {"just below V1", 1, 1, 1, 138.8, 1, 0, 0},
      {"V1", 1, 1, 1, 138.875, 1, 1, 0},
      {"below the whole Vr", 1, 1, 1, 147.9, 1, 1, 0},
      {"the whole Vr", 1, 1, 1, 148, 1, 1, 1},
      {"engine 2 alone at 0.8", 1, 0, 0.8, 150, 1, 1, 1},
      {"engine 1 alone at 0.8", 1, 0.8, 0.2, 150, 1, 1, 1},
      {"both throttles below 0.8", 1, 0.79, 0.79, 150, 0, 0, 0},
      {"in the air", 0, 1, 1, 150, 0, 0, 0},
  };
  for (const CalloutCase& k : cases) {
    SCOPED_TRACE(k.what);
    Cockpit c;
    c.weight_kg(50000);
    c.token(on_ground, k.ground);
    c.token(throttle_1, k.throttle_1);
    c.token(throttle_2, k.throttle_2);
    c.token(airspeed, k.airspeed);
    c.frames(1);
    expect_plays(c, k.v80, k.v1, k.vr);
    EXPECT_EQ(c.get("callout_80kt_done"), k.v80);
    EXPECT_EQ(c.get("callout_v1_done"), k.v1);
    EXPECT_EQ(c.get("callout_vr_done"), k.vr);
  }
}

TEST(TakeoffCallouts, OncePerRunAndAgainAfterThrottlesBackOrLiftOff) {
  Cockpit c;
  c.weight_kg(50000);
  c.token(on_ground, 1);
  c.token(throttle_1, 0.9);
  c.token(throttle_2, 0.9);
  c.token(airspeed, 150);
  c.frames(20);
  expect_plays(c, 1, 1, 1);

  // Rejected take-off: throttles back re-arms, the next run calls again.
  c.token(throttle_1, 0.5);
  c.token(throttle_2, 0.5);
  c.frames(1);
  EXPECT_EQ(c.get("callout_80kt_done"), 0);
  EXPECT_EQ(c.get("callout_v1_done"), 0);
  EXPECT_EQ(c.get("callout_vr_done"), 0);
  c.token(throttle_2, 1);
  c.frames(5);
  expect_plays(c, 2, 2, 2);

  // Lift-off re-arms as well; a touch-and-go with take-off thrust calls again.
  c.token(on_ground, 0);
  c.frames(5);
  expect_plays(c, 2, 2, 2);
  c.token(on_ground, 1);
  c.frames(1);
  expect_plays(c, 3, 3, 3);
}

TEST(TakeoffCallouts, WithoutTheSoundsLoadedTheRunGoesOn) {
  Cockpit c("window main\ngauge ias_vx 0 0\n");  // no toggle_pan_start: no sounds
  c.weight_kg(50000);
  c.token(on_ground, 1);
  c.token(throttle_1, 1);
  c.token(airspeed, 150);
  c.frames(1);
  EXPECT_FALSE(c.host().sound("V1KTS").loaded());
  EXPECT_EQ(c.get("callout_80kt_done"), 1);
  EXPECT_EQ(c.get("callout_v1_done"), 1);
  EXPECT_EQ(c.get("callout_vr_done"), 1);
}

// ---------------------------------------------------------------------------------------------
// Night images and the night needles' limits

TEST(NightImages, ShownWhileThePanelLightsAreOn) {
  Cockpit c;
  c.set("panel_night_lighting_on", 1);
  c.frames(1);
  for (const char* gauge : {"ias_vx", "iasmini_vx"}) {
    for (int d = 5; d <= 9; ++d) EXPECT_TRUE(c.shown(gauge, d)) << gauge << " " << d;
    for (int d = 0; d <= 4; ++d) EXPECT_TRUE(c.shown(gauge, d)) << gauge << " " << d;
    EXPECT_FALSE(c.shown(gauge, 10));
  }
  EXPECT_TRUE(c.shown("mach_vx", 2));
  EXPECT_TRUE(c.shown("mach_vx", 3));
  c.set("panel_night_lighting_on", 2);  // a flag counts only at exactly 1
  c.frames(1);
  for (int d = 5; d <= 9; ++d) EXPECT_FALSE(c.shown("ias_vx", d)) << d;
  EXPECT_FALSE(c.shown("mach_vx", 3));
}

struct LimitCase {
  const char* panel;  // the dial placed alone
  const char* field;
  double before;
  int night_depth;
  double shown, after;
};

TEST(NightImages, NeedlesOfTheCaptainsDialLimitTheirValuesInPlace) {
  const LimitCase cases[] = {
      {"ias_vx", "ias_hundreds_needle_kt", 600, 6, 500, 500},
      {"ias_vx", "ias_hundreds_needle_kt", -5, 6, 0, 0},
      {"ias_vx", "ias_hundreds_needle_kt", 350, 6, 350, 350},
      {"ias_vx", "speed_bug_low", 95, 8, 90, 90},
      {"ias_vx", "speed_bug_high", 120, 9, 90, 90},
      {"ias_vx", "speed_bug_high", 90, 9, 90, 90},
      {"iasmini_vx", "ias_hundreds_needle_kt", 600, 6, 600, 600},
      {"iasmini_vx", "speed_bug_low", 95, 8, 95, 95},
      {"iasmini_vx", "speed_bug_high", 120, 9, 120, 120},
  };
  for (const LimitCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.panel << " " << k.field << " " << k.before);
    Cockpit c(std::string("window main\ngauge ") + k.panel + " 0 0\n");
    c.set(k.field, k.before);
    c.frames(1);
    EXPECT_EQ(c.value(k.panel, k.night_depth), k.shown);
    EXPECT_EQ(c.get(k.field), k.after);
  }
}

// ---------------------------------------------------------------------------------------------
// Machmeter

struct MachCase {
  const char* what;
  double raw;
  int failed;
  double needle_before;
  double target, needle;
};

TEST(Machmeter, TargetRiseLimitAndFailure) {
  const MachCase cases[] = {
      {"3000: no reading", 3000, 0, 0, 0, 0},
      {"just above 3000", 3000.2, 0, 0, 145.01, 10},
      {"Mach 0.650 from rest", 13100, 0, 0, 650, 10},
      {"within a step: taken at once", 13100, 0, 645, 650, 650},
      {"just over a step", 13100, 0, 639.9, 650, 649.9},
      {"falls at once", 13100, 0, 800, 650, 650},
      {"target past the dial: pinned at 1000", 30000, 0, 995, 1495, 1000},
      {"failed: winds down", 13100, 1, 500, 650, 490},
      {"failed: 10 goes to 0", 13100, 1, 10, 650, 0},
      {"failed: just over 10", 13100, 1, 10.5, 650, 0.5},
      {"a failure value other than 1 is no failure", 13100, 2, 500, 650, 510},
  };
  for (const MachCase& m : cases) {
    SCOPED_TRACE(m.what);
    Cockpit c;
    c.token(mach, m.raw);
    c.token(airspeed_failed, m.failed);
    c.set("mach_needle", m.needle_before);
    c.frames(1);
    EXPECT_DOUBLE_EQ(c.get("mach_target"), m.target);
    EXPECT_DOUBLE_EQ(c.get("mach_needle"), m.needle);
    EXPECT_DOUBLE_EQ(c.value("mach_vx", 1), m.needle);
    EXPECT_DOUBLE_EQ(c.value("mach_vx", 3), m.needle);
  }
}

TEST(Machmeter, WindsToZeroWhileFailedAndRecoversAtTheRiseRate) {
  Cockpit c;
  c.token(mach, 13100);  // Mach 0.650
  c.frames(65);
  EXPECT_EQ(c.get("mach_needle"), 650);
  c.token(airspeed_failed, 1);
  c.frames(30);
  EXPECT_EQ(c.get("mach_needle"), 350);
  c.frames(40);
  EXPECT_EQ(c.get("mach_needle"), 0);
  c.token(airspeed_failed, 0);
  c.frames(1);
  EXPECT_EQ(c.get("mach_needle"), 10);
  c.frames(64);
  EXPECT_EQ(c.get("mach_needle"), 650);
}

}  // namespace
