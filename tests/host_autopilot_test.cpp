// The simulator's own autopilot in the host: its key events (what each does to the holds and
// targets, which holds exclude which, the approach's arming and captures) and each hold flown to
// its target and held there.
//
// The holds are flown here by a small kinematic stand-in of the aircraft written for these tests
// (first-order bank and pitch following the command, turn rate from bank and speed, climb rate
// from pitch and speed, a speed that follows the throttles, the position from heading and speed,
// and the localizer and glide-slope needles computed from that position). It is not the host's
// flight model, which arrives on another branch: the modes are to be flown again on it.

#include "host/host_autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "host/aircraft_model.h"
#include "host/token_store.h"

namespace {

using namespace host::ap_token;
using host::FlightCommand;
using host::HostAutopilot;
using host::TokenStore;

constexpr double dt = 1.0 / 18.0;
constexpr double deg = std::numbers::pi / 180.0;
constexpr double ms_per_knot = 1852.0 / 3600.0;
constexpr double fpm_per_ms = 60.0 / 0.3048;

constexpr uint32_t AP_ON = 0x10100, AP_OFF = 0x100ff, DISCONNECT = 0x1022e;
constexpr uint32_t WING_LEVELER_ON = 0x10111, WING_LEVELER_OFF = 0x10119;
constexpr uint32_t HEADING_TOGGLE = 0x1010f, HEADING_OFF = 0x10117;
constexpr uint32_t GPS_ON = 0x10113, NAV_OFF = 0x1011b;
constexpr uint32_t APPROACH_ON = 0x1010d, APPROACH_OFF = 0x10115, GLIDESLOPE_OFF = 0x10116;
constexpr uint32_t ALTITUDE_ON = 0x100be, YAW_DAMPER_ON = 0x101a1, YAW_DAMPER_OFF = 0x101a0;
constexpr uint32_t SET_VS = 0x101f4, SET_HEADING = 0x101fa, SET_ALTITUDE = 0x1024c;
constexpr uint32_t NAV = 0x11080, BACK_COURSE = 0x11081, VS_HOLD = 0x11082, ATTITUDE = 0x11083;
constexpr uint32_t AIRSPEED = 0x11084, MACH = 0x11085, SET_AIRSPEED = 0x11086, SET_MACH = 0x11087;

constexpr uint32_t all_holds[] = {master,
                                  wing_leveler,
                                  nav_hold,
                                  heading_hold,
                                  altitude_hold,
                                  approach_hold,
                                  glideslope_hold,
                                  speed_hold,
                                  attitude_hold,
                                  vertical_speed_hold,
                                  altitude_captured,
                                  gps_hold,
                                  localizer_captured,
                                  glideslope_armed,
                                  back_course,
                                  mach_hold,
                                  yaw_damper};

double heading_error(double from, double to) { return std::remainder(to - from, 360.0); }

// ---------------------------------------------------------------------------------------------
// The events

struct Event {
  uint32_t id;
  int32_t value = 0;
};

void apply(HostAutopilot& ap, TokenStore& t, std::initializer_list<Event> events) {
  for (const Event& e : events) EXPECT_TRUE(ap.apply(e.id, e.value, t)) << std::hex << e.id;
}

// An autopilot with its master engaged, at 180 knots.
struct Engaged {
  HostAutopilot ap;
  TokenStore t;
  Engaged() {
    t.set(0x3d, 180.0);
    apply(ap, t, {{AP_ON}});
  }
};

TEST(HostAutopilotEvents, EachEventSetsItsHoldOrTarget) {
  struct Case {
    const char* what;
    std::initializer_list<Event> before;  // after the master is engaged
    Event event;
    uint32_t token;
    double expected;
  };
  const Case cases[] = {
      {"master on", {}, {AP_ON}, master, 1.0},
      {"master off", {}, {AP_OFF}, master, 0.0},
      {"disconnect", {}, {DISCONNECT}, master, 0.0},
      {"wing leveller on", {}, {WING_LEVELER_ON}, wing_leveler, 1.0},
      {"wing leveller on, sent again", {{WING_LEVELER_ON}}, {WING_LEVELER_ON}, wing_leveler, 1.0},
      {"wing leveller off", {{WING_LEVELER_ON}}, {WING_LEVELER_OFF}, wing_leveler, 0.0},
      {"heading hold toggles on", {}, {HEADING_TOGGLE}, heading_hold, 1.0},
      {"heading hold toggles off", {{HEADING_TOGGLE}}, {HEADING_TOGGLE}, heading_hold, 0.0},
      {"heading hold off", {{HEADING_TOGGLE}}, {HEADING_OFF}, heading_hold, 0.0},
      {"heading hold off, when off", {}, {HEADING_OFF}, heading_hold, 0.0},
      {"GPS hold: the nav hold", {}, {GPS_ON}, nav_hold, 1.0},
      {"GPS hold: on the GPS", {}, {GPS_ON}, gps_hold, 1.0},
      {"nav hold on the receiver", {}, {NAV, 1}, gps_hold, 0.0},
      {"nav hold off", {{GPS_ON}}, {NAV_OFF}, nav_hold, 0.0},
      {"nav hold off takes the GPS", {{GPS_ON}}, {NAV_OFF}, gps_hold, 0.0},
      {"nav hold by value 0", {{NAV, 1}}, {NAV, 0}, nav_hold, 0.0},
      {"approach on", {}, {APPROACH_ON}, approach_hold, 1.0},
      {"approach arms the glide slope", {}, {APPROACH_ON}, glideslope_armed, 1.0},
      {"approach off", {{APPROACH_ON}}, {APPROACH_OFF}, approach_hold, 0.0},
      {"approach off disarms the glide slope", {{APPROACH_ON}}, {APPROACH_OFF}, glideslope_armed, 0.0},
      {"glide slope off", {{APPROACH_ON}}, {GLIDESLOPE_OFF}, glideslope_armed, 0.0},
      {"glide slope off keeps the localizer", {{APPROACH_ON}}, {GLIDESLOPE_OFF}, approach_hold, 1.0},
      {"back course", {}, {BACK_COURSE, 1}, back_course, 1.0},
      {"back course is an approach", {}, {BACK_COURSE, 1}, approach_hold, 1.0},
      {"back course has no glide slope", {}, {BACK_COURSE, 1}, glideslope_armed, 0.0},
      {"back course off", {{BACK_COURSE, 1}}, {BACK_COURSE, 0}, approach_hold, 0.0},
      {"back course off leaves a front course", {{APPROACH_ON}}, {BACK_COURSE, 0}, approach_hold, 1.0},
      {"altitude hold on", {}, {ALTITUDE_ON}, altitude_hold, 1.0},
      {"vertical-speed hold on", {}, {VS_HOLD, 1}, vertical_speed_hold, 1.0},
      {"vertical-speed hold off", {{VS_HOLD, 1}}, {VS_HOLD, 0}, vertical_speed_hold, 0.0},
      {"attitude hold on", {}, {ATTITUDE, 1}, attitude_hold, 1.0},
      {"yaw damper on", {}, {YAW_DAMPER_ON}, yaw_damper, 1.0},
      {"yaw damper off", {{YAW_DAMPER_ON}}, {YAW_DAMPER_OFF}, yaw_damper, 0.0},
      {"airspeed hold", {}, {AIRSPEED, 1}, speed_hold, 1.0},
      {"airspeed hold is not Mach", {}, {AIRSPEED, 1}, mach_hold, 0.0},
      {"Mach hold", {}, {MACH, 1}, mach_hold, 1.0},
      {"Mach hold moves the throttles too", {}, {MACH, 1}, speed_hold, 1.0},
      {"airspeed hold off", {{AIRSPEED, 1}}, {AIRSPEED, 0}, speed_hold, 0.0},
      {"Mach off leaves an airspeed hold", {{AIRSPEED, 1}}, {MACH, 0}, speed_hold, 1.0},
      {"airspeed hold becomes Mach hold", {{AIRSPEED, 1}}, {MACH, 1}, mach_hold, 1.0},
      {"heading bug", {}, {SET_HEADING, 275}, heading_bug, 275.0},
      {"heading bug 360 is north", {}, {SET_HEADING, 360}, heading_bug, 0.0},
      {"heading bug -10 is 350", {}, {SET_HEADING, -10}, heading_bug, 350.0},
      {"altitude reference", {}, {SET_ALTITUDE, 69000}, altitude_target, 69000.0},
      {"vertical-speed reference", {}, {SET_VS, -800}, vertical_speed_target, -800.0},
      {"airspeed target", {}, {SET_AIRSPEED, 250}, airspeed_target, 250.0},
      {"Mach target in thousandths", {}, {SET_MACH, 780}, mach_target, 0.78},
  };
  for (const Case& c : cases) {
    Engaged a;
    apply(a.ap, a.t, c.before);
    apply(a.ap, a.t, {c.event});
    EXPECT_EQ(a.t.get(c.token), c.expected) << c.what;
  }
}

TEST(HostAutopilotEvents, OtherEventsAreNotTheAutopilots) {
  HostAutopilot ap;
  TokenStore t;
  // The trim, aileron and rudder events the cockpit sends belong to the controls, not here.
  for (uint32_t event : {0x10048u, 0x10050u, 0x1009eu, 0x1009fu, 0x100a0u, 0x100b4u, 0x101acu, 0x11000u}) {
    EXPECT_FALSE(ap.apply(event, 5, t)) << std::hex << event;
  }
  for (const auto& info : host::token_table()) EXPECT_EQ(t.get(info.id), 0.0) << info.name;
}

TEST(HostAutopilotEvents, TheMasterOffReleasesEveryHoldAndHoldsNeedTheMaster) {
  for (uint32_t off : {AP_OFF, DISCONNECT}) {
    Engaged a;
    HostAutopilot& ap = a.ap;
    TokenStore& t = a.t;
    apply(ap, t, {{HEADING_TOGGLE}, {APPROACH_ON}, {ALTITUDE_ON}, {YAW_DAMPER_ON}, {AIRSPEED, 1}, {SET_HEADING, 90}});
    t.set(localizer_captured, 1.0);
    t.set(altitude_captured, 1.0);
    apply(ap, t, {{off}});
    for (uint32_t hold : all_holds) EXPECT_EQ(t.get(hold), 0.0) << std::hex << off << " leaves " << hold;
    EXPECT_EQ(t.get(heading_bug), 90.0) << "the targets stay";

    // With the master off the holds' events are taken and change nothing; targets still set.
    apply(ap, t,
          {{HEADING_TOGGLE},
           {WING_LEVELER_ON},
           {GPS_ON},
           {APPROACH_ON},
           {ALTITUDE_ON},
           {YAW_DAMPER_ON},
           {VS_HOLD, 1},
           {AIRSPEED, 1},
           {SET_ALTITUDE, 5000}});
    for (uint32_t hold : all_holds) EXPECT_EQ(t.get(hold), 0.0) << std::hex << hold;
    EXPECT_EQ(t.get(altitude_target), 5000.0);
    const FlightCommand c = ap.step(t);
    EXPECT_FALSE(c.bank_hold || c.pitch_hold || c.yaw_damper);
  }
}

TEST(HostAutopilotEvents, HoldsExcludeEachOther) {
  struct Case {
    const char* what;
    std::initializer_list<Event> events;  // after the master
    std::initializer_list<uint32_t> on;
    std::initializer_list<uint32_t> off;
  };
  const Case cases[] = {
      {"heading hold releases the nav hold", {{GPS_ON}, {HEADING_TOGGLE}}, {heading_hold}, {nav_hold, gps_hold}},
      {"nav hold releases the heading hold", {{HEADING_TOGGLE}, {NAV, 1}}, {nav_hold}, {heading_hold}},
      {"GPS hold releases the heading hold", {{HEADING_TOGGLE}, {GPS_ON}}, {nav_hold, gps_hold}, {heading_hold}},
      {"wing leveller releases heading and nav", {{HEADING_TOGGLE}, {WING_LEVELER_ON}}, {wing_leveler}, {heading_hold}},
      {"wing leveller releases the nav hold", {{NAV, 1}, {WING_LEVELER_ON}}, {wing_leveler}, {nav_hold}},
      {"heading hold releases the wing leveller",
       {{WING_LEVELER_ON}, {HEADING_TOGGLE}},
       {heading_hold},
       {wing_leveler}},
      {"approach arms beside the heading hold",
       {{HEADING_TOGGLE}, {APPROACH_ON}},
       {heading_hold, approach_hold, glideslope_armed},
       {localizer_captured, glideslope_hold}},
      {"approach releases the nav hold", {{NAV, 1}, {APPROACH_ON}}, {approach_hold}, {nav_hold}},
      {"nav hold releases the approach", {{APPROACH_ON}, {NAV, 1}}, {nav_hold}, {approach_hold, glideslope_armed}},
      {"heading hold releases the approach",
       {{APPROACH_ON}, {HEADING_TOGGLE}},
       {heading_hold},
       {approach_hold, glideslope_armed}},
      {"altitude hold releases the vertical-speed hold",
       {{VS_HOLD, 1}, {ALTITUDE_ON}},
       {altitude_hold},
       {vertical_speed_hold}},
      {"vertical-speed hold releases the altitude hold",
       {{ALTITUDE_ON}, {VS_HOLD, 1}},
       {vertical_speed_hold},
       {altitude_hold}},
      {"attitude hold releases both", {{ALTITUDE_ON}, {ATTITUDE, 1}}, {attitude_hold}, {altitude_hold}},
      {"altitude hold releases the attitude hold", {{ATTITUDE, 1}, {ALTITUDE_ON}}, {altitude_hold}, {attitude_hold}},
      {"lateral and vertical holds go together",
       {{HEADING_TOGGLE}, {ALTITUDE_ON}, {AIRSPEED, 1}, {YAW_DAMPER_ON}},
       {heading_hold, altitude_hold, speed_hold, yaw_damper},
       {}},
  };
  for (const Case& c : cases) {
    Engaged a;
    apply(a.ap, a.t, c.events);
    for (uint32_t hold : c.on) EXPECT_EQ(a.t.get(hold), 1.0) << c.what << ": " << std::hex << hold;
    for (uint32_t hold : c.off) EXPECT_EQ(a.t.get(hold), 0.0) << c.what << ": " << std::hex << hold;
  }
}

// The cockpit sends its modes' events again every frame: an approach already flying, and an
// altitude hold already capturing, go on as they are.
TEST(HostAutopilotEvents, EventsSentAgainDoNotRestartAHold) {
  Engaged a;
  HostAutopilot& ap = a.ap;
  TokenStore& t = a.t;
  apply(ap, t, {{APPROACH_ON}, {ALTITUDE_ON}});
  t.set(localizer_captured, 1.0);
  t.set(altitude_captured, 1.0);
  apply(ap, t, {{NAV_OFF}, {APPROACH_ON}, {ALTITUDE_ON}, {WING_LEVELER_OFF}});
  EXPECT_EQ(t.get(localizer_captured), 1.0);
  EXPECT_EQ(t.get(altitude_captured), 1.0);
}

// Attitude hold takes the attitude it is engaged on; a speed hold with no target the speed.
TEST(HostAutopilotEvents, AttitudeAndSpeedHoldsTakeThePresentValues) {
  HostAutopilot ap;
  TokenStore t;
  t.set(0x4e, -4.0);  // 4 degrees nose up
  t.set(0x50, 12.0);  // 12 degrees left wing down
  t.set(0x3d, 231.0);
  t.set(0x40, 0.5 * 20480.0);
  apply(ap, t, {{AP_ON}, {ATTITUDE, 1}, {AIRSPEED, 1}});
  EXPECT_EQ(t.get(pitch_target), 4.0);
  EXPECT_EQ(t.get(bank_target), -12.0);
  EXPECT_EQ(t.get(airspeed_target), 231.0);
  apply(ap, t, {{MACH, 1}});
  EXPECT_DOUBLE_EQ(t.get(mach_target), 0.5);
  apply(ap, t, {{SET_AIRSPEED, 200}, {AIRSPEED, 1}});
  EXPECT_EQ(t.get(airspeed_target), 200.0) << "a target set stays";
}

// ---------------------------------------------------------------------------------------------
// The holds flown

// The runway of the stand-in: landing due west (course 270) onto a threshold at the origin, at
// 820 ft. The localizer antenna stands 3000 m beyond the threshold, the glide-slope antenna 300 m
// past it, on a 3-degree path; full scale is 2.5 degrees of localizer and 0.7 of glide slope.
constexpr double field_ft = 820.0;
constexpr double localizer_east_m = -3000.0;
constexpr double glideslope_east_m = -300.0;

struct StandIn {
  HostAutopilot ap;
  TokenStore t;
  double east_m = 0.0, north_m = 0.0;
  double altitude_ft = 5000.0;
  double speed_kt = 250.0;
  double heading = 0.0;
  double bank = 0.0;   // positive right
  double pitch = 0.0;  // positive nose up
  double thrust = 0.0;
  double wind_south_kt = 0.0;  // a wind from the north, blowing south
  FlightCommand command;

