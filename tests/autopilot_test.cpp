// The autopilot through a freshly loaded module, with the host's aircraft model off: the ready
// switch and availability, ENGAGE on both panels, pitch hold and its wheel, the altitude holds,
// HDG SEL, LOC-VOR with the go-around, GLIDE P. with its trim, the turn knob through the
// ailerons, the turn coordination through the rudder, the modes cleared when the host autopilot
// goes off, the copy panel and the disconnect monitor with its gong request. Each test holds the
// host's autopilot tokens and the flags other systems would write, and counts the key events the
// gauges send, with their values and in their order.
// Cockpit sequences are in tests/scenarios/ap_*.scn.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/cockpit.h"

namespace {

// Host tokens
constexpr uint32_t ticks = 0x1;
// The tests write these readings as 0 or 1, and often as 0.5. The gauges compare for exactly on or
// exactly off, so 0.5 is neither and shows which of the two comparisons a branch makes.
constexpr uint32_t master = 0x67;
constexpr uint32_t wing_leveller = 0x68;
constexpr uint32_t nav_hold = 0x69;
constexpr uint32_t heading_hold = 0x6a;
constexpr uint32_t altitude_hold = 0x6c;
constexpr uint32_t approach_hold = 0x6f;
constexpr uint32_t glideslope_hold = 0x70;
constexpr uint32_t go_around_block = 0x73;
constexpr uint32_t gps_source = 0x350;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t vertical_speed = 0x41;  // raw: 1.30048 per ft/min
constexpr uint32_t altitude = 0x4a;
constexpr uint32_t pitch = 0x4e;
// Two bank readings serve two laws. This one, 0 to 360, feeds the turn knob's whole-degree bank,
// and the signed one below it feeds the turn coordination.
constexpr uint32_t bank_360 = 0x4f;
constexpr uint32_t bank = 0x50;
constexpr uint32_t ball = 0x45;
constexpr uint32_t radio_height = 0x266;
constexpr uint32_t glideslope_deviation = 0x29;
constexpr uint32_t nav1_signal = 0x31;
constexpr uint32_t glideslope_valid = 0x2c;
// Either throttle alone can start the go-around; the tests advance one or the other to show it.
constexpr uint32_t throttle_1 = 0x22e;
constexpr uint32_t throttle_2 = 0x238;
constexpr uint32_t engine_value_1 = 0x80;
constexpr uint32_t engine_value_2 = 0xa3;
constexpr uint32_t elevator_trim = 0x13d;

// Key events
constexpr uint32_t master_on = 0x10100;
constexpr uint32_t master_off = 0x100ff;
constexpr uint32_t altitude_hold_on = 0x100be;
constexpr uint32_t vs_reference = 0x101f4;
constexpr uint32_t altitude_reference = 0x1024c;
constexpr uint32_t heading_bug = 0x101fa;
// This event switches the hold over instead of setting it: sent while the heading hold is on, it
// puts it off. That is why the VOR capture cases expect it only with the host's heading hold
// reading off.
constexpr uint32_t heading_hold_key = 0x1010f;
constexpr uint32_t wing_leveller_on = 0x10111;
constexpr uint32_t gps_hold_on = 0x10113;
constexpr uint32_t approach_hold_on = 0x1010d;
constexpr uint32_t wing_leveller_off = 0x10119;
constexpr uint32_t heading_hold_off = 0x10117;
constexpr uint32_t nav_hold_off = 0x1011b;
constexpr uint32_t approach_hold_off = 0x10115;
constexpr uint32_t glideslope_hold_off = 0x10116;
constexpr uint32_t switch_off_end = 0x1022e;
constexpr uint32_t aileron = 0x1009f;
constexpr uint32_t rudder = 0x100a0;
// These two carry no value in the tests, whereas trim_set carries the trim position.
constexpr uint32_t trim_nose_high = 0x10048;
constexpr uint32_t trim_nose_low = 0x10050;
constexpr uint32_t trim_set = 0x1009e;
constexpr uint32_t yaw_damper_on = 0x101a1;
constexpr uint32_t yaw_damper_off = 0x101a0;

// Out-of-range doubles end at these limits when they are stored in an integer field or sent as a
// key value.
constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// Raw 1300.48 is therefore 1000 ft/min, and a raw target of -975.36 is 750 ft/min down.
constexpr double raw_per_fpm = 1.30048;
// The radio height token is in metres and the limits are in feet: 30.47 m is 99.97 ft and 30.48 m
// is 100.005 ft, so these two heights lie on either side of the 100 ft limit.
constexpr double feet_per_metre = 3.281;

// A key event as the host recorded it.
struct Key {
  uint32_t id;
  // The default lets a test write {id} for an event without a value. Equality takes in the value,
  // so an event sent with 0 equals one written without, and any other value must be spelled out.
  int32_t value = 0;
  bool operator==(const Key&) const = default;
};
using Keys = std::vector<Key>;

// GoogleTest finds this through the namespace of Key and uses it to print a failed key list
// element by element. The stream goes back to decimal before the value, or the value and whatever
// follows would come out in hex.
std::ostream& operator<<(std::ostream& out, const Key& k) {
  out << "0x" << std::hex << k.id << std::dec;
  if (k.value != 0) out << "(" << k.value << ")";
  return out;
}

// Mouse points inside the panel's boxes (the same on both panels).
struct Point {
  // Panel coordinates as the harness's click() takes them.
  int x, y;
};
constexpr Point wheel_down{170, 20}, wheel_up{170, 45};
constexpr Point knob_left{70, 20}, knob_centre{100, 20}, knob_right{130, 20};
constexpr Point engage{30, 20}, hdg_sel{30, 50}, loc_vor{60, 80}, glide_p{90, 80}, hold{150, 80}, soft{180, 80};

// The panels' light depths: HOLD, GLIDE P., LOC-VOR, HDG SEL, ENGAGE, SOFT.
constexpr int ap_vx_lights = 11, apseul_vx_lights = 6;

// Adds to the shared harness what these tests repeat: a flying start, the key log as comparable
// lists, and the six lights as one string. Inside this namespace the plain name Cockpit means this
// type, and the inherited constructors take the gauges to load.
struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;
  // Loads the main panel alone. A test of the ready switch, the copy panel or the disconnect
  // monitor names its gauge, and flags which those gauges would compute are then set by hand.
  Cockpit() : tarnopel_test::Cockpit({"ap_vx"}) {}

