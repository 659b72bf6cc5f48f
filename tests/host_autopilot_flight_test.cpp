// The simulator's own autopilot flying the host's own flight model: each mode reaching and
// holding its target on the real aircraft (its polar, its engines, its attitude dynamics), with
// the engines running and the aircraft put in the air through its tokens, as a scenario would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "host/aircraft_model.h"
#include "host/token_store.h"

namespace {

constexpr uint32_t AP_ON = 0x10100, HEADING_TOGGLE = 0x1010f, SET_HEADING = 0x101fa, ALTITUDE_ON = 0x100be,
                   SET_ALTITUDE = 0x1024c, SET_VS = 0x101f4, VS_HOLD = 0x11082, AIRSPEED = 0x11084,
                   SET_AIRSPEED = 0x11086, APPROACH_ON = 0x1010d;
constexpr uint32_t ias = 0x3d, altitude = 0x4a, vertical_speed = 0x41, bank = 0x50, heading = 0x54,
                   glideslope_captured = 0x70, localizer_captured = 0x108b, course_deviation = 0x28,
                   glideslope_deviation = 0x29, radio_height = 0x266;

struct Silent final : host::NamedVariables {
  void set(const char*, double) override {}
};

double fpm(double raw) { return raw / 256.0 * 3.281 * 60.0; }

// The host's aircraft in the air at `feet` and `knots`, heading 270 magnetic, gear and flaps up,
// both engines running at `pct`.
struct Aircraft {
  host::AircraftModel model;
  host::TokenStore t;
  Silent named;

  Aircraft(double lat, double lon, double feet, double knots, double heading_true = 272.0, double pct = 75.0) {
    model.park(t);
    for (auto [token, value] : {std::pair{0x230u, 1.0},
                                {0x23au, 1.0},
                                {0x133u, 2.0},
                                {0x38au, 3.0},
                                {0x271u, pct},
                                {0x284u, pct},
                                {0x27eu, 2000.0},
                                {0x291u, 2000.0},
                                {0x22eu, (pct - 55.0) / 45.0},
                                {0x238u, (pct - 55.0) / 45.0},
                                {0x143u, 0.0},
                                {0x14bu, 0.0},
                                {0x14cu, 0.0},
                                {0x14du, 0.0},
                                {0x14eu, 0.0},
                                {0x1000u, lat},
                                {0x1001u, lon},
                                {0x1002u, heading_true},
                                {0x4au, feet},
                                {0x3du, knots},
                                {0x3cu, 0.0}})
      t.set(token, value);
    step(1);
  }
  void key(uint32_t event, int32_t value = 0) { model.apply(event, value, t); }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) model.step(t, named);
  }
  double operator[](uint32_t token) const { return t.get(token); }
};

// Somewhere east of the airfield, well away from the navaids' business.
constexpr double lat0 = 45.6, lon0 = 4.9;

TEST(HostAutopilotFlying, HeadingHoldTurnsAndSettles) {
  for (double target : {0.0, 180.0}) {
    SCOPED_TRACE(target);
    Aircraft a(lat0, lon0, 5000.0, 220.0);
    a.key(AP_ON);
    a.key(ALTITUDE_ON);
    a.key(SET_ALTITUDE, 5000);
    a.key(SET_HEADING, static_cast<int32_t>(target));
    a.key(HEADING_TOGGLE);
    double steepest = 0.0;
    for (int i = 0; i < 18 * 90; ++i) {
      a.step(1);
      steepest = std::max(steepest, std::abs(a[bank]));
    }
    const double error = std::remainder(a[heading] - target, 360.0);
    EXPECT_NEAR(error, 0.0, 1.0);
    EXPECT_LE(steepest, 25.5) << "the bank limit";
    EXPECT_GT(steepest, 15.0) << "a proper turn";
    EXPECT_NEAR(a[bank], 0.0, 1.0) << "rolled out";
    EXPECT_NEAR(a[altitude], 5000.0, 100.0) << "the altitude held through the turn";
  }
}