  StandIn() {
    t.set(0x2d, 270.0);
    t.set(0x2e, 0xC0);  // a localizer with a glide slope
    ap.apply(AP_ON, 0, t);
  }

  double vertical_fpm() const { return speed_kt * ms_per_knot * std::sin(pitch * deg) * fpm_per_ms; }
  double throttle() const { return (t.get(0x22e) + t.get(0x238)) / 2.0; }
  // The speed that the throttle holds in level flight, and the reverse.
  static double level_throttle(double knots) { return knots / 400.0; }

  double localizer_needle() const {
    const double angle = std::atan2(north_m, std::abs(east_m - localizer_east_m)) / deg;
    return std::clamp(-angle / 2.5 * 127.0, -127.0, 127.0);
  }
  double glideslope_needle() const {
    const double angle = std::atan2((altitude_ft - field_ft) * 0.3048, east_m - glideslope_east_m) / deg;
    return std::clamp((angle - 3.0) / 0.7 * 127.0, -127.0, 127.0);
  }

  void publish() {
    t.set(0x3c, 0.0);
    t.set(0x3d, speed_kt);
    t.set(0x40, speed_kt / 600.0 * 20480.0);
    t.set(0x41, vertical_fpm() / fpm_per_ms * 256.0);
    t.set(0x4a, altitude_ft);
    t.set(0x4e, -pitch);
    t.set(0x50, -bank);
    t.set(0x54, std::fmod(heading + 360.0, 360.0));
    t.set(0x31, 1.0);
    t.set(0x28, localizer_needle());
    t.set(0x29, glideslope_needle());
    t.set(0x2c, east_m > glideslope_east_m ? 1.0 : 0.0);
    // The flight model's true heading, ground speed and track (no magnetic variation here).
    const double east_kt = speed_kt * std::sin(heading * deg);
    const double north_kt = speed_kt * std::cos(heading * deg) - wind_south_kt;
    t.set(0x1002, std::fmod(heading + 360.0, 360.0));
    t.set(0x1004, std::hypot(east_kt, north_kt));
    t.set(0x1006, std::fmod(std::atan2(east_kt, north_kt) / deg + 360.0, 360.0));
  }