  // The host autopilot engaged and the autopilot available, in the air.
  void engaged_in_flight() {
    // Key events sent by the gauges do not move the host tokens in these tests. After an expected
    // master_on or heading_hold_key a test must write the token itself, as the host would, before
    // the next frame can react to it.
    token(master, 1);
    set("ap_available", 1);
    // Pitch hold needs this to read exactly 0. Many tests put it back to 1 afterwards, so that no
    // pitch mode adds keys to the list they compare.
    token(on_ground, 0);
  }
  // Every key event since the last clear, in order.
  Keys sent() const {
    Keys out;
    for (const host::KeyEvent& e : host().key_events()) out.push_back({e.id, e.value});
    return out;
  }
  // The key events with these ids, in order.
  Keys sent(std::initializer_list<uint32_t> ids) const {
    // Filters the log without reordering it: the result follows the order of sending, not the
    // order of the ids. An id given twice would list its events twice, so name each id once.
    Keys out;
    for (const host::KeyEvent& e : host().key_events()) {
      for (uint32_t id : ids) {
        if (e.id == id) out.push_back({e.id, e.value});
      }
    }
    return out;
  }
  Keys frame_keys() {
    // Clearing first limits the result to this one frame; keys from earlier clicks or frames would
    // otherwise be counted in.
    clear();
    frames();
    return sent();
  }
  // Returns only what the click itself sent, because no frame runs here. Effects that a gauge
  // works out per frame, such as the lights or a drop-out, need a frames() call afterwards.
  Keys press(Point p, std::string_view gauge = "ap_vx") {
    clear();
    // The expectation is not fatal: a point outside every box is reported with its place, and the
    // key comparison still runs.
    EXPECT_TRUE(click(gauge, p.x, p.y)) << gauge << " has no box at " << p.x << "," << p.y;
    return sent();
  }
  // The six lights, each as its letter when shown: H(OLD), G(LIDE P.), L(OC-VOR), D (HDG SEL),
  // E(NGAGE), S(OFT); "." when hidden.
  std::string lights(std::string_view gauge = "ap_vx") const {
    // Any name other than ap_vx is read with the copy panel's depths, so pass one of these two
    // panels only.
    const int first = gauge == "ap_vx" ? ap_vx_lights : apseul_vx_lights;
    // The order of the letters is the order of the depths. GLIDE P. is second, so it is depth 12
    // on ap_vx and depth 7 on apseul_vx.
    const char letters[] = "HGLDES";
    std::string out;
    for (int i = 0; i < 6; ++i) out += shown(gauge, first + i) ? letters[i] : '.';
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// The ready switch and availability

struct Supplies {
  // The defaults are a fully supplied aeroplane with the switch on. A case names just the fields
  // it spoils, so each failure row has one reason.
  int pp42 = 1, ac_main = 1, ac_instr = 1, tadg = 1;
  int green = 3000, blue = 3000;
  int ready = 1;
};

// Writes the flags only; the gauge works out availability in the next frame.
void supply(Cockpit& k, const Supplies& p) {
  k.set("bus_pp42_powered", p.pp42);
  k.set("ac_main_powered", p.ac_main);
  k.set("ac_main_instr_powered", p.ac_instr);
  k.set("tadg_supply_on", p.tadg);
  k.set("hyd_press_green", p.green);
  k.set("hyd_press_blue", p.blue);
  k.set("ap_ready_switch", p.ready);
}

// Availability is the switch and the four supply flags, each exactly 1, together with at least one
// hydraulic system strictly above 1400 psi. Green at 1401 with blue at 0 passes, while 1400 in
// both fails.
TEST(ApReady, AvailableWithEverySupplyOneHydraulicSystemAndTheSwitch) {
  struct Case {
    const char* what;
    Supplies p;
    int available;
  } cases[] = {
      {"everything", {}, 1},
      {"switch off", {.ready = 0}, 0},
      {"PP.42 off", {.pp42 = 0}, 0},
      {"main AC off", {.ac_main = 0}, 0},
      {"instrument AC off", {.ac_instr = 0}, 0},
      {"TADG supply off", {.tadg = 0}, 0},
      {"green alone above 1400 psi", {.green = 1401, .blue = 0}, 1},
      {"blue alone above 1400 psi", {.green = 0, .blue = 1401}, 1},
      {"both at 1400 psi", {.green = 1400, .blue = 1400}, 0},
      {"a flag reads exactly 1", {.pp42 = 2}, 0},
  };
  // A new cockpit for each row keeps state from one case out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"ap_ready_vx"};
    supply(k, c.p);
    k.frames();
    EXPECT_EQ(k.get("ap_available"), c.available);
  }
}

TEST(ApReady, SwitchAndReadyLightByDayAndNight) {
  // Depths: 1 light, 2 switch on, 3 switch off; their night images 4, 5, 6.
  struct Case {
    const char* what;
    Supplies p;
    double host_master;
    int night;
    std::vector<int> shown;
  } cases[] = {
      {"ready, not engaged: the light burns", {}, 0.0, 0, {1, 2}},
      {"by night", {}, 0.0, 1, {4, 5}},
      {"engaged: the light goes out", {}, 1.0, 0, {2}},
      {"the host autopilot reads neither: out", {}, 0.5, 0, {2}},
      {"not available: out", {.green = 0, .blue = 0}, 0.0, 0, {2}},
      {"switch off", {.ready = 0}, 0.0, 0, {3}},
      {"switch off by night", {.ready = 0}, 0.0, 1, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"ap_ready_vx"};
    supply(k, c.p);
    k.token(master, c.host_master);
    k.set("panel_night_lighting_on", c.night);
    k.frames();
    // All six depths are collected, so an image left on by mistake, such as a day image at night,
    // fails the case as well as an absent one.
    std::vector<int> shown;
    for (int d = 1; d <= 6; ++d) {
      if (k.shown("ap_ready_vx", d)) shown.push_back(d);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(ApReady, SwitchingOffWhileEngagedSwitchesTheHostAutopilotOff) {
  Cockpit k{"ap_ready_vx"};
  // The switch is off after loading, so the first click turns it on and sends nothing.
  EXPECT_EQ(k.press({20, 20}, "ap_ready_vx"), Keys{});
  EXPECT_EQ(k.get("ap_ready_switch"), 1);
  k.token(master, 1);
  // With the host autopilot on, switching off sends the master first, then the five releases, then
  // the closing event. The order is part of what is checked, and the releases go out whatever the
  // hold tokens read.
  EXPECT_EQ(k.press({20, 20}, "ap_ready_vx"), (Keys{{master_off},
                                                    {wing_leveller_off},
                                                    {heading_hold_off},
                                                    {nav_hold_off},
                                                    {approach_hold_off},
                                                    {glideslope_hold_off},
                                                    {switch_off_end}}));
  EXPECT_EQ(k.get("ap_ready_switch"), 0);
  // Off while the host autopilot is off: the switch alone moves.
  k.token(master, 0);
  // This click turns the switch on again after the last one left it off; the next is the
  // switch-off under test.
  k.press({20, 20}, "ap_ready_vx");
  EXPECT_EQ(k.press({20, 20}, "ap_ready_vx"), Keys{});
  EXPECT_EQ(k.get("ap_ready_switch"), 0);
}

// ---------------------------------------------------------------------------------------------
// ENGAGE

TEST(ApEngage, EngageAndDisengageOnEachPanel) {
  // The panels differ in turn coordination. The main panel turns on its own rudder law through
  // ap_rudder_coordination, while the copy panel sends the host's yaw damper keys and leaves that
  // flag as it finds it.
  struct Case {
    const char* gauge;
    Keys on, off;
    int rudder_coordination_on;
  } cases[] = {
      {"ap_vx", {{master_on}}, {{master_off}, {heading_bug, 275}}, 1},
      {"apseul_vx", {{master_on}, {yaw_damper_on}}, {{master_off}, {yaw_damper_off}, {heading_bug, 275}}, 0},
  };
  // Both panels send these after their own switch-off keys, without looking at which holds are on.
  const Keys releases{
      {wing_leveller_off}, {heading_hold_off}, {nav_hold_off}, {approach_hold_off}, {glideslope_hold_off}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    Cockpit k{c.gauge};
    k.set("heading_bug_deg", 275);
    // Not available: nothing.
    EXPECT_EQ(k.press(engage, c.gauge), Keys{});
    k.set("ap_available", 1);
    // The click sends the key and sets ap_was_engaged at once, though the host's master token
    // still reads 0. The disconnect monitor relies on that flag to tell a loss from an autopilot
    // that was never on.
    EXPECT_EQ(k.press(engage, c.gauge), c.on);
    EXPECT_EQ(k.get("ap_was_engaged"), 1);
    EXPECT_EQ(k.get("ap_rudder_coordination"), c.rudder_coordination_on);

    // The host would now report the autopilot on; the token has to be written here for the next
    // click to disengage instead of engaging again.
    k.token(master, 1);
    for (const char* mode : {"ap_heading_select", "ap_alt_hold", "ap_alt_soft", "ap_glide_path",
                             "ap_turn_knob_off_centre", "ap_rudder_coordination"})
      k.set(mode, 1);
    k.set("ap_nav_mode", 3);
    k.set("ap_turn_knob_bank", 10);
    // The full list is the panel's own keys followed by the common releases. The heading bug key
    // carries the selected heading, 275, not a zero.
    Keys off = c.off;
    off.insert(off.end(), releases.begin(), releases.end());
    EXPECT_EQ(k.press(engage, c.gauge), off);
    for (const char* cleared : {"ap_was_engaged", "ap_heading_select", "ap_nav_mode", "ap_alt_hold", "ap_alt_soft",
                                "ap_glide_path", "ap_turn_knob_off_centre", "ap_turn_knob_bank"})
      EXPECT_EQ(k.get(cleared), 0) << cleared;
    // The flag was set to 1 just before: the main panel clears it and the copy panel leaves it
    // alone.
    EXPECT_EQ(k.get("ap_rudder_coordination"), c.gauge == std::string_view("ap_vx") ? 0 : 1);

    // A host autopilot that reads neither on nor off takes no click.
    k.token(master, 0.5);
    // Availability is still on here, so it is the 0.5 reading alone that makes the click do
    // nothing.
    EXPECT_EQ(k.press(engage, c.gauge), Keys{});
  }
}

// Follows pitch hold from the runway into the air. While on the ground, frames neither engage it
// nor send the host's altitude hold key. The first airborne frame takes attitude and rate as
// references and flies the law at once.
TEST(ApEngage, PitchHoldEngagesOnceAirborneOnThePresentAttitudeAndRate) {
  Cockpit k;
  k.engaged_in_flight();
  k.token(on_ground, 1);
  k.token(pitch, -2.5);
  k.token(vertical_speed, 1300.48);  // 1000 ft/min
  // The fraction shows that the stored altitude reference is cut to whole feet: 4000.6 gives 4000.
  k.token(altitude, 4000.6);
  EXPECT_EQ(k.sent({altitude_hold_on}), Keys{});
  k.frames();
  EXPECT_EQ(k.get("ap_pitch_hold"), 0) << "not on the ground";
  EXPECT_EQ(k.lights(), "....E.") << "the ENGAGE light burns with the host autopilot on";
  EXPECT_EQ(k.sent({altitude_hold_on}), Keys{});

  k.token(on_ground, 0);
  k.frames();
  EXPECT_EQ(k.get("ap_pitch_hold"), 1);
  EXPECT_EQ(k.get("ap_pitch_reference"), 2.5);
  EXPECT_EQ(k.get("ap_rudder_coordination"), 1);
  // The law flies in the same frame: no error, so the present rate is taken and settled.
  EXPECT_EQ(k.get("ap_vs_command"), 1000);
  EXPECT_EQ(k.get("ap_pitch_settled"), 1);
  // The altitude hold key goes first, then the altitude, then the rate. The aeroplane climbs at
  // 1000 ft/min, so the altitude sent is 69000, out of reach above, while the field
  // ap_altitude_reference keeps the present 4000.
  EXPECT_EQ(k.sent({altitude_hold_on, altitude_reference, vs_reference}),
            (Keys{{altitude_hold_on}, {altitude_reference, 69000}, {vs_reference, 1000}}));
  EXPECT_EQ(k.get("ap_altitude_reference"), 4000);
  EXPECT_EQ(k.lights(), "....E.");

  k.clear();
  // Three more frames must not send the engagement key again; the engagement is an event, not a
  // level repeated each frame.
  k.frames(3);
  EXPECT_EQ(k.sent({altitude_hold_on}), Keys{}) << "engaged once";

  // GLIDE P. on keeps pitch hold from engaging.
  Cockpit g;
  g.engaged_in_flight();
  g.set("ap_glide_path", 1);
  g.frames();
  EXPECT_EQ(g.get("ap_pitch_hold"), 0);
}

// ---------------------------------------------------------------------------------------------
// Pitch hold

TEST(ApPitchHold, VerticalSpeedByPitchErrorAtTheLimitsOfEachGain) {
  // The rate is the error times a gain, with the opposite sign and cut toward zero. The gain is
  // 1500 from 1.5 degrees, 1000 from 1.0, 500 from 0.5 and 100 from 0.1, each limit belonging to
  // the larger gain. So 1.5 gives -2250, and 1.4999 gives -1499.
  struct Case {
    double error;
    // Inside 0.1 degree the law takes the present rate once and sets this flag, and afterwards
    // leaves the command alone, so that small errors do not keep changing it. A larger error
    // applies its gain without clearing the flag.
    int settled_before;
    int command, settled_after;
  } cases[] = {
      {1.5, 0, -2250, 0},
      {1.4999, 0, -1499, 0},
      {1.0, 0, -1000, 0},
      {0.9999, 0, -499, 0},
      {0.5, 0, -250, 0},
      {0.4999, 0, -49, 0},
      {0.1, 0, -10, 0},
      {-0.1, 0, 10, 0},
      {-0.4999, 0, 49, 0},
      {-0.5, 0, 250, 0},
      {-1.0, 0, 1000, 0},
      {-1.4999, 0, 1499, 0},
      {-1.5, 0, 2250, 0},
      {1.5, 1, -2250, 1},  // a gain applies whether
                           // settled or not
      {0.0999, 0, 0, 1},
      {-0.0999, 0, 0, 1},    // within 0.1: the present rate, once
      {0.0999, 1, 1234, 1},  // settled: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << c.error << ", settled " << c.settled_before);
    Cockpit k;
    k.engaged_in_flight();
    k.set("ap_pitch_hold", 1);
    k.set("ap_pitch_reference", 0.0);
    k.set("ap_pitch_settled", c.settled_before);
    // A value no gain yields here: if it survives, the command was left untouched, as in the last
    // case.
    k.set("ap_vs_command", 1234);
    // With the reference at 0 the error equals the attitude, positive for a nose too high, and the
    // commanded rate is then a descent.
    k.token(pitch, -c.error);  // nose up is negative
    // Level flight makes the altitude sent the present one, 5000 from 5000.3, and makes the rate
    // taken inside 0.1 degree equal to 0.
    k.token(vertical_speed, 0);
    k.token(altitude, 5000.3);
    k.frames();
    EXPECT_EQ(k.get("ap_pitch_error"), c.error);
    EXPECT_EQ(k.get("ap_vs_command"), c.command);
    EXPECT_EQ(k.get("ap_pitch_settled"), c.settled_after);
    EXPECT_EQ(k.sent({altitude_reference, vs_reference}),
              (Keys{{altitude_reference, 5000}, {vs_reference, c.command}}));
  }
}

// The direction comes from the present rate, not from the commanded one: the command is +777 in
// each case, yet a descending aeroplane sends altitude 0. Climbing or descending also stores the
// present altitude, 5000 from 5000.9, while level flight keeps the stored 42.
TEST(ApPitchHold, TheHostsAltitudeReferenceLiesBeyondReachInTheDirectionOfTheRate) {
  struct Case {
    const char* what;
    double raw_rate;
    int altitude_key, reference_after;
  } cases[] = {
      {"climbing", 1300.48, 69000, 5000},
      {"descending", -1300.48, 0, 5000},
      {"level: the present altitude, the reference kept", 0.0, 5000, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.engaged_in_flight();
    k.set("ap_pitch_hold", 1);
    // Already settled and without a pitch error, so the law leaves the command of 777 alone and
    // only the altitude varies.
    k.set("ap_pitch_settled", 1);
    k.set("ap_vs_command", 777);
    k.set("ap_altitude_reference", 42);
    k.token(vertical_speed, c.raw_rate);
    k.token(altitude, 5000.9);
    k.frames();
    EXPECT_EQ(k.sent({altitude_reference, vs_reference}),
              (Keys{{altitude_reference, c.altitude_key}, {vs_reference, 777}}));
    EXPECT_EQ(k.get("ap_altitude_reference"), c.reference_after);
  }
}

// Each row spoils one condition of the law. The last two set ap_pitch_hold to the value it already
// has, because there it is the ground token that varies.
TEST(ApPitchHold, NotFlownOnTheGroundWithoutAvailabilityOrInAnotherPitchMode) {
  struct Case {
    const char* field;
    double value;
    uint32_t token_id;
    double token_value;
  } cases[] = {
      {"ap_available", 0, on_ground, 0},  {"ap_alt_hold", 1, on_ground, 0},
      {"ap_alt_soft", 1, on_ground, 0},   {"ap_glide_path", 1, on_ground, 0},
      {"ap_pitch_hold", 1, on_ground, 1}, {"ap_pitch_hold", 1, on_ground, 0.5},  // neither on the ground nor airborne
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.value << ", token 0x" << std::hex << c.token_id << " "
                                    << c.token_value);
    Cockpit k;
    k.engaged_in_flight();
    k.set("ap_pitch_hold", 1);
    // A marker value: the law writes the error on each run, and the 1.5 degrees of pitch set below
    // would replace it.
    k.set("ap_pitch_error", 99);
    // Must come after the settings above, so that the row's value is the one the frame sees.
    k.set(c.field, c.value);
    k.token(c.token_id, c.token_value);
    k.token(pitch, -1.5);
    k.frames();
    EXPECT_EQ(k.get("ap_pitch_error"), 99) << "the law did not run";
  }
}

// ---------------------------------------------------------------------------------------------
// The pitch wheel

TEST(ApPitchWheel, AClickReturnsToPitchHoldAndMovesItsReference) {
  // One click moves the reference by 0.4 degree, up to 3.4 or down to 2.6, and ends the altitude
  // hold, its capture and GLIDE P. so that pitch hold flies again. It needs the host autopilot on
  // and pitch hold engaged.
  struct Case {
    const char* gauge;
    Point at;
    double master_token;
    int pitch_hold;
    // Each panel keeps its own click flags, the copy's under its gauge name, so a click on one
    // wheel does not roll the other. The reference they move is shared.
    const char* flag;
    double reference_after;
  } cases[] = {
      {"ap_vx", wheel_down, 1, 1, "ap_wheel_down_clicked", 2.6},
      {"ap_vx", wheel_up, 1, 1, "ap_wheel_up_clicked", 3.4},
      {"apseul_vx", wheel_up, 1, 1, "apseul_vx.wheel_up_clicked", 3.4},
      {"apseul_vx", wheel_down, 1, 1, "apseul_vx.wheel_down_clicked", 2.6},
      {"ap_vx", wheel_up, 1, 0, "ap_wheel_up_clicked", 3.0},  // without pitch hold: the image only
      {"ap_vx", wheel_up, 0, 1, "ap_wheel_up_clicked", 3.0},  // autopilot off: the image only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    Cockpit k{c.gauge};
    k.token(master, c.master_token);
    k.set("ap_available", 1);
    k.set("ap_pitch_hold", c.pitch_hold);
    k.set("ap_pitch_reference", 3.0);
    k.set("ap_alt_hold", 1);
    k.set("ap_alt_capture", 2);
    k.set("ap_glide_path", 1);
    EXPECT_EQ(k.press(c.at, c.gauge), Keys{});
    // The flag is set in every case, even when the click moves no reference: it drives the wheel's
    // image, not the law.
    EXPECT_EQ(k.get(c.flag), 1);
    EXPECT_DOUBLE_EQ(k.get("ap_pitch_reference"), c.reference_after);
    // An unmoved reference means the click was not taken, and then the modes must still hold what
    // was set above: 1, 2 and 1.
    const int kept = c.reference_after == 3.0 ? 1 : 0;
    EXPECT_EQ(k.get("ap_alt_hold"), kept);
    EXPECT_EQ(k.get("ap_alt_capture"), kept * 2);
    EXPECT_EQ(k.get("ap_glide_path"), kept);
  }
}

TEST(ApPitchWheel, TheWheelShowsAClickRolledForThreeTicks) {
  // Wheel depths: rolled down, at rest, rolled up; ap_vx's night images are three deeper.
  struct Case {
    const char* gauge;
    Point at;
    int night;
    int rolled, rest;
  } cases[] = {
      {"ap_vx", wheel_up, 0, 5, 4},     {"ap_vx", wheel_down, 0, 3, 4},   {"ap_vx", wheel_up, 1, 8, 7},
      {"ap_vx", wheel_down, 1, 6, 7},   {"apseul_vx", wheel_up, 0, 4, 3}, {"apseul_vx", wheel_down, 0, 2, 3},
      {"apseul_vx", wheel_up, 1, 4, 3},  // no night images
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gauge << " rolled " << c.rolled << " night " << c.night);
    Cockpit k{c.gauge};
    // The main panel clears the wheel's flags and timer whenever the host autopilot reads off,
    // which would end the roll early.
    k.token(master, 1);
    k.set("panel_night_lighting_on", c.night);
    // The ranges cover the wheel's images only, 3 to 8 on the main panel with its night set and 2
    // to 4 on the copy, so neighbouring images do not enter the comparison.
    const int first = std::string_view(c.gauge) == "ap_vx" ? 3 : 2;
    const int last = std::string_view(c.gauge) == "ap_vx" ? 8 : 4;
    auto wheel_images = [&] {
      std::vector<int> shown;
      for (int d = first; d <= last; ++d) {
        if (k.shown(c.gauge, d)) shown.push_back(d);
      }
      return shown;
    };
    k.frames();
    EXPECT_EQ(wheel_images(), std::vector<int>{c.rest});
    // The click itself does not advance the tick count; each frame adds one, so the first frame
    // after the click is tick 101.
    k.token(ticks, 100);
    k.press(c.at, c.gauge);
    for (int frame = 1; frame <= 3; ++frame) {
      k.frames();  // ticks 101, 102, 103: the timer ends at 104
      EXPECT_EQ(wheel_images(), std::vector<int>{c.rolled}) << "frame " << frame;
    }
    // Tick 104 is reached: the wheel returns to rest, and both click flags and the timer are
    // cleared for the next click.
    k.frames();
    EXPECT_EQ(wheel_images(), std::vector<int>{c.rest});
    const std::string prefix = std::string_view(c.gauge) == "ap_vx" ? "ap_" : "apseul_vx.";
    for (const char* f : {"wheel_up_clicked", "wheel_down_clicked", "wheel_image_timer_on", "wheel_image_until_tick"})
      EXPECT_EQ(k.get(prefix + f), 0) << f;
  }
}

// ---------------------------------------------------------------------------------------------
// The altitude holds

TEST(ApAltitudeHold, HoldAndSoftButtons) {
  // HOLD and SOFT exclude each other. Turning either on also ends GLIDE P., but only when the
  // glide slope is armed or captured. Without availability a click changes nothing, not even to
  // switch a hold off.
  struct Case {
    const char* what;
    Point button;
    int available;
    // Capture runs from 0, not started, through 1, levelling, to 2, captured. Turning HOLD off or
    // SOFT on returns it to 0, while turning HOLD on or SOFT off keeps it.
    int hold, soft, capture, glide, glideslope_state;  // before
    int hold_after, soft_after, capture_after, glide_after;
  } cases[] = {
      {"HOLD on", hold, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1},
      {"HOLD ends SOFT and, glide slope armed, GLIDE P.", hold, 1, 0, 1, 2, 1, 1, 1, 0, 2, 0},
      {"HOLD off", hold, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0},
      {"HOLD not available", hold, 0, 1, 0, 2, 0, 0, 1, 0, 2, 0},
      {"SOFT on ends HOLD and, glide slope captured, GLIDE P.", soft, 1, 1, 0, 2, 1, 2, 0, 1, 0, 0},
      {"SOFT off", soft, 1, 0, 1, 2, 0, 0, 0, 0, 2, 0},
      {"SOFT not available", soft, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(master, 1);
    k.set("ap_available", c.available);
    k.set("ap_alt_hold", c.hold);
    k.set("ap_alt_soft", c.soft);
    k.set("ap_alt_capture", c.capture);
    k.set("ap_glide_path", c.glide);
    k.set("fd_glideslope_state", c.glideslope_state);
    EXPECT_EQ(k.press(c.button), Keys{});
    EXPECT_EQ(k.get("ap_alt_hold"), c.hold_after);
    EXPECT_EQ(k.get("ap_alt_soft"), c.soft_after);
    EXPECT_EQ(k.get("ap_alt_capture"), c.capture_after);
    EXPECT_EQ(k.get("ap_glide_path"), c.glide_after);
  }
  // Availability is on here but the host autopilot is not, which shows that the buttons need both.
  // The sum is 0 only if neither hold came on.
  Cockpit off;
  off.set("ap_available", 1);
  off.press(hold);
  off.press(soft);
  EXPECT_EQ(off.get("ap_alt_hold") + off.get("ap_alt_soft"), 0) << "autopilot off";
}

// The first frame sends a zero rate and the present whole feet, then applies the capture window in
// the same frame. HOLD at 3000.4 is 0.4 ft off and is captured at once; at 3000.5 it is on the
// limit and stays in state 1.
TEST(ApAltitudeHold, CaptureWindowsOfSoftAndHold) {
  struct Case {
    const char* mode;
    // State 1 sends the altitude reference again on each frame, including the one that captures;
    // state 2 sends neither key.
    int capture;
    double altitude_ft;
    int capture_after;
    Keys keys;
  } cases[] = {
      // The first frame levels off on the present altitude, whole feet.
      {"ap_alt_soft", 0, 3000.9, 2, {{vs_reference, 0}, {altitude_reference, 3000}}},
      {"ap_alt_hold", 0, 3000.4, 2, {{vs_reference, 0}, {altitude_reference, 3000}}},
      {"ap_alt_hold", 0, 3000.5, 1, {{vs_reference, 0}, {altitude_reference, 3000}}},
      // Capturing the reference of 3000 ft: within 1.5 ft (SOFT) or 0.5 ft (HOLD), strictly.
      {"ap_alt_soft", 1, 3001.49, 2, {{altitude_reference, 3000}}},
      {"ap_alt_soft", 1, 3001.5, 1, {{altitude_reference, 3000}}},
      {"ap_alt_soft", 1, 2998.5, 1, {{altitude_reference, 3000}}},
      {"ap_alt_hold", 1, 3000.49, 2, {{altitude_reference, 3000}}},
      {"ap_alt_hold", 1, 2999.5, 1, {{altitude_reference, 3000}}},
      // Captured: the host holds it.
      {"ap_alt_hold", 2, 3010, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " capture " << c.capture << " at " << c.altitude_ft);
    Cockpit k;
    k.engaged_in_flight();
    // Pitch hold stays engaged underneath an altitude hold. The hold mode set on the next line is
    // what keeps the pitch law from flying, so its rate of 500 is not sent.
    k.set("ap_pitch_hold", 1);
    k.set(c.mode, 1);
    k.set("ap_alt_capture", c.capture);
    k.set("ap_altitude_reference", 3000);
    // Levelling off sets the command to 0; the later states leave the 500 as it was.
    k.set("ap_vs_command", 500);
    k.set("ap_pitch_settled", 1);
    k.token(altitude, c.altitude_ft);
    k.token(pitch, -3);
    k.frames();
    EXPECT_EQ(k.get("ap_alt_capture"), c.capture_after);
    EXPECT_EQ(k.sent({vs_reference, altitude_reference}), c.keys);
    EXPECT_EQ(k.get("ap_altitude_reference"), 3000);
    EXPECT_EQ(k.get("ap_vs_command"), c.capture == 0 ? 0 : 500);
    // The pitch reference follows the attitude, for pitch hold to take over from.
    EXPECT_EQ(k.get("ap_pitch_reference"), 3);
    // Settled is cleared so that pitch hold, on its return, takes the present rate afresh instead
    // of flying an old command.
    EXPECT_EQ(k.get("ap_pitch_settled"), 0);
  }
}

// A light needs both the mode and the host's altitude hold. With SOFT selected it goes out as soon
// as the token reads 0, although the mode itself stays on.
TEST(ApAltitudeHold, LightsBurnWithTheHostsAltitudeHold) {
  Cockpit k;
  k.engaged_in_flight();
  k.set("ap_pitch_hold", 1);
  k.set("ap_alt_soft", 1);
  k.token(altitude_hold, 1);
  k.frames();
  EXPECT_EQ(k.lights(), "....ES");
  k.token(altitude_hold, 0);
  k.frames();
  EXPECT_EQ(k.lights(), "....E.");
  k.token(altitude_hold, 1);
  // Pressing HOLD while SOFT is on moves the light from S to H; pressing it again leaves neither,
  // though the host's hold still reads on.
  k.press(hold);
  k.frames();
  EXPECT_EQ(k.lights(), "H...E.");
  k.press(hold);
  k.frames();
  EXPECT_EQ(k.lights(), "....E.");
  EXPECT_EQ(k.get("ap_alt_capture"), 0);
}

// ---------------------------------------------------------------------------------------------
// HDG SEL

TEST(ApHeadingSelect, FliesTheHeadingBugWhileTheHostHoldsTheHeading) {
  Cockpit k;
  k.engaged_in_flight();
  k.token(on_ground, 1);  // no pitch mode in these frames
  k.set("heading_bug_deg", 123);
  k.set("ap_glide_path", 1);
  EXPECT_EQ(k.press(hdg_sel), (Keys{{heading_hold_key}, {wing_leveller_off}}));
  EXPECT_EQ(k.get("ap_heading_select"), 1);
  EXPECT_EQ(k.get("ap_glide_path"), 0);
  // Without this token the next frame would see the host's heading hold as lost and drop HDG SEL
  // again.
  k.token(heading_hold, 1);  // the host's heading hold engages
  // While the mode is on, each frame sends the selected heading. The wing leveller key after it
  // comes from the centred turn knob, which yields to a host lateral hold.
  EXPECT_EQ(k.frame_keys(), (Keys{{heading_bug, 123}, {wing_leveller_off}}));
  EXPECT_EQ(k.lights(), "...DE.");
  // The host's heading hold drops out: HDG SEL with it.
  k.token(heading_hold, 0);
  k.frames();
  EXPECT_EQ(k.get("ap_heading_select"), 0);
  EXPECT_EQ(k.lights(), "....E.");
  // Off with the button: the wing leveller takes over.
  k.press(hdg_sel);
  k.token(heading_hold, 1);
  // Switching off sends just the wing leveller key, not the heading hold key.
  EXPECT_EQ(k.press(hdg_sel), Keys{{wing_leveller_on}});
  EXPECT_EQ(k.get("ap_heading_select"), 0);
  // Not with the turn knob out of its detent.
  k.set("ap_turn_knob_off_centre", 1);
  // A knob out of its detent flies the bank itself, so the button has to be refused without any
  // key.
  EXPECT_EQ(k.press(hdg_sel), Keys{});
  EXPECT_EQ(k.get("ap_heading_select"), 0);
}

// ---------------------------------------------------------------------------------------------
// LOC-VOR

TEST(ApLocVor, TheButtonEngagesByNavigationSource) {
  // GPS comes first, then an ILS, recognised by either of its two codes, then a VOR. The resulting
  // modes are 2 for GPS, 3 for an ILS and 1 for a VOR; a refused click leaves 0.
  struct Case {
    const char* what;
    double gps;
    int localizer, glideslope, heading_select, off_centre, available;
    int mode;
    Keys keys;
  } cases[] = {
      {"GPS", 1, 0, 0, 0, 0, 1, 2, {{gps_hold_on}, {wing_leveller_off}}},
      {"GPS before the ILS", 1, 1, 0, 0, 0, 1, 2, {{gps_hold_on}, {wing_leveller_off}}},
      {"localizer", 0, 1, 0, 0, 0, 1, 3, {{approach_hold_on}, {wing_leveller_off}}},
      {"glide slope", 0, 0, 1, 0, 0, 1, 3, {{approach_hold_on}, {wing_leveller_off}}},
      {"VOR", 0, 0, 0, 0, 0, 1, 1, {{heading_bug, 212}, {heading_hold_key}, {wing_leveller_off}}},
      {"VOR with HDG SEL: the bug stays", 0, 0, 0, 1, 0, 1, 1, {{heading_hold_key}, {wing_leveller_off}}},
      {"turn knob out", 0, 0, 0, 0, 1, 1, 0, {}},
      {"not available", 0, 0, 0, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(master, 1);
    k.token(gps_source, c.gps);
    k.set("nav1_code_localizer", c.localizer);
    k.set("nav1_code_glideslope", c.glideslope);
    k.set("ap_heading_select", c.heading_select);
    k.set("ap_turn_knob_off_centre", c.off_centre);
    k.set("ap_available", c.available);
    // A VOR is flown through the heading hold: the button sends this computed heading as the bug,
    // unless HDG SEL is on, whose selected heading then stays.
    k.set("fd_nav_target_heading", 212);
    EXPECT_EQ(k.press(loc_vor), c.keys);
    EXPECT_EQ(k.get("ap_nav_mode"), c.mode);
  }
}

// Disengaging also ends GLIDE P., which depends on the lateral approach mode. The heading hold is
// released too, except under HDG SEL, which still flies on it.
TEST(ApLocVor, TheButtonDisengages) {
  struct Case {
    int mode, heading_select;
    Keys keys;
  } cases[] = {
      {2, 0, {{nav_hold_off}, {approach_hold_off}, {heading_hold_off}}},
      {1, 1, {{nav_hold_off}, {approach_hold_off}}},  // HDG SEL keeps the heading hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Cockpit k;
    k.token(master, 1);  // availability is not needed to disengage
    k.set("ap_nav_mode", c.mode);
    k.set("ap_heading_select", c.heading_select);
    k.set("ap_glide_path", 1);
    EXPECT_EQ(k.press(loc_vor), c.keys);
    EXPECT_EQ(k.get("ap_nav_mode"), 0);
    EXPECT_EQ(k.get("ap_glide_path"), 0);
  }
}

TEST(ApLocVor, EveryFrameByNavigationSource) {
  // On the ground, so that no pitch mode sends; the knob centred sends the wing-leveller keys last.
  struct Case {
    const char* what;
    // This is the mode before the frame. Several rows start from a mode that does not fit the
    // navigation source, to show that the mode is chosen again on each frame: a VOR mode becomes 2
    // once the source is GPS.
    int mode;
    double gps;
    int localizer, steering;
    double host_heading_hold;
    int mode_after, heading_select_after;
    Keys keys;
  } cases[] = {
      {"GPS", 1, 1, 0, 0, 0, 2, 0, {{gps_hold_on}, {wing_leveller_on}}},
      {"ILS", 1, 0, 1, 0, 0, 3, 0, {{nav_hold_off}, {approach_hold_on}, {wing_leveller_on}}},
      {"VOR armed", 3, 0, 0, 0, 0, 1, 0, {{nav_hold_off}, {wing_leveller_on}}},
      {"VOR armed under HDG SEL", 1, 0, 0, 0, 1, 1, 1, {{heading_bug, 90}, {nav_hold_off}, {wing_leveller_off}}},
      // The host's heading hold, already on under HDG SEL, flies on to the computer's heading:
      // its switching event would put it off.
      {"VOR captured: HDG SEL hands over",
       1,
       0,
       0,
       1,
       1,
       1,
       0,
       {{nav_hold_off}, {heading_bug, 212}, {wing_leveller_off}}},
      {"VOR captured, the host's heading hold off: switched on",
       1,
       0,
       0,
       1,
       0,
       1,
       0,
       {{nav_hold_off}, {heading_bug, 212}, {heading_hold_key}, {wing_leveller_on}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.engaged_in_flight();
    k.token(on_ground, 1);
    k.token(gps_source, c.gps);
    k.token(heading_hold, c.host_heading_hold);
    k.set("nav1_code_localizer", c.localizer);
    k.set("fd_nav_steering", c.steering);
    k.set("fd_nav_target_heading", 212);
    k.set("heading_bug_deg", 90);
    k.set("ap_nav_mode", c.mode);
    // HDG SEL starts on in each row. It survives only where the host's heading hold reads on and
    // the VOR is not yet captured; on capture the bug changes from 90 to the computed 212 and HDG
    // SEL ends.
    k.set("ap_heading_select", 1);
    EXPECT_EQ(k.frame_keys(), c.keys);
    EXPECT_EQ(k.get("ap_nav_mode"), c.mode_after);
    EXPECT_EQ(k.get("ap_heading_select"), c.heading_select_after);
    // Takes the two letters for LOC-VOR and HDG SEL out of the six. LOC-VOR must burn in each row,
    // whatever the source.
    EXPECT_EQ(k.lights().substr(2, 2), c.heading_select_after == 1 ? "LD" : "L.");
  }
}

// ---------------------------------------------------------------------------------------------
// The go-around

struct Approach : Cockpit {
  // An ILS approach in LOC-VOR and GLIDE P., the host's approach and glide-slope holds on, pitch
  // hold settled on 1 degree nose up, level at 2000 ft.
  Approach() {
    // Comes first, because the lines after it build on the engaged, available and airborne state.
    engaged_in_flight();
    set("nav1_code_localizer", 1);
    set("ap_nav_mode", 3);
    set("ap_glide_path", 1);
    set("ap_glide_path_latched", 1);
    set("ap_pitch_hold", 1);
    set("ap_pitch_reference", 1.0);
    set("ap_pitch_settled", 1);
    set("ap_vs_command", -700);
    set("heading_bug_deg", 90);
    // Matches the reference of 1 degree, so pitch hold finds no error and keeps its settled rate
    // of -700 when it takes over from GLIDE P.
    token(pitch, -1.0);
    token(altitude, 2000);
    // The go-around releases the host's holds that read on, so these make the releases appear; a
    // test clears them later to play the host's answer.
    token(approach_hold, 1);
    token(glideslope_hold, 1);
    token(radio_height, 300);
  }
};

TEST(ApGoAround, ThrottlesAdvancedOnAnIlsApproachStartTheGoAround) {
  Approach k;
  // One throttle exactly at the limit is enough: 0.95 counts as advanced.
  k.token(throttle_2, 0.95);
  EXPECT_EQ(k.frame_keys(), (Keys{{nav_hold_off},
                                  {approach_hold_off},
                                  {glideslope_hold_off},
                                  {heading_hold_key},
                                  {wing_leveller_off},
                                  {wing_leveller_off}}));  // the knob centred, a host hold on
  // The start of the go-around leaves LOC-VOR and GLIDE P., clears the GLIDE P. latch and turns on
  // HDG SEL, all in the frame that sees the throttle.
  EXPECT_EQ(k.get("ap_go_around"), 1);
  EXPECT_EQ(k.get("ap_nav_mode"), 0);
  EXPECT_EQ(k.get("ap_heading_select"), 1);
  EXPECT_EQ(k.get("ap_glide_path"), 0);
  EXPECT_EQ(k.get("ap_glide_path_latched"), 0);
  EXPECT_EQ(k.lights(), "..L.E.") << "the LOC-VOR light goes out next frame";

  // The host has released its approach holds and holds the heading: HDG SEL on the bug, pitch
  // hold flies again and the go-around raises its reference.
  k.token(approach_hold, 0);
  k.token(glideslope_hold, 0);
  k.token(heading_hold, 1);
  // The altitude sent is the present 2000, since the aeroplane is level, and the rate is the
  // settled -700. The heading hold key appears again because the go-around still finds the heading
  // hold reading on.
  EXPECT_EQ(k.frame_keys(), (Keys{{altitude_reference, 2000},
                                  {vs_reference, -700},
                                  {heading_bug, 90},
                                  {heading_hold_key},
                                  {wing_leveller_off}}));
  // Below 2 degrees the go-around adds 0.001 a frame, after pitch hold has already flown on the
  // old reference.
  EXPECT_DOUBLE_EQ(k.get("ap_pitch_reference"), 1.001);
  EXPECT_EQ(k.lights(), "...DE.");

  // Throttles back: the go-around is over.
  k.token(throttle_2, 0.94);
  k.frames();
  EXPECT_EQ(k.get("ap_go_around"), 0);
  // Ending the go-around stops the raising but keeps the reference reached; it does not go back to
  // the value before.
  EXPECT_DOUBLE_EQ(k.get("ap_pitch_reference"), 1.001);
}

TEST(ApGoAround, NoGoAroundBelowTheThrottleLimitWithTheHostFlagOrOnGps) {
  struct Case {
    const char* what;
    double throttle, block, gps;
    // A refused go-around leaves the approach mode at 3. In the GPS row the mode becomes 2 through
    // the choice of source, and without an ILS mode the throttles start nothing.
    int mode_after;
  } cases[] = {
      {"throttle below 0.95", 0.9499, 0, 0, 3},
      {"the host's flag set", 1.0, 1, 0, 3},
      {"navigating by GPS", 1.0, 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Approach k;
    // The other throttle this time, so that the two tests between them cover both.
    k.token(throttle_1, c.throttle);
    k.token(go_around_block, c.block);
    k.token(gps_source, c.gps);
    k.frames();
    EXPECT_EQ(k.get("ap_go_around"), 0);
    EXPECT_EQ(k.get("ap_nav_mode"), c.mode_after);
  }
}

// The step is 0.001 a frame below 2 degrees, 0.01 from 2 up to 7.5, and 0.001 again up to 10. A
// reference at or above 10 is set to 10, so 9.9995 passes it to 10.0005 and is put back one frame
// later. The limit of 2000 ft/min is raw 2600.96, between the last two rates.
TEST(ApGoAround, PitchReferenceRaisedTowardTenDegreesBelow2000FeetPerMinute) {
  struct Case {
    double reference, raw_rate, after;
  } cases[] = {
      {0.0, 0, 0.001},      {1.9995, 0, 2.0005}, {2.0, 0, 2.01},  {7.495, 0, 7.505},   {7.5, 0, 7.501},
      {9.9995, 0, 10.0005}, {10.0, 0, 10.0},     {12.5, 0, 10.0}, {3.0, 2600.0, 3.01},  // 1999.4 ft/min
      {3.0, 2601.0, 3.0},                                                               // 2000.1 ft/min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reference << " at " << c.raw_rate);
    Cockpit k;
    k.engaged_in_flight();
    k.token(on_ground, 1);  // pitch hold would take its own reference
    // The throttles have to stay forward, or the go-around would end in this frame.
    k.token(throttle_1, 1.0);
    k.token(vertical_speed, c.raw_rate);
    k.set("ap_go_around", 1);
    k.set("ap_pitch_reference", c.reference);
    k.frames();
    // The expected sums are not exact in binary, hence the small tolerance.
    EXPECT_NEAR(k.get("ap_pitch_reference"), c.after, 1e-9);
  }
}

TEST(ApGoAround, ReleasesTheHoldsThatReadOn) {
  Cockpit k;
  k.engaged_in_flight();
  k.token(on_ground, 1);
  k.token(throttle_1, 1.0);
  k.set("ap_go_around", 1);
  k.set("ap_nav_mode", 1);
  k.token(wing_leveller, 1);
  k.token(nav_hold, 1);
  k.token(approach_hold, 1);
  k.token(heading_hold, 1);
  // The glide-slope release follows the approach release even though the glide-slope hold was not
  // set. The last wing leveller key is not the go-around's: the centred knob sends it because a
  // host hold reads on.
  EXPECT_EQ(k.frame_keys(), (Keys{{wing_leveller_off},
                                  {nav_hold_off},
                                  {approach_hold_off},
                                  {glideslope_hold_off},
                                  {heading_hold_key},
                                  {wing_leveller_off}}));
  EXPECT_EQ(k.get("ap_nav_mode"), 0);
}

// ---------------------------------------------------------------------------------------------
// GLIDE P.

TEST(ApGlidePath, TheButtonEngagesWithTheLocalizerAndRearmsTheGongOnTheMainPanelOnly) {
  // On the main panel the click lifts the gong inhibition even with the autopilot off, when GLIDE
  // P. itself is refused. The copy panel leaves the 2 standing.
  struct Case {
    const char* gauge;
    int inhibited_after;
  } cases[] = {{"ap_vx", 0}, {"apseul_vx", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    Cockpit k{c.gauge};
    k.set("ap_gong_inhibited", 2);
    EXPECT_EQ(k.press(glide_p, c.gauge), Keys{}) << "autopilot off";
    EXPECT_EQ(k.get("ap_gong_inhibited"), c.inhibited_after);
    k.token(master, 1);
    k.set("ap_available", 1);
    // Engaging selects the localizer mode with it and sets the latch, by which the disconnect
    // monitor later knows that GLIDE P. was in use.
    EXPECT_EQ(k.press(glide_p, c.gauge), Keys{{wing_leveller_off}});
    EXPECT_EQ(k.get("ap_glide_path"), 1);
    EXPECT_EQ(k.get("ap_glide_path_latched"), 1);
    EXPECT_EQ(k.get("ap_nav_mode"), 3);
    EXPECT_EQ(k.press(glide_p, c.gauge), Keys{});
    EXPECT_EQ(k.get("ap_glide_path"), 0);
    EXPECT_EQ(k.get("ap_glide_path_latched"), 0);
    // Switching GLIDE P. off clears the mode and its latch but keeps the localizer mode.
    EXPECT_EQ(k.get("ap_nav_mode"), 3);
    k.set("ap_turn_knob_off_centre", 1);
    k.press(glide_p, c.gauge);
    EXPECT_EQ(k.get("ap_glide_path"), 0) << "not with the turn knob out";
  }
}

// GLIDE P. flying in the air. A pitch of -1.0 lies between the two trim limits, -1.2 and -0.3, so
// the trim does not move and the tests see the rate law alone.
struct GlidePath : Cockpit {
  GlidePath() {
    engaged_in_flight();
    set("ap_glide_path", 1);
    token(pitch, -1.0);  // trim held
  }
};

TEST(ApGlidePath, VerticalSpeedByRadioHeight) {
  // Target 750 ft/min down (raw -975.36); radio heights in metres, x 3.281 for feet.
  struct Case {
    const char* what;
    // Up to and including 100 ft the target is flown as it is. From there to 500 ft it is changed
    // by 10 ft/min per unit of deviation: -750 less 10 x 2.5 is -775. Above 500 ft the present
    // rate is compared instead: more than 20 ft/min off the target moves the command 100 the other
    // way.
    double height_m, deviation, raw_rate;
    // The field keeps the exact command, and only the key value is rounded, so -775 is stored and
    // -800 sent.
    int command, sent;
  } cases[] = {
      {"99.97 ft: the target", 30.47, 5, 0, -750, -800},
      {"exactly 100 ft: the target", 100 / feet_per_metre, 5, 0, -750, -800},
      {"100.005 ft: less 10 x deviation", 30.48, 2.5, 0, -775, -800},
      {"deviation the other way", 30.48, -2.5, 0, -725, -725},
      {"499.99 ft", 152.39, 1, 0, -760, -800},
      {"above 500 ft, 30 ft/min steeper: 100 less steep", 152.41, 1, -780 * raw_per_fpm, -650, -700},
      {"30 ft/min shallower: 100 steeper", 152.41, 1, -720 * raw_per_fpm, -850, -900},
      {"within 20 ft/min: the target", 152.41, 1, -765 * raw_per_fpm, -750, -800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlidePath k;
    k.set("fd_target_vs", -975.36);
    k.token(radio_height, c.height_m);
    k.token(glideslope_deviation, c.deviation);
    k.token(vertical_speed, c.raw_rate);
    k.frames();
    EXPECT_EQ(k.get("ap_vs_command"), c.command);
    // Unlike pitch hold climbing or level, the glide path always sends altitude 0 here, below the
    // aeroplane, so that the host keeps descending.
    EXPECT_EQ(k.sent({altitude_reference, vs_reference}), (Keys{{altitude_reference, 0}, {vs_reference, c.sent}}));
    EXPECT_EQ(k.lights(), ".G..E.");
  }
}

TEST(ApGlidePath, RateSentRoundsDownToWholeHundredsFromHalfwayBelow) {
  // Target 0, between 100 and 500 ft: the command is -10 x the deviation.
  struct Case {
    // A negative rate with 50 or more left over its hundreds goes down to the next hundred: -750
    // and -751 both give -800. With less left it is sent unrounded, as -749 is, and positive rates
    // are left alone.
    double deviation;
    int command, sent;
  } cases[] = {
      {75, -750, -800}, {74.9, -749, -749}, {75.1, -751, -800}, {79.9, -799, -800}, {80, -800, -800},
      {70, -700, -700}, {4.9, -49, -49},    {5, -50, -100},     {-72, 720, 720},    {-75, 750, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation);
    GlidePath k;
    k.set("fd_target_vs", 0);
    // 60 m is 196.86 ft, inside the band where the deviation counts.
    k.token(radio_height, 60);
    k.token(glideslope_deviation, c.deviation);
    k.frames();
    EXPECT_EQ(k.get("ap_vs_command"), c.command);
    EXPECT_EQ(k.sent({vs_reference}), (Keys{{vs_reference, c.sent}}));
  }
  // Above 500 ft, a rate 30 ft/min steeper than a level target: 100 ft/min up.
  GlidePath k;
  // The deviation plays no part at this height, 656 ft. The present -30 is more than 20 below the
  // target of 0, so the command is 100 up, which the rounding leaves alone.
  k.set("fd_target_vs", 0);
  k.token(radio_height, 200);
  k.token(vertical_speed, -30 * raw_per_fpm);
  k.frames();
  EXPECT_EQ(k.sent({vs_reference}), (Keys{{vs_reference, 100}}));
}

// The raw pitch selects the key: at or below -1.2 the nose-high one, at or above -0.3 the nose-low
// one, and strictly between them trim_set with 0. Both limits belong to the outer ranges, as
// -1.1999 and -0.3001 show.
TEST(ApGlidePath, TrimByPitchBelow100Feet) {
  struct Case {
    double pitch_deg;
    Key trim;
  } cases[] = {
      {-5.0, {trim_nose_high}}, {-1.2, {trim_nose_high}}, {-1.1999, {trim_set, 0}},
      {-0.3001, {trim_set, 0}}, {-0.3, {trim_nose_low}},  {2.0, {trim_nose_low}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch_deg);
    GlidePath k;
    k.set("fd_target_vs", 0);
    k.token(radio_height, 20);
    k.token(pitch, c.pitch_deg);
    // The whole frame is compared to fix the order: trim, altitude, rate, and last the wing
    // leveller from the centred knob, as no host lateral hold is on.
    EXPECT_EQ(k.frame_keys(), (Keys{c.trim, {altitude_reference, 0}, {vs_reference, 0}, {wing_leveller_on}}));
  }
}

// The trim sent is the whole part of the reading plus 100, but not less than 3000: 2950.7 gives
// 3050, while 2900.9 gives exactly 3000. A reading far beyond the integer range saturates instead
// of wrapping.
TEST(ApGlidePath, OnTheGroundTheTrimIsSet) {
  struct Case {
    double trim_token;
    int trim;
  } cases[] = {
      {2950.7, 3050}, {2901, 3001}, {2900.9, 3000}, {2900, 3000}, {-5000, 3000}, {1e12, int32_max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trim_token);
    GlidePath k;
    k.set("fd_target_vs", 0);
    k.token(on_ground, 1);
    // Zero pitch selects the nose-low key, so that the ground trim at the end of the list stands
    // apart from the trim by pitch at its start.
    k.token(pitch, 0);
    k.token(elevator_trim, c.trim_token);
    EXPECT_EQ(
        k.frame_keys(),
        (Keys{{trim_nose_low}, {altitude_reference, 0}, {vs_reference, 0}, {trim_set, c.trim}, {wing_leveller_on}}));
    EXPECT_EQ(k.get("ap_ground_trim_value"), c.trim);
  }
}

// Both holds are ended in the frame as soon as the glide slope is armed or captured. In state 0
// they stay on beside GLIDE P.
TEST(ApGlidePath, TheGlideSlopeEndsTheAltitudeHolds) {
  for (int state : {0, 1, 2}) {
    SCOPED_TRACE(state);
    GlidePath k;
    k.set("fd_glideslope_state", state);
    k.set("ap_alt_hold", 1);
    k.set("ap_alt_soft", 1);
    k.frames();
    EXPECT_EQ(k.get("ap_alt_hold"), state > 0 ? 0 : 1);
    EXPECT_EQ(k.get("ap_alt_soft"), state > 0 ? 0 : 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The turn knob

TEST(ApTurnKnob, TheKnobCancelsTheOtherLateralModes) {
  // Leaving the detent releases the wing leveller and the host holds before the knob flies the
  // bank through the ailerons.
  const Keys out_of_detent{{wing_leveller_off}, {heading_hold_off}, {nav_hold_off}, {glideslope_hold_off}};
  struct Case {
    const char* what;
    Point at;
    double host_master;
    int available;
    Keys keys;
    // One click is 5 degrees, negative to the left, and marks the knob as out of its detent.
    int bank_after, off_centre_after;
  } cases[] = {
      {"left", knob_left, 1, 1, out_of_detent, -5, 1},
      {"left, not available", knob_left, 1, 0, out_of_detent, -5, 1},
      {"left, autopilot off", knob_left, 0, 1, {}, 0, 0},
      {"right", knob_right, 1, 1, out_of_detent, 5, 1},
      {"right, not available", knob_right, 1, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(master, c.host_master);
    k.set("ap_available", c.available);
    k.set("ap_heading_select", 1);
    k.set("ap_nav_mode", 1);
    k.set("ap_glide_path", 1);
    EXPECT_EQ(k.press(c.at), c.keys);
    EXPECT_EQ(k.get("ap_turn_knob_bank"), c.bank_after);
    EXPECT_EQ(k.get("ap_turn_knob_off_centre"), c.off_centre_after);
    // Despite its name this is the value expected in the modes: 0 once the knob has taken over, or
    // the 1 set above when the click was refused.
    const int cleared = c.keys.empty() ? 1 : 0;
    EXPECT_EQ(k.get("ap_heading_select"), cleared);
    EXPECT_EQ(k.get("ap_glide_path"), cleared);
  }
  // Back in the detent: the wing leveller.
  Cockpit k;
  k.token(master, 1);
  k.set("ap_turn_knob_off_centre", 1);
  k.set("ap_turn_knob_bank", 15);
  EXPECT_EQ(k.press(knob_centre), Keys{}) << "not available";
  k.set("ap_available", 1);
  // The centre returns the knob from 15 to 0 in one click. The wing leveller comes on last, after
  // the host holds that would compete with it have been released.
  EXPECT_EQ(k.press(knob_centre),
            (Keys{{heading_hold_off}, {nav_hold_off}, {glideslope_hold_off}, {wing_leveller_on}}));
  EXPECT_EQ(k.get("ap_turn_knob_bank"), 0);
  EXPECT_EQ(k.get("ap_turn_knob_off_centre"), 0);
}

// The present bank, in whole degrees, from the host's 0..360 reading.
double bank_token_for(int bank_whole) { return bank_whole <= 0 ? -bank_whole : 360 - bank_whole; }

struct TurnKnob : Cockpit {
  // The selected bank goes in as it is, even beyond 30 degrees, so that the limiting in the first
  // frame can be tested. On the ground no pitch mode sends keys.
  explicit TurnKnob(int knob) {
    engaged_in_flight();
    token(on_ground, 1);
    set("ap_turn_knob_off_centre", 1);
    set("ap_turn_knob_bank", knob);
  }
};

// The knob is limited first, and the base is then chosen from the limited value: 35 becomes 30 and
// gives 370. The base grows in bands of 5 degrees, 180, 200, 280, 310, 340 and 370, and takes the
// sign of the knob.
TEST(ApTurnKnob, BankLimitedTo30DegreesAndTheAileronBaseByBank) {
  struct Case {
    int knob, knob_after, base;
  } cases[] = {
      {35, 30, 370},    {30, 30, 370},    {26, 26, 370},    {25, 25, 340},    {21, 21, 340},    {20, 20, 310},
      {16, 16, 310},    {15, 15, 280},    {11, 11, 280},    {10, 10, 200},    {6, 6, 200},      {5, 5, 180},
      {1, 1, 180},      {-1, -1, -180},   {-5, -5, -180},   {-6, -6, -200},   {-10, -10, -200}, {-11, -11, -280},
      {-15, -15, -280}, {-16, -16, -310}, {-20, -20, -310}, {-21, -21, -340}, {-25, -25, -340}, {-26, -26, -370},
      {-30, -30, -370}, {-35, -30, -370}, {0, 0, 999},  // 0 keeps the base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    TurnKnob k(c.knob);
    // A marker value that no band yields, so a base left unchanged at knob 0 can be told from one
    // that was computed.
    k.set("ap_aileron_base", 999);
    // The present bank equals the selected one, so the error adds nothing and the aileron key is
    // the base itself.
    k.token(bank_360, bank_token_for(c.knob_after));  // at the selected bank
    k.frames();
    EXPECT_EQ(k.get("ap_turn_knob_bank"), c.knob_after);
    EXPECT_EQ(k.get("ap_aileron_base"), c.base);
    EXPECT_EQ(k.sent({aileron}), (Keys{{aileron, c.base}}));
  }
}

// The error is the present bank less the knob. From 1, 5 and 10 degrees it adds 1000, 3000 and
// 6000 to the base with its own sign; from 15 degrees the key is 8000 without the base. At knob 15
// and bank 20 that is 280 + 3000 = 3280; at bank 14 it is 280 - 1000 = -720.
TEST(ApTurnKnob, AileronByBankError) {
  struct Case {
    int knob, bank;
    int aileron;
  } cases[] = {
      // Knob at 15 degrees, base 280.
      {15, 31, 8000},
      {15, 30, 8000},
      {15, 29, 6280},
      {15, 25, 6280},
      {15, 24, 3280},
      {15, 20, 3280},
      {15, 19, 1280},
      {15, 16, 1280},
      {15, 15, 280},
      {15, 14, -720},
      {15, 11, -720},
      {15, 10, -2720},
      {15, 6, -2720},
      {15, 5, -5720},
      {15, 3, -5720},
      {15, 1, -5720},
      {15, 0, -8000},
      {15, -10, -8000},
      // Knob at -30 degrees, base -370.
      {-30, -30, -370},
      {-30, -45, -8000},
      {-30, -15, 8000},
      {-30, -20, 5630},
      {-30, -31, -1370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "knob " << c.knob << ", bank " << c.bank);
    TurnKnob k(c.knob);
    k.token(bank_360, bank_token_for(c.bank));
    k.frames();
    // Checks the conversion of the host's reading along with the law, since a wrong bank would
    // make the aileron row misleading.
    EXPECT_EQ(k.get("ap_bank_whole"), c.bank);
    EXPECT_EQ(k.sent({aileron}), (Keys{{aileron, c.aileron}}));
  }
  // The knob out of its detent with the host autopilot off: no aileron.
  TurnKnob off(15);
  off.token(master, 0.5);
  off.frames();
  EXPECT_EQ(off.sent({aileron}), Keys{});
}

// Below 180 the reading is negated, and from 180 it is taken from 360; the fraction is cut after
// that. So 190.5 gives 169.5 and then 169, not 170. A reading above 359 or below 0 keeps the last
// bank.
TEST(ApTurnKnob, BankInWholeDegreesFromTheHostsReading) {
  struct Case {
    double token;
    int bank;
  } cases[] = {
      {0, 0},       {0.6, 0}, {10.7, -10}, {179.9, -179}, {180, 180},
      {190.5, 169}, {359, 1}, {359.5, 77}, {360, 77},     {-0.5, 77},  // outside 0..359: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Cockpit k;
    // A value none of the valid readings gives, so a kept bank is recognisable.
    k.set("ap_bank_whole", 77);
    k.token(bank_360, c.token);
    k.frames();
    EXPECT_EQ(k.get("ap_bank_whole"), c.bank);
  }
}

TEST(ApTurnKnob, CentredTheWingLevellerHoldsUnlessAHostLateralHoldFlies) {
  struct Case {
    // The wing leveller goes on only when all three read exactly off, and off when one reads
    // exactly on. With 0.5 neither holds, so no key is sent and the knob's bank stays at 10.
    double heading, nav, approach;
    Keys keys;
    int bank_after;
  } cases[] = {
      {0, 0, 0, {{wing_leveller_on}}, 0},
      {1, 0, 0, {{wing_leveller_off}}, 0},
      {0, 1, 0, {{wing_leveller_off}}, 0},
      {0, 0, 1, {{wing_leveller_off}}, 0},
      {0.5, 0, 0, {}, 10},  // neither: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " " << c.nav << " " << c.approach);
    Cockpit k;
    k.engaged_in_flight();
    k.token(on_ground, 1);
    k.token(heading_hold, c.heading);
    k.token(nav_hold, c.nav);
    k.token(approach_hold, c.approach);
    k.set("ap_heading_select", 1);
    k.set("ap_turn_knob_bank", 10);
    k.frames();
    EXPECT_EQ(k.sent({wing_leveller_on, wing_leveller_off}), c.keys);
    EXPECT_EQ(k.get("ap_turn_knob_bank"), c.bank_after);
  }
}

// ---------------------------------------------------------------------------------------------
// Turn coordination

TEST(ApTurnCoordination, TheRudderFollowsTheBallInATurn) {
  struct Case {
    // From 5 degrees of bank the rudder steps 100 a frame against a ball more than 5 off centre.
    // The step is taken while the rudder is within 5000, or within 12000 once the ball is beyond
    // 20. The limit is tested before the step, so 5000 still becomes 5100, but 5001 stays.
    double bank_deg, ball_value;
    // With the ball within 5, or the wings near level, the rudder goes 100 a frame toward 0
    // without passing it: -80 becomes 0. The state is 1 in a turn, 2 while returning near level
    // and 0 once there.
    int before, after, state_after;
  } cases[] = {
      {10, -10, 0, 100, 1},
      {10, -20, 0, 100, 1},
      {10, -5.01, 0, 100, 1},
      {10, -10, 5000, 5100, 1},
      {10, -10, 5001, 5001, 1},
      {10, -20.01, 6000, 6100, 1},
      {10, -25, 12000, 12100, 1},
      {10, -25, 12001, 12001, 1},
      {-10, 10, 0, -100, 1},
      {-10, 20, -5000, -5100, 1},
      {-10, 20, -5001, -5001, 1},
      {10, 20.01, -12000, -12100, 1},
      {10, 25, -12001, -12001, 1},
      {10, -5, 300, 200, 1},
      {10, 5, -80, 0, 1},
      {10, 0, 100, 0, 1},
      {5, -10, 0, 100, 1},
      {-5, -10, 0, 100, 1},
      // Within 5 degrees of level the rudder returns to neutral, 100 a frame.
      {4.99, -10, 250, 150, 2},
      {-4.99, -10, 50, 0, 0},
      {0, 0, -250, -150, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bank " << c.bank_deg << ", ball " << c.ball_value << ", rudder " << c.before);
    Cockpit k;
    k.engaged_in_flight();
    k.token(on_ground, 1);
    k.set("ap_rudder_coordination", 1);
    k.set("ap_rudder_value", c.before);
    k.token(bank, c.bank_deg);
    k.token(ball, c.ball_value);
    k.frames();
    EXPECT_EQ(k.get("ap_rudder_value"), c.after);
    EXPECT_EQ(k.get("ap_rudder_state"), c.state_after);
    // The key is sent in each case, even when the value stayed at its limit.
    EXPECT_EQ(k.sent({rudder}), (Keys{{rudder, c.after}}));
  }
}

TEST(ApTurnCoordination, NotWhileTheHostCoordinatesNorWithoutTheAutopilot) {
  Cockpit k;
  k.engaged_in_flight();
  k.token(on_ground, 1);
  // The host's own coordination is read through a calculator expression, so it is set there and
  // not as a token. Its result shows up in auto_coordination_result.
  k.host().set_calculator("(A:AUTO COORDINATION,bool)", 1.0);
  k.set("ap_rudder_coordination", 1);
  // A rudder already deflected shows that the law neither adds to it nor returns it while the host
  // coordinates.
  k.set("ap_rudder_value", 300);
  k.token(bank, 20);
  k.token(ball, -15);
  k.frames();
  EXPECT_EQ(k.get("auto_coordination_result"), 1.0);
  EXPECT_EQ(k.get("ap_rudder_state"), 5) << "idle, as at load";
  EXPECT_EQ(k.sent({rudder}), Keys{});

  Cockpit idle;
  idle.token(bank, 20);
  idle.token(ball, -15);
  idle.frames();
  EXPECT_EQ(idle.sent({rudder}), Keys{});
}

TEST(ApTurnCoordination, TheAutopilotOffReturnsTheRudderToNeutral) {
  Cockpit k;
  k.engaged_in_flight();
  k.set("ap_rudder_coordination", 1);
  k.set("ap_pitch_hold", 1);
  k.token(bank, 20);
  k.token(ball, -15);
  // Three frames at 100 each bring the rudder to 300, which the return below then has to undo step
  // by step.
  k.frames(3);
  EXPECT_EQ(k.get("ap_rudder_value"), 300);
  EXPECT_EQ(k.get("ap_rudder_state"), 1);
  k.token(master, 0);
  k.clear();
  k.frames(5);
  // Five frames run but three keys are sent: once the rudder reaches 0 the state goes to 0 and the
  // sending stops.
  EXPECT_EQ(k.sent({rudder}), (Keys{{rudder, 200}, {rudder, 100}, {rudder, 0}}));
  EXPECT_EQ(k.get("ap_rudder_state"), 0);
  EXPECT_EQ(k.get("ap_rudder_coordination"), 0);
}

// ---------------------------------------------------------------------------------------------
// Losing the autopilot

TEST(ApModesOff, WithoutAvailabilityTheHostAutopilotIsSwitchedOff) {
  struct Case {
    const char* what;
    double host_master;
    std::vector<uint32_t> holds_on;
    Keys keys;
  } cases[] = {
      {"every hold on",
       1,
       {wing_leveller, heading_hold, nav_hold, approach_hold},
       {{master_off},
        {wing_leveller_off},
        {heading_hold_off},
        {nav_hold_off},
        {approach_hold_off},
        {glideslope_hold_off}}},
      {"the glide-slope hold alone", 1, {glideslope_hold}, {{master_off}, {glideslope_hold_off}}},
      {"no hold", 1, {}, {{master_off}}},
      // Already off: the holds are released here and again as the modes are cleared.
      {"host autopilot off", 0, {wing_leveller}, {{wing_leveller_off}, {wing_leveller_off}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k;
    k.token(master, c.host_master);
    for (uint32_t t : c.holds_on) k.token(t, 1);
    EXPECT_EQ(k.frame_keys(), c.keys);
  }
}

TEST(ApModesOff, TheHostAutopilotOffClearsEveryMode) {
  // Both panels run, yet the keys expected below appear once: the copy takes no part in clearing
  // the modes.
  Cockpit k{"ap_vx", "apseul_vx"};
  k.engaged_in_flight();
  k.token(altitude_hold, 1);
  k.token(heading_hold, 1);
  k.set("ap_alt_soft", 1);
  k.set("ap_heading_select", 1);
  k.set("ap_nav_mode", 1);
  k.set("ap_glide_path", 1);
  // First a frame with everything on, to show that the lights burn on both panels before they are
  // expected to go out.
  k.frames();
  EXPECT_EQ(k.lights(), ".GLDES");
  EXPECT_EQ(k.lights("apseul_vx"), ".GLDES");

  k.token(master, 0);
  k.token(heading_hold, 0);
  // One hold left on by the host, so that the clearing has something to release; the approach
  // release goes out after it.
  k.token(nav_hold, 1);
  // Set after the frame above, which would otherwise have acted on some of these before the host
  // autopilot went off.
  for (const char* on : {"ap_pitch_hold", "ap_alt_hold", "ap_turn_knob_off_centre", "ap_wheel_up_clicked",
                         "ap_wheel_down_clicked", "ap_wheel_image_timer_on", "ap_rudder_coordination"})
    k.set(on, 1);
  k.set("ap_turn_knob_bank", 10);
  k.set("ap_rudder_state", 1);
  k.set("ap_wheel_image_until_tick", 500);
  EXPECT_EQ(k.frame_keys(), (Keys{{nav_hold_off}, {approach_hold_off}, {rudder, 0}}));
  for (const char* cleared :
       {"ap_pitch_hold", "ap_alt_hold", "ap_alt_soft", "ap_heading_select", "ap_nav_mode", "ap_glide_path",
        "ap_turn_knob_off_centre", "ap_turn_knob_bank", "ap_wheel_up_clicked", "ap_wheel_down_clicked",
        "ap_wheel_image_timer_on", "ap_wheel_image_until_tick", "ap_rudder_coordination"})
    EXPECT_EQ(k.get(cleared), 0) << cleared;
  EXPECT_EQ(k.get("ap_rudder_state"), 0) << "returned to neutral at once from 0";
  EXPECT_EQ(k.lights(), "......");
  EXPECT_EQ(k.lights("apseul_vx"), "......");

  // A host autopilot that reads neither on nor off clears nothing.
  Cockpit half;
  half.token(master, 0.5);
  half.set("ap_pitch_hold", 1);
  half.set("ap_nav_mode", 2);
  half.frames();
  // Clearing needs a reading of exactly 0, so a value in between leaves the modes as they were.
  EXPECT_EQ(half.get("ap_pitch_hold"), 1);
  EXPECT_EQ(half.get("ap_nav_mode"), 2);
}

// ---------------------------------------------------------------------------------------------
// Night, and the copy panel

TEST(ApPanel, NightFaceAndTurnKnob) {
  // The night lighting swaps the face and the turn knob's image, depth 9 by day and 10 by night.
  // Both knob images take the selected bank, so the knob does not jump when the lighting changes.
  Cockpit k;
  k.engaged_in_flight();
  k.token(on_ground, 1);
  k.set("ap_turn_knob_off_centre", 1);
  k.set("ap_turn_knob_bank", -10);
  k.frames();
  EXPECT_FALSE(k.shown("ap_vx", 1));
  EXPECT_TRUE(k.shown("ap_vx", 9));
  EXPECT_FALSE(k.shown("ap_vx", 10));
  EXPECT_EQ(k.value("ap_vx", 9), -10);
  k.set("panel_night_lighting_on", 1);
  k.frames();
  EXPECT_TRUE(k.shown("ap_vx", 1));
  EXPECT_FALSE(k.shown("ap_vx", 9));
  EXPECT_TRUE(k.shown("ap_vx", 10));
  EXPECT_EQ(k.value("ap_vx", 10), -10);
  EXPECT_TRUE(k.shown("ap_vx", 7)) << "the wheel at rest by night";
  EXPECT_FALSE(k.shown("ap_vx", 4));
}

TEST(ApPanel, TheCopyShowsTheLightsOfTheModesAndSendsNothing) {
  struct Case {
    const char* what;
    // State and tokens are applied after the common start, so a row can take back availability or
    // the host autopilot. The fields are compared again after the frame to show that the copy only
    // reads them.
    std::vector<std::pair<const char*, double>> state;
    std::vector<std::pair<uint32_t, double>> tokens;
    std::string lights;
  } cases[] = {
      {"engaged", {}, {}, "....E."},
      {"pitch hold not yet engaged on the ground", {}, {{on_ground, 1}}, "....E."},
      {"SOFT with the host's altitude hold", {{"ap_alt_soft", 1}}, {{altitude_hold, 1}}, "....ES"},
      {"HOLD without the host's altitude hold", {{"ap_alt_hold", 1}}, {}, "....E."},
      {"HDG SEL", {{"ap_heading_select", 1}}, {}, "...DE."},
      {"LOC-VOR and GLIDE P.", {{"ap_nav_mode", 3}, {"ap_glide_path", 1}}, {}, ".GL.E."},
      {"not available", {{"ap_available", 0}, {"ap_nav_mode", 3}, {"ap_heading_select", 1}}, {}, "......"},
      {"host autopilot off", {{"ap_alt_soft", 1}, {"ap_nav_mode", 1}}, {{master, 0}, {altitude_hold, 1}}, "......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cockpit k{"apseul_vx"};
    k.engaged_in_flight();
    k.set("ap_pitch_hold", 1);
    for (const auto& [name, value] : c.state) k.set(name, value);
    for (const auto& [id, value] : c.tokens) k.token(id, value);
    EXPECT_EQ(k.frame_keys(), Keys{});
    // The lights follow the modes that are set, but without availability or with the host
    // autopilot off all six stay dark, whatever the modes say.
    EXPECT_EQ(k.lights("apseul_vx"), c.lights);
    for (const auto& [name, value] : c.state) EXPECT_EQ(k.get(name), value) << name << " left as it was";
  }
  // Pitch hold is engaged by ap_vx alone.
  Cockpit copy{"apseul_vx"};
  // Conditions in which the main panel would engage pitch hold in its first frame; the copy leaves
  // that to it.
  copy.engaged_in_flight();
  copy.frames();
  EXPECT_EQ(copy.get("ap_pitch_hold"), 0);
}

// ---------------------------------------------------------------------------------------------
// The disconnect monitor

struct Monitor : Cockpit {
  // Loads the monitor alone with its supplies in order, so that a test's own change is the only
  // cause of a warning. Both hydraulic pressures matter here.
  Monitor() : Cockpit({"ap_off_light_rq"}) {
    set("bus_pp11_powered", 1);
    set("hyd_press_green", 3000);
    set("hyd_press_blue", 3000);
  }
  // The gong dispatcher answering a request.
  void gong_given() {
    // Answers only a request that is waiting: the state goes from 1, requested, to 2, given, and 9
    // marks this warning as the gong's owner. Without a request the call does nothing.
    if (get("ap_gong_state") == 1) {
      set("ap_gong_state", 2);
      set("gong_owner", 9);
    }
  }
};

TEST(ApDisconnect, LosingTheHostAutopilotWarns77TicksWithOneGongRequest) {
  Monitor k;
  k.token(master, 1);
  // The monitor must first see the autopilot on; only then does a later off reading count as a
  // loss.
  k.frames();
  EXPECT_EQ(k.get("ap_was_engaged"), 1) << "the host autopilot seen on";
  k.token(ticks, 1000);
  k.token(master, 0);
  k.frames();  // tick 1001
  EXPECT_EQ(k.get("ap_disconnect_cause"), 1);
  // The frame runs at tick 1001, and 77 more make 1078.
  EXPECT_EQ(k.get("ap_disconnect_until_tick"), 1078);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  EXPECT_EQ(k.get("ap_gong_state"), 1);
  k.gong_given();
  int warning_frames = 1;
  // The bound of 100 keeps a warning that never ends from hanging the test; the count below would
  // then fail.
  for (int i = 0; i < 100 && k.get("ap_disconnect_warning") == 1; ++i) {
    k.frames();
    EXPECT_EQ(k.get("ap_gong_state"), k.get("ap_disconnect_warning") == 1 ? 2 : 0) << "one request";
    warning_frames += k.get("ap_disconnect_warning") == 1 ? 1 : 0;
  }
  // The warning is on from tick 1001 to tick 1077 and goes out at 1078, which makes 77 frames
  // including the first.
  EXPECT_EQ(warning_frames, 77);
  EXPECT_EQ(k.get("ap_disconnect_cause"), 0);
  EXPECT_EQ(k.get("ap_disconnect_timer_on"), 0);
  EXPECT_EQ(k.get("ap_was_engaged"), 0);
  EXPECT_EQ(k.get("gong_owner"), 0) << "the gong released";
  EXPECT_EQ(k.get("ap_gong_inhibited"), 0);
  // With ap_was_engaged cleared, an autopilot that simply stays off must not start the warning
  // again.
  k.frames(10);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_gong_state"), 0);
}

TEST(ApDisconnect, DisengagingWithEngageGivesNoWarning) {
  Cockpit k{"ap_vx", "ap_off_light_rq"};
  k.set("bus_pp11_powered", 1);
  k.set("hyd_press_green", 3000);
  k.set("hyd_press_blue", 3000);
  k.engaged_in_flight();
  k.frames();
  EXPECT_EQ(k.get("ap_was_engaged"), 1);
  // The click clears ap_was_engaged before the host's token drops, so the monitor no longer takes
  // the off reading for a loss.
  k.press(engage);
  k.token(master, 0);
  k.frames(3);
  EXPECT_EQ(k.get("ap_disconnect_cause"), 0);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_gong_state"), 0);
}

TEST(ApDisconnect, WithoutPp11TheCauseWaitsForPp11) {
  Monitor k;
  k.set("ap_was_engaged", 1);
  k.set("bus_pp11_powered", 0);
  // The cause is found without PP.11, but neither the timer nor the warning nor the gong starts,
  // however long it lasts.
  k.frames(50);
  EXPECT_EQ(k.get("ap_disconnect_cause"), 1);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_disconnect_timer_on"), 0);
  EXPECT_EQ(k.get("ap_gong_state"), 0);
  k.set("bus_pp11_powered", 1);
  // The supply is back and the stored cause starts the warning in this same frame.
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  EXPECT_EQ(k.get("ap_gong_state"), 1);
  // PP.11 lost during the warning: the warning holds until PP.11 returns.
  k.frames(10);
  k.set("bus_pp11_powered", 0);
  // Well past the 77 ticks: without the bus the end of the timer is not acted on either, and the
  // first frame with the bus back ends the warning.
  k.frames(200);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  k.set("bus_pp11_powered", 1);
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0) << "its time has long run out";
}

TEST(ApDisconnect, AWarningEndingWithGlidePathOnInhibitsTheNextGong) {
  Monitor k;
  k.set("ap_was_engaged", 1);
  k.set("ap_glide_path", 1);
  // The first 77 frames show the warning and the 78th ends it.
  k.frames(78);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_gong_inhibited"), 2);
  EXPECT_EQ(k.get("ap_glide_path_latched"), 0);
  // The next disconnection warns without a gong request.
  k.set("ap_was_engaged", 1);
  // Back to no request, so that a new one would show as 1 in the check below.
  k.set("ap_gong_state", 0);
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  EXPECT_EQ(k.get("ap_gong_state"), 0);
  // Its end with GLIDE P. off lifts the inhibition.
  k.set("ap_glide_path", 0);
  // Together with the frame above this makes 78, which again just passes the end of the warning.
  k.frames(77);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_gong_inhibited"), 0);
}

TEST(ApDisconnect, EngagedAgainDuringTheWarningTheWarningStillEndsAndReleasesTheGong) {
  Monitor k;
  k.set("ap_was_engaged", 1);
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  k.gong_given();
  k.frames(10);
  k.token(master, 1);  // engaged again
  // Being engaged again clears the cause at once, but a warning already started runs out its own
  // time.
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_cause"), 0);
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  // The start frame counts as 0; then 10, 1 and 65 frames make 76, one short of the end.
  k.frames(65);  // 77 ticks from the start
  EXPECT_EQ(k.get("ap_disconnect_warning"), 1);
  k.frames();
  EXPECT_EQ(k.get("ap_disconnect_warning"), 0);
  EXPECT_EQ(k.get("ap_gong_state"), 0);
  EXPECT_EQ(k.get("gong_owner"), 0);
  k.frames();
  // The monitor marks the autopilot as engaged only after the old warning is over, so from here a
  // new loss can be warned.
  EXPECT_EQ(k.get("ap_was_engaged"), 1) << "watched again";
}

TEST(ApDisconnect, Causes) {
  // With the host autopilot reading 1.0 the monitor clears, in the same frame, any cause it has
  // found; a host autopilot reading neither on nor off keeps them, and so shows each cause.
  struct Case {
    const char* what;
    double host_master;
    // Either hydraulic system at 1400 psi or less is a cause here, although one good system is
    // enough for availability. PP.11 off and a host autopilot reading 0 also give cause 1.
    int pp11, green, blue, latched, glide;
    // Cause 2 needs the latch: either GLIDE P. has gone off, or, above 100 ft, the NAV signal or
    // the glide slope is lost while an engine reads below 12800. The height of 31 m is 101.7 ft
    // and 30.47 m is 99.97 ft, one on each side of the limit.
    double height_m, engine_1, engine_2, signal, glideslope_valid_token;
    int cause;
  } cases[] = {
      {"host autopilot off", 0, 1, 3000, 3000, 0, 0, 0, 20000, 20000, 1, 1, 1},
      {"on: nothing", 1, 1, 1400, 3000, 1, 0, 0, 20000, 20000, 1, 1, 0},
      {"green at 1400 psi", 0.5, 1, 1400, 3000, 0, 0, 0, 20000, 20000, 1, 1, 1},
      {"blue at 1400 psi", 0.5, 1, 3000, 1400, 0, 0, 0, 20000, 20000, 1, 1, 1},
      {"both above", 0.5, 1, 1401, 1401, 0, 0, 0, 20000, 20000, 1, 1, 0},
      {"PP.11 off", 0.5, 0, 3000, 3000, 0, 0, 0, 20000, 20000, 1, 1, 1},
      {"GLIDE P. lost", 0.5, 1, 3000, 3000, 1, 0, 0, 20000, 20000, 1, 1, 2},
      {"GLIDE P. on, all well", 0.5, 1, 3000, 3000, 1, 1, 31, 12799, 20000, 1, 1, 0},
      {"no NAV signal above 100 ft, an engine low", 0.5, 1, 3000, 3000, 1, 1, 31, 12799, 20000, 0, 1, 2},
      {"glide slope invalid, the other engine low", 0.5, 1, 3000, 3000, 1, 1, 31, 20000, 12799, 1, 0, 2},
      {"below 100 ft", 0.5, 1, 3000, 3000, 1, 1, 30.47, 12799, 20000, 0, 0, 0},
      {"both engines at 12800", 0.5, 1, 3000, 3000, 1, 1, 31, 12800, 12800, 0, 0, 0},
      {"not latched", 0.5, 1, 3000, 3000, 0, 0, 31, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Monitor k;
    k.set("ap_was_engaged", 1);
    k.token(master, c.host_master);
    k.set("bus_pp11_powered", c.pp11);
    k.set("hyd_press_green", c.green);
    k.set("hyd_press_blue", c.blue);
    k.set("ap_glide_path_latched", c.latched);
    k.set("ap_glide_path", c.glide);
    k.token(radio_height, c.height_m);
    k.token(engine_value_1, c.engine_1);
    k.token(engine_value_2, c.engine_2);
    k.token(nav1_signal, c.signal);
    k.token(glideslope_valid, c.glideslope_valid_token);
    k.frames();
    EXPECT_EQ(k.get("ap_disconnect_cause"), c.cause);
    // Cause 1 found without PP.11 is stored but not yet shown, hence the extra condition on the
    // bus.
    EXPECT_EQ(k.get("ap_disconnect_warning"), c.cause == 2 || (c.cause == 1 && c.pp11 == 1) ? 1 : 0);
  }
}

TEST(ApDisconnect, TheGongIsReleasedOnlyOnceTheWarningIsOver) {
  Monitor k;
  k.set("gong_owner", 9);
  k.set("ap_disconnect_warning", 1);
  k.frames();
  EXPECT_EQ(k.get("gong_owner"), 9);
  k.set("ap_disconnect_warning", 0);
  // The monitor releases the gong only while the owner is its own 9; clearing another owner's
  // number would cut that warning short.
  k.set("gong_owner", 4);  // another warning's gong
  k.frames();
  EXPECT_EQ(k.get("gong_owner"), 4);
  k.set("gong_owner", 9);
  k.frames();
  EXPECT_EQ(k.get("gong_owner"), 0);
}

// ---------------------------------------------------------------------------------------------
// Values out of range saturate in the integer fields and key values

TEST(ApSaturation, OutOfRangeValuesSaturate) {
  {
    SCOPED_TRACE("vertical speed taken at pitch hold engagement");
    for (const auto& [raw, command] : {std::pair{1e12, int32_max}, std::pair{-1e12, int32_min}}) {
      Cockpit k;
      k.engaged_in_flight();
      k.token(vertical_speed, raw);
      // Saturates the altitude reference in the same frame, independently of the rate.
      k.token(altitude, 1e11);
      k.frames();
      EXPECT_EQ(k.get("ap_vs_command"), command);
      EXPECT_EQ(k.sent({vs_reference}), (Keys{{vs_reference, command}}));
      EXPECT_EQ(k.get("ap_altitude_reference"), int32_max);
    }
  }
  {
    SCOPED_TRACE("altitude captured");
    Cockpit k;
    k.engaged_in_flight();
    k.set("ap_alt_soft", 1);
    k.token(altitude, -1e11);
    k.frames();
    EXPECT_EQ(k.get("ap_altitude_reference"), int32_min);
    EXPECT_EQ(k.sent({altitude_reference}), (Keys{{altitude_reference, int32_min}}));
  }
  {
    SCOPED_TRACE("glide path target");
    GlidePath k;
    k.set("fd_target_vs", -1e12);
    // Below 100 ft the command is the target itself, so nothing else changes the saturated value.
    // The rounding leaves it alone too, as it ends in 48, less than 50.
    k.token(radio_height, 20);
    k.frames();
    EXPECT_EQ(k.get("ap_vs_command"), int32_min);
    EXPECT_EQ(k.sent({vs_reference}), (Keys{{vs_reference, int32_min}}));
  }
  {
    SCOPED_TRACE("turn knob stepped from the end of its range");
    Cockpit k;
    k.token(master, 1);
    k.set("ap_available", 1);
    // A step of 5 further down would overflow the integer; the click has to stay at the limit, and
    // the next frame brings the knob within 30 degrees.
    k.set("ap_turn_knob_bank", int32_min);
    k.press(knob_left);
    EXPECT_EQ(k.get("ap_turn_knob_bank"), int32_min);
    k.frames();
    EXPECT_EQ(k.get("ap_turn_knob_bank"), -30);
  }
  {
    SCOPED_TRACE("timers at a tick count beyond their range end at once");
    Monitor m;
    m.set("ap_was_engaged", 1);
    // A tick count too large for the timer's field. The warning must end in the frame that would
    // have started it, instead of waiting for a tick that the field cannot hold.
    m.token(ticks, 1e10);
    m.frames();
    EXPECT_EQ(m.get("ap_disconnect_warning"), 0);
    EXPECT_EQ(m.get("ap_disconnect_cause"), 0);
    Cockpit k;
    k.token(master, 1);
    k.token(ticks, 1e10);
    k.press(wheel_up);
    // The roll ends in the first frame after the click, so the wheel is already back on depth 4,
    // its image at rest by day.
    k.frames();
    EXPECT_EQ(k.get("ap_wheel_up_clicked"), 0);
    EXPECT_TRUE(k.shown("ap_vx", 4));
  }
}

}  // namespace