TEST(HostAutopilotFlying, VerticalSpeedThenAltitudeCapture) {
  Aircraft a(lat0, lon0, 3000.0, 230.0, 272.0, 85.0);
  a.key(AP_ON);
  a.key(AIRSPEED, 1);
  a.key(SET_AIRSPEED, 230);
  a.key(VS_HOLD, 1);
  a.key(SET_VS, 1500);
  a.step(18 * 30);
  EXPECT_NEAR(fpm(a[vertical_speed]), 1500.0, 150.0);
  // The altitude hold at 6000 ft, captured from the climb.
  a.key(SET_ALTITUDE, 6000);
  a.key(ALTITUDE_ON);
  double highest = 0.0;
  for (int i = 0; i < 18 * 240; ++i) {
    a.step(1);
    highest = std::max(highest, a[altitude]);
  }
  EXPECT_NEAR(a[altitude], 6000.0, 20.0);
  EXPECT_LT(highest, 6100.0) << "no overshoot past 100 ft";
  EXPECT_NEAR(fpm(a[vertical_speed]), 0.0, 100.0);
  EXPECT_NEAR(a[ias], 230.0, 3.0) << "the speed hold's throttles";
}

TEST(HostAutopilotFlying, SpeedHoldMovesTheThrottles) {
  for (double target : {180.0, 260.0}) {
    SCOPED_TRACE(target);
    Aircraft a(lat0, lon0, 8000.0, 220.0);
    a.key(AP_ON);
    a.key(ALTITUDE_ON);
    a.key(SET_ALTITUDE, 8000);
    a.key(SET_AIRSPEED, static_cast<int32_t>(target));
    a.key(AIRSPEED, 1);
    a.step(18 * 180);
    EXPECT_NEAR(a[ias], target, 2.0);
    EXPECT_NEAR(a[altitude], 8000.0, 50.0);
  }
}

// The ILS of runway 27 from a 30 degree intercept, 12 NM out, 2500 ft: the localizer captured,
// then the glide slope from below, and both followed down to 300 ft above the runway.
TEST(HostAutopilotFlying, ApproachCapturesTheLocalizerAndTheGlideSlope) {
  // 12 NM east of the threshold and 1.5 NM south of the centreline, heading 302 true.
  Aircraft a(45.4720, 4.7990, 2500.0, 170.0, 302.0);
  a.t.set(0x18, 0x1030);  // NAV 1 on ILS 27
  a.t.set(0x2d, 270.0);
  a.key(AP_ON);
  a.key(AIRSPEED, 1);
  a.key(SET_AIRSPEED, 160);
  a.key(ALTITUDE_ON);
  a.key(SET_ALTITUDE, 2500);
  a.key(SET_HEADING, 300);
  a.key(HEADING_TOGGLE);
  a.key(APPROACH_ON);
  int localizer_at = -1, glideslope_at = -1;
  double worst_course = 0.0, worst_slope = 0.0;
  for (int i = 0; i < 18 * 600 && a[radio_height] > 91.0; ++i) {
    a.step(1);
    if (localizer_at < 0 && a[localizer_captured] == 1.0) localizer_at = i;
    if (glideslope_at < 0 && a[glideslope_captured] == 1.0) glideslope_at = i;
    // Followed: from 30 s after each capture on.
    if (localizer_at >= 0 && i > localizer_at + 18 * 60)
      worst_course = std::max(worst_course, std::abs(a[course_deviation]));
    if (glideslope_at >= 0 && i > glideslope_at + 18 * 30)
      worst_slope = std::max(worst_slope, std::abs(a[glideslope_deviation]));
  }
  ASSERT_GE(localizer_at, 0);
  ASSERT_GT(glideslope_at, localizer_at) << "the glide slope after the localizer";
  EXPECT_LE(a[radio_height], 91.5) << "flown down to 300 ft";
  EXPECT_LT(worst_course, 127 * 0.1) << "within a tenth of the localizer's full scale (0.25 degree)";
  EXPECT_LT(worst_slope, 120 * 0.05) << "within 5 % of the glide slope's full scale";
}

}  // namespace