  void frame() {
    publish();
    command = ap.step(t);
    // Bank and pitch follow the command, first order, within the airframe's own rates.
    if (command.bank_hold) bank += std::clamp((command.bank_deg - bank) * dt / 0.7, -10.0 * dt, 10.0 * dt);
    if (command.pitch_hold) pitch += std::clamp((command.pitch_deg - pitch) * dt / 1.0, -5.0 * dt, 5.0 * dt);
    const double v = speed_kt * ms_per_knot;
    heading += std::tan(bank * deg) * 9.80665 / v / deg * dt;
    heading = std::fmod(heading + 360.0, 360.0);
    altitude_ft += vertical_fpm() / 60.0 * dt;
    east_m += v * std::sin(heading * deg) * dt;
    north_m += (v * std::cos(heading * deg) - wind_south_kt * ms_per_knot) * dt;
    thrust += (throttle() - thrust) * dt / 2.0;
    speed_kt += (8.0 * (thrust - level_throttle(speed_kt)) - 19.07 * std::sin(pitch * deg)) * dt;
    publish();
  }
  template <typename Each>
  void fly(double seconds, Each each) {
    for (int i = 0; i < static_cast<int>(seconds * 18.0); ++i) {
      frame();
      each(i * dt);
    }
  }
  void fly(double seconds) {
    fly(seconds, [](double) {});
  }
  template <typename Done, typename Each>
  void fly_until(Done done, double most_seconds, Each each) {
    for (int i = 0; i < static_cast<int>(most_seconds * 18.0) && !done(); ++i) {
      frame();
      each(i * dt);
    }
  }
  void events(std::initializer_list<Event> list) {
    publish();
    for (const Event& e : list) ap.apply(e.id, e.value, t);
  }
  void trim_throttles(double knots) {
    t.set(0x22e, level_throttle(knots));
    t.set(0x238, level_throttle(knots));
    thrust = level_throttle(knots);
  }
};

TEST(HostAutopilotFlight, HeadingHoldTurnsAndSettlesWithinOneDegree) {
  struct Case {
    double from, to, knots;
  };
  const Case cases[] = {{0, 90, 250}, {10, 280, 250}, {200, 110, 160}, {350, 20, 300}};
  for (const Case& c : cases) {
    StandIn a;
    a.heading = c.from;
    a.speed_kt = c.knots;
    a.trim_throttles(c.knots);
    a.events({{SET_HEADING, static_cast<int32_t>(c.to)}, {HEADING_TOGGLE}, {ALTITUDE_ON}, {SET_ALTITUDE, 5000}});
    double max_bank = 0.0, max_roll_rate = 0.0, overshoot = 0.0, late_error = 0.0;
    const double direction = heading_error(c.from, c.to) > 0 ? 1.0 : -1.0;
    double previous = a.command.bank_deg;
    a.fly(120.0, [&](double time) {
      max_bank = std::max(max_bank, std::abs(a.bank));
      max_roll_rate = std::max(max_roll_rate, std::abs(a.command.bank_deg - previous) / dt);
      previous = a.command.bank_deg;
      overshoot = std::max(overshoot, -direction * heading_error(a.heading, c.to));
      if (time > 80.0) late_error = std::max(late_error, std::abs(heading_error(a.heading, c.to)));
    });
    EXPECT_LE(max_bank, 25.0) << c.from << " -> " << c.to;
    EXPECT_GE(max_bank, 20.0) << c.from << " -> " << c.to << ": a big turn banks up to the limit";
    EXPECT_LE(max_roll_rate, 5.0 + 1e-9) << c.from << " -> " << c.to;
    EXPECT_LE(overshoot, 1.0) << c.from << " -> " << c.to;
    EXPECT_LE(late_error, 1.0) << c.from << " -> " << c.to;
    EXPECT_NEAR(a.bank, 0.0, 0.5) << c.from << " -> " << c.to;
    EXPECT_NEAR(a.altitude_ft, 5000.0, 50.0) << "the altitude hold holds through the turn";
  }
}

TEST(HostAutopilotFlight, AltitudeHoldCapturesFromAClimbOrADescent) {
  struct Case {
    double from, to, rate;
  };
  const Case cases[] = {{6000, 10000, 2000}, {10000, 7000, -1800}, {3000, 3500, 1000}, {8000, 12000, 4000}};
  for (const Case& c : cases) {
    StandIn a;
    a.altitude_ft = c.from;
    a.speed_kt = 250.0;
    a.trim_throttles(250.0);
    a.events({{SET_VS, static_cast<int32_t>(c.rate)},
              {SET_ALTITUDE, static_cast<int32_t>(c.to)},
              {ALTITUDE_ON},
              {SET_AIRSPEED, 250},
              {AIRSPEED, 1}});
    const double up = c.to > c.from ? 1.0 : -1.0;
    double overshoot = 0.0, rate_midway = 0.0, late_error = 0.0;
    bool captured_midway = true;
    const double travel_s = std::abs(c.to - c.from) / std::abs(c.rate) * 60.0;
    a.fly(travel_s + 120.0, [&](double time) {
      overshoot = std::max(overshoot, up * (a.altitude_ft - c.to));
      if (std::abs(a.altitude_ft - (c.from + c.to) / 2.0) < 20.0) {
        rate_midway = a.vertical_fpm();
        captured_midway = a.t.get(altitude_captured) == 1.0;
      }
      if (time > travel_s + 60.0) late_error = std::max(late_error, std::abs(a.altitude_ft - c.to));
    });
    EXPECT_NEAR(rate_midway, c.rate, 0.05 * std::abs(c.rate)) << c.from << " -> " << c.to;
    EXPECT_FALSE(captured_midway) << c.from << " -> " << c.to;
    EXPECT_EQ(a.t.get(altitude_captured), 1.0) << c.from << " -> " << c.to;
    EXPECT_LE(overshoot, 100.0) << c.from << " -> " << c.to;
    EXPECT_LE(late_error, 20.0) << c.from << " -> " << c.to;
    EXPECT_NEAR(a.vertical_fpm(), 0.0, 20.0) << c.from << " -> " << c.to;
  }
}

// The cockpit's pitch hold climbs through the altitude hold toward a target it never reaches, at
// a rate it sets every frame, even a rate away from the target.
TEST(HostAutopilotFlight, AltitudeHoldFliesItsReferenceRateTowardAFarTarget) {
  for (int32_t rate : {1200, -700}) {
    StandIn a;
    a.trim_throttles(250.0);
    a.events({{ALTITUDE_ON}});
    a.fly(40.0, [&](double) { a.events({{SET_ALTITUDE, 69000}, {SET_VS, rate}}); });
    EXPECT_NEAR(a.vertical_fpm(), rate, 30.0);
    EXPECT_EQ(a.t.get(altitude_captured), 0.0);
  }
}

TEST(HostAutopilotFlight, VerticalSpeedHoldHoldsItsRate) {
  for (int32_t rate : {-1500, 800, 0}) {
    StandIn a;
    a.altitude_ft = 8000.0;
    a.speed_kt = 220.0;
    a.trim_throttles(220.0);
    a.pitch = 3.0;  // climbing at first
    a.events({{SET_VS, rate}, {VS_HOLD, 1}});
    double late_error = 0.0;
    a.fly(60.0, [&](double time) {
      if (time > 20.0) late_error = std::max(late_error, std::abs(a.vertical_fpm() - rate));
    });
    EXPECT_LE(late_error, 30.0) << rate;
  }
}

// An approach armed behind the heading hold, the aircraft on a 30 or 45 degree intercept: the
// localizer captures, releases the heading hold and turns the aircraft onto the course. In a
// crosswind it tracks the centre line crabbed into the wind.
TEST(HostAutopilotFlight, LocalizerCapturesFromAnInterceptAndTracks) {
  struct Case {
    double intercept;
    bool north;  // starting north of the course
    double wind_south_kt;
  };
  const Case cases[] = {{30, true, 0}, {30, false, 0}, {45, true, 0}, {30, true, 25}, {30, false, -25}};
  for (const Case& c : cases) {
    StandIn a;
    a.wind_south_kt = c.wind_south_kt;
    a.east_m = 20000.0;
    a.north_m = c.north ? 2500.0 : -2500.0;
    a.heading = 270.0 + (c.north ? -c.intercept : c.intercept);
    a.altitude_ft = 2500.0;
    a.speed_kt = 160.0;
    a.trim_throttles(160.0);
    a.events({{SET_HEADING, static_cast<int32_t>(a.heading)},
              {HEADING_TOGGLE},
              {SET_ALTITUDE, 2500},
              {ALTITUDE_ON},
              {APPROACH_ON},
              {GLIDESLOPE_OFF}});
    a.fly(1.0);
    EXPECT_EQ(a.t.get(localizer_captured), 0.0) << "armed, the needle at its stop";
    EXPECT_EQ(a.t.get(heading_hold), 1.0) << "the heading hold flies the intercept";
    double captured_at = -1.0, overshoot = 0.0, late_needle = 0.0, late_heading = 0.0, max_bank = 0.0;
    const double side = c.north ? -1.0 : 1.0;  // the needle's sign before the course
    // Flown to 1000 m before the threshold; settled from 6000 m out.
    a.fly_until([&] { return a.east_m < 1000.0; }, 400.0,
                [&](double time) {
                  if (captured_at < 0.0 && a.t.get(localizer_captured) == 1.0) captured_at = time;
                  overshoot = std::max(overshoot, -side * a.localizer_needle() / 127.0);
                  max_bank = std::max(max_bank, std::abs(a.bank));
                  if (a.east_m < 6000.0) {
                    late_needle = std::max(late_needle, std::abs(a.localizer_needle()) / 127.0);
                    late_heading = std::max(late_heading, std::abs(heading_error(a.t.get(0x1006), 270.0)));
                  }
                });
    SCOPED_TRACE(c.intercept);
    ASSERT_LT(a.east_m, 1000.0);
    ASSERT_GT(captured_at, 0.0);
    EXPECT_EQ(a.t.get(heading_hold), 0.0) << "the capture released the heading hold";
    EXPECT_EQ(a.t.get(approach_hold), 1.0);
    EXPECT_LE(max_bank, 25.0);
    EXPECT_LE(overshoot, 0.15) << "fraction of full scale past the course";
    EXPECT_LE(late_needle, 0.02);
    EXPECT_LE(late_heading, 1.0) << "the track on the course";
  }
}

// On the back course the aircraft flies the reciprocal of the selected course, the needle's sense
// reversed: from the far side of the localizer antenna toward it, on an intercept from the south.
TEST(HostAutopilotFlight, BackCourseTracksTheReciprocalWithTheNeedleReversed) {
  StandIn a;
  a.east_m = localizer_east_m - 15000.0;  // west of the antenna, beyond it from the runway
  a.north_m = -1500.0;
  a.heading = 90.0 - 30.0;
  a.altitude_ft = 3000.0;
  a.speed_kt = 180.0;
  a.trim_throttles(180.0);
  a.events({{SET_HEADING, 60}, {HEADING_TOGGLE}, {BACK_COURSE, 1}});
  double late_needle = 0.0;
  a.fly_until([&] { return a.east_m > localizer_east_m - 1000.0; }, 400.0,
              [&](double) {
                if (a.east_m > localizer_east_m - 7000.0)
                  late_needle = std::max(late_needle, std::abs(a.localizer_needle()) / 127.0);
              });
  ASSERT_GT(a.east_m, localizer_east_m - 1000.0);
  EXPECT_EQ(a.t.get(localizer_captured), 1.0);
  EXPECT_LE(late_needle, 0.02);
  EXPECT_NEAR(heading_error(a.heading, 90.0), 0.0, 1.0);
  EXPECT_EQ(a.t.get(glideslope_hold), 0.0);
}

// Established on the localizer below the glide slope in the altitude hold: the slope captures
// as its needle reaches the centre from below, and the aircraft descends on it.
TEST(HostAutopilotFlight, GlideslopeCapturesFromBelowAndTracks) {
  StandIn a;
  a.east_m = 18000.0;  // 9.7 nm out
  a.altitude_ft = 2500.0;
  a.heading = 270.0;
  a.speed_kt = 150.0;
  a.trim_throttles(150.0);
  a.events({{SET_HEADING, 270}, {HEADING_TOGGLE}, {SET_ALTITUDE, 2500}, {SET_VS, 0}, {ALTITUDE_ON}, {APPROACH_ON}});
  a.fly(5.0);
  ASSERT_EQ(a.t.get(localizer_captured), 1.0);
  EXPECT_EQ(a.t.get(glideslope_armed), 1.0);
  EXPECT_EQ(a.t.get(glideslope_hold), 0.0);
  EXPECT_LT(a.glideslope_needle(), -100.0) << "well below the slope";
  double captured_east = 0.0, captured_altitude = 0.0, worst_tracking = 0.0, lowest_on_path = 1e9;
  a.fly_until([&] { return a.altitude_ft < field_ft + 400.0; }, 400.0,
              [&](double) {
                if (captured_east == 0.0 && a.t.get(glideslope_hold) == 1.0) {
                  captured_east = a.east_m;
                  captured_altitude = a.altitude_ft;
                }
                // Tracking from 1000 m after the capture down to 500 ft above the field.
                if (captured_east != 0.0 && a.east_m < captured_east - 1000.0 && a.altitude_ft > field_ft + 500.0) {
                  worst_tracking = std::max(worst_tracking, std::abs(a.glideslope_needle()) / 127.0);
                  lowest_on_path = a.altitude_ft;
                }
              });
  ASSERT_GT(captured_east, 0.0);
  EXPECT_EQ(a.t.get(glideslope_armed), 0.0);
  EXPECT_NEAR(captured_altitude, 2500.0, 30.0) << "level until the capture";
  EXPECT_LE(worst_tracking, 0.1);
  EXPECT_LT(lowest_on_path, field_ft + 600.0) << "tracked all the way down";
  EXPECT_EQ(a.t.get(altitude_hold), 1.0) << "the altitude hold stays engaged beneath the slope";
  // Releasing the glide slope gives the pitch back to the altitude hold beneath it.
  a.events({{GLIDESLOPE_OFF}});
  EXPECT_EQ(a.t.get(glideslope_hold), 0.0);
}

TEST(HostAutopilotFlight, SpeedHoldsMoveTheThrottles) {
  struct Case {
    const char* what;
    double from_kt;
    Event hold;
    Event target;
    double target_kt;
  };
  const Case cases[] = {
      {"airspeed up", 220.0, {AIRSPEED, 1}, {SET_AIRSPEED, 250}, 250.0},
      {"airspeed down", 250.0, {AIRSPEED, 1}, {SET_AIRSPEED, 210}, 210.0},
      {"Mach", 240.0, {MACH, 1}, {SET_MACH, 450}, 270.0},  // 600 knots a Mach in the stand-in
  };
  for (const Case& c : cases) {
    StandIn a;
    a.speed_kt = c.from_kt;
    a.trim_throttles(c.from_kt);
    a.events({{ALTITUDE_ON}, {SET_ALTITUDE, 5000}, c.target, c.hold});
    const double start_throttle = a.throttle();
    const double up = c.target_kt > c.from_kt ? 1.0 : -1.0;
    double overshoot = 0.0, late_error = 0.0, max_move = 0.0, previous = start_throttle;
    a.fly(180.0, [&](double time) {
      overshoot = std::max(overshoot, up * (a.speed_kt - c.target_kt));
      max_move = std::max(max_move, std::abs(a.throttle() - previous) / dt);
      previous = a.throttle();
      if (time > 120.0) late_error = std::max(late_error, std::abs(a.speed_kt - c.target_kt));
    });
    EXPECT_EQ(a.t.get(speed_hold), 1.0) << c.what;
    EXPECT_NEAR(a.throttle(), StandIn::level_throttle(c.target_kt), 0.01) << c.what;
    EXPECT_EQ(a.t.get(0x22e), a.t.get(0x238)) << c.what;
    EXPECT_LE(max_move, 0.125 + 1e-9) << c.what;
    EXPECT_LE(overshoot, 3.0) << c.what;
    EXPECT_LE(late_error, 1.0) << c.what;
  }
}

// Attitude hold and the wing leveller fly the attitude they hold; nothing held leaves the
// controls to the pilot; on the ground nothing is held.
TEST(HostAutopilotFlight, AttitudeHoldWingLevellerAndNoHold) {
  StandIn a;
  a.pitch = 2.0;
  a.bank = 10.0;
  a.frame();
  EXPECT_FALSE(a.command.bank_hold);
  EXPECT_FALSE(a.command.pitch_hold);
  a.events({{ATTITUDE, 1}});
  a.fly(20.0);
  EXPECT_NEAR(a.pitch, 2.0, 0.01);
  EXPECT_NEAR(a.bank, 10.0, 0.01);
  a.events({{WING_LEVELER_ON}, {YAW_DAMPER_ON}});
  a.fly(20.0);
  EXPECT_NEAR(a.bank, 0.0, 0.01);
  EXPECT_NEAR(a.pitch, 2.0, 0.01) << "the attitude hold keeps the pitch";
  EXPECT_TRUE(a.command.yaw_damper);

  a.t.set(0x3c, 1.0);
  const FlightCommand on_ground = a.ap.step(a.t);
  EXPECT_FALSE(on_ground.bank_hold || on_ground.pitch_hold);
  EXPECT_EQ(a.t.get(attitude_hold), 1.0) << "the holds stay engaged for the lift-off";
}

// Same events, same frames: the same commands, bit for bit.
TEST(HostAutopilotFlight, Deterministic) {
  auto fly = [] {
    StandIn a;
    a.east_m = 20000.0;
    a.north_m = 2000.0;
    a.heading = 240.0;
    a.altitude_ft = 4000.0;
    a.speed_kt = 170.0;
    a.trim_throttles(170.0);
    a.events({{SET_HEADING, 240},
              {HEADING_TOGGLE},
              {SET_ALTITUDE, 2500},
              {SET_VS, -1000},
              {ALTITUDE_ON},
              {APPROACH_ON},
              {SET_AIRSPEED, 150},
              {AIRSPEED, 1}});
    double sum = 0.0;
    a.fly(200.0, [&](double) { sum += a.command.bank_deg * 3.0 + a.command.pitch_deg + a.throttle(); });
    return std::pair{sum, a.east_m};
  };
  EXPECT_EQ(fly(), fly());
}

// ---------------------------------------------------------------------------------------------
// In the aircraft model

struct Silent final : host::NamedVariables {
  void set(const char*, double) override {}
};

TEST(HostAutopilotInTheAircraftModel, TheModelForwardsTheAutopilotsEventsAndStepsIt) {
  host::AircraftModel model;
  TokenStore t;
  Silent named;
  model.park(t);
  EXPECT_TRUE(model.apply(AP_ON, 0, t));
  EXPECT_TRUE(model.apply(SET_AIRSPEED, 250, t));
  EXPECT_TRUE(model.apply(AIRSPEED, 1, t));
  EXPECT_TRUE(model.apply(0x101ac, 0, t)) << "the model's own events stay its own";
  EXPECT_TRUE(model.apply(0x1009f, 100, t)) << "the aileron is the airframe's";
  EXPECT_EQ(t.get(0x139), 100);
  EXPECT_FALSE(model.apply(0x10fff, 0, t)) << "nobody's event";
  EXPECT_EQ(t.get(master), 1.0);
  t.set(0x3c, 0.0);  // airborne
  t.set(0x3d, 200.0);
  const double before = t.get(0x22e);
  model.step(t, named);
  EXPECT_GT(t.get(0x22e), before) << "slow: the speed hold opens the throttles";
  EXPECT_EQ(t.get(0x22e), t.get(0x238) + 1.0 / 64.0) << "each lever moves by the same amount";
  model.apply(AP_OFF, 0, t);
  const double now = t.get(0x22e);
  model.step(t, named);
  EXPECT_EQ(t.get(0x22e), now);
}

}  // namespace
